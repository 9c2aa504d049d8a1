#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void TweenSystem::Complete(TweenCore& t) {
  if (t.completed || t.killed) return;
  if (!t.captured && t.capture) t.capture();
  t.captured = true;
  // A yoyo with an even number of loops comes back to where it began.
  const bool endsAtStart = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
  if (t.snap) t.snap(endsAtStart);
  t.completed = true;
  if (t.onUpdate) t.onUpdate();
  auto callbacks = t.onComplete;  // a callback may add to the list
  for (auto& cb : callbacks)
    if (cb) cb();
}

void TweenSystem::Advance(TweenCore& t, float scaledDt, float unscaledDt) {
  // A tween's first update only begins it, so a tween of d seconds takes d seconds from its start.
  if (t.firstUpdateDone) t.elapsed += t.unscaled ? unscaledDt : scaledDt;
  t.firstUpdateDone = true;
  const double position = t.elapsed - t.delay;
  if (position < 0.0) return;
  if (!t.captured) {
    if (t.capture) t.capture();
    t.captured = true;
  }
  const double d = t.duration;
  if (d <= 0.0 || (t.loops >= 0 && position + 1e-9 >= d * std::max(1, t.loops))) {
    Complete(t);
    return;
  }
  const double loopIndex = std::floor(position / d);
  float progress = static_cast<float>((position - loopIndex * d) / d);
  if (t.loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) progress = 1.0f - progress;
  if (t.apply) t.apply(Evaluate(t.ease, progress));
  if (t.onUpdate) t.onUpdate();
}

void TweenSystem::Update(float /*deltaTime*/) {
  const float scaledDt = Time::deltaTime();
  const float unscaledDt = Time::unscaledDeltaTime();
  // Index loop: completion callbacks may start tweens, which begin in this same pass.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->killed || t->completed) continue;
    if (t->target && !t->target->alive) {
      t->killed = true;
      continue;
    }
    Advance(*t, scaledDt, unscaledDt);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->completed; }),
                tweens_.end());
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
  int n = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<TweenCore> t = tweens_[i];
    if (t->targetObject != &target || t->killed || t->completed) continue;
    if (complete) Complete(*t);
    t->killed = true;
    ++n;
  }
  return n;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
    return !t->killed && !t->completed && (!t->target || t->target->alive);
  }));
}

}  // namespace engine
