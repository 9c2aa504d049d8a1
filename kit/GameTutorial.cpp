/*
 * Runs the tutorial as a loop between QueueInstruction and the ShowNextInstruction coroutine.
 * Start records where the targets sit and queues the first step; each dismiss button calls
 * QueueInstruction again, which undoes the current step and moves count on. After the last step
 * one objective is reported to GameManager.
 */
#include "kit/GameTutorial.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "kit/GameManager.h"
#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Controllers {

// Has to find buttons on hidden panels as well, because ShowNextInstruction asks before it
// activates the instruction.
engine::Button* GameTutorial::DismissButton(const Tutorial& tutorial) {
  return tutorial.Instruction ? tutorial.Instruction->GetComponentInChildren<engine::Button>(true) : nullptr;
}

void GameTutorial::Start() {
  InitializeTutorial();
  QueueInstruction();
}

void GameTutorial::InitializeTutorial() {
  if (TutorialPanel) TutorialPanel->SetActive(false);
  for (Tutorial& t : Instructions) {
    if (engine::Button* button = DismissButton(t)) {
      button->onClick.AddListener(this, &GameTutorial::QueueInstruction);
    } else {
      engine::Debug::LogWarning("Tutorial instruction " + std::to_string(t.QueueID) +
                                " has no button to dismiss it; it is skipped");
    }
    if (t.Instruction) t.Instruction->SetActive(false);
    if (t.TargetObject) {
      // Recorded before any target is lifted into the overlay; taken later, the overlay itself
      // could be stored as the home parent.
      t.ParentCache = t.TargetObject->parent();
      t.SiblingCache = t.TargetObject->GetSiblingIndex();
    }
  }
}

void GameTutorial::QueueInstruction() {
  // Undoes the TimeScale set for the step just dismissed, so the delay before the next one starts
  // from the default.
  engine::Time::SetTimeScale(Settings::TBKSettings::GetDefaultTimeScale());
  ResetParents();
  if (TutorialPanel) TutorialPanel->SetActive(false);
  // With three instructions count goes 1, 2, 3; dismissing the third finds 3 < 3 false and
  // finishes.
  if (count < static_cast<int>(Instructions.size())) {
    ++count;
    StartCoroutine(ShowNextInstruction());
  } else if (!finished_) {
    // Keeps a further call from completing a second objective.
    finished_ = true;
    GameManager::Instance().ObjectiveComplete();
  }
}

engine::Task GameTutorial::ShowNextInstruction() {
  co_await engine::WaitForSeconds{InstructionDelay};
  // A step with nothing the player could dismiss would hold the overlay for good: pass over it.
  bool showable = false;
  // Matches by QueueID, not list position, so a number missing from the list is passed over like a
  // step without a button.
  for (const Tutorial& t : Instructions)
    if (t.QueueID == count && DismissButton(t)) showable = true;
  if (!showable) {
    QueueInstruction();
    co_return;
  }
  if (TutorialPanel) TutorialPanel->SetActive(true);
  engine::Time::SetTimeScale(TimeScale);
  for (Tutorial& t : Instructions) {
    if (t.QueueID == count && DismissButton(t)) {
      if (t.Instruction) t.Instruction->SetActive(true);
      if (t.TargetObject && TutorialPanel) t.TargetObject->SetParent(&TutorialPanel->transform(), true);
    } else if (t.Instruction) {
      t.Instruction->SetActive(false);
    }
  }
}

void GameTutorial::ResetParents() {
  for (Tutorial& t : Instructions) {
    // Targets still at home are skipped, which makes the call harmless before the first step.
    if (!t.TargetObject || !t.ParentCache || t.TargetObject->parent() == t.ParentCache.get()) continue;
    t.TargetObject->SetParent(t.ParentCache.get(), true);
    if (t.SiblingCache >= 0) t.TargetObject->SetSiblingIndex(t.SiblingCache);
  }
}

void GameTutorial::SpecifyIndex() {
  for (std::size_t i = 0; i < Instructions.size(); ++i) Instructions[i].QueueID = static_cast<int>(i) + 1;
}

}  // namespace PelkoLabs::Tobok::Controllers
