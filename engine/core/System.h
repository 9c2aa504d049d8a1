#pragma once
// A world-wide subsystem (physics, navigation, UI events, tweens, audio) that the frame loop
// calls at fixed points of each frame.
namespace engine {

class World;

class System {
 public:
  virtual ~System() = default;
  // After the components' FixedUpdate, once per fixed step of scaled time.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // Right after input is read, before the fixed steps.
  virtual void EarlyUpdate(float /*deltaTime*/) {}
  // After the components' Update.
  virtual void Update(float /*deltaTime*/) {}
  // After the components' LateUpdate, before rendering.
  virtual void LateUpdate(float /*deltaTime*/) {}
  // After the loaded scenes' objects have been destroyed by a scene load.
  virtual void OnSceneUnloaded() {}

  World& world() const { return *world_; }

 private:
  friend class World;
  World* world_ = nullptr;
};

}  // namespace engine
