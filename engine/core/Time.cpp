/*
 * Answers clock queries from the TimeState of the current world, which is looked up again on each
 * call, so the readings follow whichever world is current. Without a world the getters return
 * fixed defaults and the setters do nothing. During a fixed step deltaTime and time switch to the
 * fixed clock, while timeAsDouble and the unscaled readings stay on the frame's.
 */
#include "engine/core/Time.h"

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace engine {
namespace {
const TimeState* T() {
  World* w = World::CurrentOrNull();
  return w ? &w->time() : nullptr;
}
}  // namespace

float Time::deltaTime() {
  const TimeState* t = T();
  if (!t) return 0.0f;
  return t->inFixedStep ? t->fixedDeltaTime : t->deltaTime;
}
float Time::unscaledDeltaTime() { return T() ? T()->unscaledDeltaTime : 0.0f; }
float Time::fixedDeltaTime() { return T() ? T()->fixedDeltaTime : 0.02f; }
float Time::time() { return T() ? static_cast<float>(T()->inFixedStep ? T()->fixedTime : T()->time) : 0.0f; }
double Time::timeAsDouble() { return T() ? T()->time : 0.0; }
float Time::unscaledTime() { return T() ? static_cast<float>(T()->unscaledTime) : 0.0f; }
float Time::realtimeSinceStartup() { return T() ? static_cast<float>(T()->realtimeSinceStartup) : 0.0f; }
std::int64_t Time::frameCount() { return T() ? T()->frameCount : 0; }
float Time::timeScale() { return T() ? T()->timeScale : 1.0f; }
float Time::maximumDeltaTime() { return T() ? T()->maximumDeltaTime : 1.0f / 3.0f; }
int Time::targetFrameRate() { return T() ? T()->targetFrameRate : -1; }

// Zero is accepted and freezes scaled time: Frame multiplies each frame's delta by it, while
// unscaledTime goes on.
void Time::SetTimeScale(float scale) {
  World* w = World::CurrentOrNull();
  if (!w) return;
  if (scale < 0.0f) {
    Debug::LogWarning("Time scale cannot be negative; using 0");
    scale = 0.0f;
  }
  w->time().timeScale = scale;
}

void Time::SetTargetFrameRate(int fps) {
  if (World* w = World::CurrentOrNull()) w->time().targetFrameRate = fps;
}

}  // namespace engine
