#pragma once
// Base of everything the scene owns. Its lifeline is what Ref<T> watches: it goes dark the moment
// the object is destroyed, while the memory itself is released later by the world.
#include <cstdint>
#include <memory>

namespace engine {

struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::int64_t GetInstanceID() const { return instanceId_; }
  bool IsAlive() const { return lifeline_->alive; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

 protected:
  void MarkDead() { lifeline_->alive = false; }

 private:
  std::shared_ptr<Lifeline> lifeline_;
  std::int64_t instanceId_;
};

}  // namespace engine
