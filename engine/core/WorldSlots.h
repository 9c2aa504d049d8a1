#pragma once
// The world's bookkeeping of one timed task and one repeating call, shared by the frame loop's
// teardown and the scheduler.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/World.h"

namespace engine {

struct World::TaskSlot {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  Ref<Component> ownerRef;
  TaskWait wait;
  Task::Handle root;
  bool killed = false;
};

struct World::InvokeSlot {
  Ref<Component> owner;
  const Component* ownerRaw = nullptr;
  std::function<void()> fn;
  std::string name;
  double next = 0.0;
  double rate = -1.0;
  std::int64_t addedFrame = 0;
  bool cancelled = false;
};

}  // namespace engine
