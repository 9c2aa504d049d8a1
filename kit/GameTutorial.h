#pragma once
// A fixed sequence of on-screen instructions in a gameplay scene. Each instruction is a panel with a
// button; while it shows, the element it talks about is lifted into the tutorial overlay so that it
// is drawn above the dimming, and put back in its place (parent and position among its siblings)
// afterwards. Dismissing the last one completes one objective of the running level, so a level
// that counts the tutorial among its objectives is not won by the tutorial alone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

class GameTutorial : public engine::Component {
 public:
  struct Tutorial {
    int QueueID = 0;  // 1-based position in the sequence
    engine::Ref<engine::GameObject> Instruction;
    engine::Ref<engine::Transform> TargetObject;
    engine::Ref<engine::Transform> ParentCache;
    int SiblingCache = -1;  // the target's place among its siblings, as recorded at start
  };

  float InstructionDelay = 1.0f;
  float TimeScale = 1.0f;
  std::vector<Tutorial> Instructions;
  engine::Ref<engine::GameObject> TutorialPanel;
  int count = 0;
  engine::Ref<engine::Transform> CacheParent;  // kept for authored scenes; not used

  void Start() override;

  void InitializeTutorial();
  void QueueInstruction();
  engine::Task ShowNextInstruction();
  void ResetParents();
  // Numbers the instructions in list order (QueueID = position + 1).
  void SpecifyIndex();

  // Every instruction has been dismissed and the objective reported.
  bool finished() const { return finished_; }

 private:
  // The dismiss button of an instruction: the first button under its panel.
  static engine::Button* DismissButton(const Tutorial& tutorial);
  bool finished_ = false;
};

}  // namespace PelkoLabs::Tobok::Controllers
