#pragma once
// Null-safe widget helpers of the club: the rules show and hide their own signs and screens with
// them, and the HUD applies the rules' offers with them. A button is offered by adding its click
// handler and showing it, and withdrawn by removing every click handler and hiding it. Handlers
// bound to a component hold it weakly, so a handler left on a button by a destroyed object does nothing.
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace ClubWidgets {

// A click handler that calls owner->method() while the owner lives.
template <class T>
std::function<void()> Call(T* owner, void (T::*method)()) {
  engine::Ref<T> ref(owner);
  return [ref, method] {
    if (T* target = ref.get()) (target->*method)();
  };
}

void Offer(engine::Button* button, std::function<void()> onClick);
void Withdraw(engine::Button* button);
// Adds a click handler without changing the button's visibility.
void Bind(engine::Button* button, std::function<void()> onClick);
void SetVisible(engine::Button* button, bool visible);
void SetVisible(engine::GameObject* object, bool visible);
void SetText(engine::Text* label, const std::string& text);

}  // namespace ClubWidgets
