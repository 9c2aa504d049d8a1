/*
 * Applies a change only when the widget pointer is non-null, so callers can pass references that
 * the scene left unset.
 */
#include "club/ClubWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ClubWidgets {

void Bind(engine::Button* button, std::function<void()> onClick) {
  if (button) button->onClick.AddListener(std::move(onClick));
}

void Offer(engine::Button* button, std::function<void()> onClick) {
  if (!button) return;
  // Handlers add up: a second Offer without a Withdraw between them leaves both to run on one
  // click.
  button->onClick.AddListener(std::move(onClick));
  button->gameObject().SetActive(true);
}

void Withdraw(engine::Button* button) {
  if (!button) return;
  // Handlers added through Bind go too, not just the offered one.
  button->onClick.RemoveAllListeners();
  button->gameObject().SetActive(false);
}

void SetVisible(engine::Button* button, bool visible) {
  if (button) button->gameObject().SetActive(visible);
}

void SetVisible(engine::GameObject* object, bool visible) {
  if (object) object->SetActive(visible);
}

void SetText(engine::Text* label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace ClubWidgets
