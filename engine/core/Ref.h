#pragma once
// Weak handle to a scene object or component: reads as null once its object is destroyed, so
// "has the cached one been destroyed?" is a plain null check.
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True when it once pointed at something that has since been destroyed.
  bool IsDestroyed() const { return life_ && !life_->alive; }

  void Reset(T* p = nullptr) {
    ptr_ = p;
    life_ = p ? static_cast<const Object*>(p)->lifeline() : nullptr;
  }
  Ref& operator=(T* p) {
    Reset(p);
    return *this;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace engine
