#pragma once
// Behaviour attached to a GameObject. The world calls the lifecycle in the usual component-engine
// order: Awake (when first active), OnEnable, Start (before its first Update), Update, LateUpdate,
// FixedUpdate, trigger callbacks, OnDisable, OnDestroy.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Timed tasks owned by this component (see Task.h).
  Coroutine StartCoroutine(Task task);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  // Repeating and delayed calls in scaled time; they keep running while the component is disabled
  // and end with it. An empty name cannot be cancelled selectively.
  void Invoke(std::function<void()> fn, float delay, std::string name = {});
  void InvokeRepeating(std::function<void()> fn, float delay, float repeatRate, std::string name = {});
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions tell the world that this component has no such callback, so that the
  // per-frame loops stop visiting it after one call.
  virtual void Update() { callbacks_ &= static_cast<unsigned char>(~kUpdateCallback); }
  virtual void LateUpdate() { callbacks_ &= static_cast<unsigned char>(~kLateUpdateCallback); }
  virtual void FixedUpdate() { callbacks_ &= static_cast<unsigned char>(~kFixedUpdateCallback); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  static constexpr unsigned char kUpdateCallback = 1, kLateUpdateCallback = 2, kFixedUpdateCallback = 4,
                                 kStartCallback = 8;
  static constexpr unsigned char kFrameCallbacks = kUpdateCallback | kLateUpdateCallback | kFixedUpdateCallback;
  // The callbacks a component type may have, known when it is added: one that declares none of them
  // never enters the world's start and per-frame lists (a scene of many fixed parts adds thousands of them).
  // Where the compiler cannot tell (an inaccessible or overloaded member), the callback is assumed.
  template <class T>
  static constexpr unsigned char DeclaredCallbacks() {
    using Base = void (Component::*)();
    unsigned char k = kFrameCallbacks | kStartCallback;
    if constexpr (requires { &T::Update; })
      if constexpr (std::is_same_v<decltype(&T::Update), Base>) k &= static_cast<unsigned char>(~kUpdateCallback);
    if constexpr (requires { &T::LateUpdate; })
      if constexpr (std::is_same_v<decltype(&T::LateUpdate), Base>)
        k &= static_cast<unsigned char>(~kLateUpdateCallback);
    if constexpr (requires { &T::FixedUpdate; })
      if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Base>)
        k &= static_cast<unsigned char>(~kFixedUpdateCallback);
    if constexpr (requires { &T::Start; })
      if constexpr (std::is_same_v<decltype(&T::Start), Base>) k &= static_cast<unsigned char>(~kStartCallback);
    return k;
  }
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // the object's, kept here: read on nearly every call
  unsigned char callbacks_ = kFrameCallbacks | kStartCallback;
  unsigned char listed_ = 0;    // which of the world's callback lists hold it
  std::uint64_t order_ = 0;     // creation order, which the callback lists keep
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool pendingStart_ = false;
};

}  // namespace engine

// GetComponent's body lives with GameObject (engine/core/GameObject.h), which game code includes.
