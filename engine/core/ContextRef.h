#pragma once
// A static handle to a scene object, held by the current context: reads as a Ref<T>. For a
// component that registers itself as the one of its kind, so that a world never finds the one
// another world registered (a test's fresh world beside a live one included).
#include <cstddef>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class ContextRef {
 public:
  T* get() const { return ref_.get().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ContextRef& operator=(T* p) {
    ref_.get() = p;
    return *this;
  }
  friend bool operator==(const ContextRef& a, const T* b) { return a.get() == b; }
  friend bool operator==(const ContextRef& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ContextValue<Ref<T>> ref_;
};

}  // namespace engine
