/*
 * Forwards a component's coroutine and delayed-call requests to the world of its game object,
 * passing itself as the owner. Those calls, like the name and tag lookups, use the game object
 * without a check, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }
bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before attachment only the flag changes; the world is told about real changes on a live
  // component.
  if (gameObject_ && IsAlive()) gameObject_->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && IsAlive();
}

Coroutine Component::StartCoroutine(Task task) { return gameObject_->world().StartTask(this, std::move(task)); }
void Component::StopCoroutine(Coroutine c) { gameObject_->world().StopTask(this, c); }
void Component::StopAllCoroutines() { gameObject_->world().StopTasksOf(this); }

void Component::Invoke(std::function<void()> fn, float delay, std::string name) {
  // AddInvoke serves both kinds of call, and the negative repeat rate marks this one as a single
  // call.
  gameObject_->world().AddInvoke(this, std::move(fn), delay, -1.0f, std::move(name));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate, std::string name) {
  gameObject_->world().AddInvoke(this, std::move(fn), delay, repeatRate, std::move(name));
}

// A null name matches all of this component's calls, whereas the overload below passes a name to
// select by.
void Component::CancelInvoke() { gameObject_->world().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { gameObject_->world().CancelInvokes(this, &name); }
bool Component::IsInvoking(const std::string& name) const { return gameObject_->world().IsInvoking(this, name); }

}  // namespace engine
