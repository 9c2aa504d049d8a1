#pragma once
// The event list of a widget (a button's onClick, a slider's onValueChanged). Listeners added in
// code can all be removed at once; persistent listeners, bound when a scene is built, stay until
// removed one by one, as the usual engine keeps its scene-bound calls.
#include <functional>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Token = typename Event<Args...>::Token;

  Token AddListener(std::function<void(Args...)> fn) { return runtime_.Add(std::move(fn)); }
  template <class C>
  void AddListener(C* obj, void (C::*method)(Args...)) {
    runtime_.Add(obj, method);
  }
  void RemoveListener(Token token) { runtime_.Remove(token); }
  template <class C>
  void RemoveListener(C* obj, void (C::*method)(Args...)) {
    runtime_.Remove(obj, method);
  }
  // Removes the listeners added in code; persistent ones stay.
  void RemoveAllListeners() { runtime_.Clear(); }

  Token AddPersistentListener(std::function<void(Args...)> fn) { return persistent_.Add(std::move(fn)); }
  template <class C>
  void AddPersistentListener(C* obj, void (C::*method)(Args...)) {
    persistent_.Add(obj, method);
  }
  void RemovePersistentListener(Token token) { persistent_.Remove(token); }

  int GetListenerCount() const { return runtime_.Count(); }
  int GetPersistentEventCount() const { return persistent_.Count(); }

  // Persistent listeners first, then those added in code, each in the order added.
  void Invoke(Args... args) {
    persistent_.Invoke(args...);
    runtime_.Invoke(args...);
  }

 private:
  Event<Args...> persistent_;
  Event<Args...> runtime_;
};

}  // namespace engine
