#include "engine/ui/KeyShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void KeyShortcut::Update() {
  if (!Input::GetKeyDown(key)) return;
  if (lastFrameUsed_ == Time::frameCount() && lastKeyUsed_ == key) return;
  auto* button = GetComponent<Button>();
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  EventSystem* events = EventSystem::current();
  if (!button || !rect || !events || !button->IsInteractable()) return;
  // The widget a click at the button's centre would reach must be the button (or part of it).
  const auto hits = events->RaycastAll(rect->screenRect().center());
  if (hits.empty() || !hits.front().gameObject) return;
  if (!hits.front().gameObject->transform().IsChildOf(transform())) return;
  lastFrameUsed_ = Time::frameCount();
  lastKeyUsed_ = key;
  button->Press();
}

}  // namespace engine
