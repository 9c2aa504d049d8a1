/*
 * Runs one coroutine over the list: each name is looked up once a frame until a widget turns up or
 * that name's own deadline passes, then pressed. The first failure ends the run; finished() turns
 * true either way, so failure() tells the outcome.
 */
#include "app/PressBot.h"

#include "app/BotInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace app {

namespace {

engine::GameObject* Widget(const std::string& nameOrLabel) {
  if (BotInput::IsShown(nameOrLabel)) return engine::GameObject::Find(nameOrLabel);
  return BotInput::ButtonLabelled(nameOrLabel);
}

}  // namespace

void PressBot::Start() {
  if (!presses.empty()) pending_ = presses.front();
  engine::DontDestroyOnLoad(&gameObject());
  StartCoroutine(PressAll());
}

engine::Task PressBot::PressAll() {
  for (const std::string& name : presses) {
    pending_ = name;
    const float deadline = engine::Time::unscaledTime() + widgetTimeout;
    while (!Widget(name) && engine::Time::unscaledTime() <= deadline) co_await engine::NextFrame{};
    bool ok = false;
    if (engine::GameObject* widget = Widget(name)) co_await BotInput::PressObject(widget, &ok);
    if (!ok) {
      failure_ = "--press " + name + ": nothing of that name or label could be pressed";
      break;
    }
  }
  // After a failure pending_ keeps the name that stopped the list.
  if (failure_.empty()) pending_.clear();
  finished_ = true;
}

}  // namespace app
