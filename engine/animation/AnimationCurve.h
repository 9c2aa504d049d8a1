/*
 * Turns a list of keys into a value at any time. The constructor sorts the keys, and Evaluate
 * relies on that order to find the pair around a time and blend between them. No keys gives 0.
 */
#pragma once
// A value over time: keys joined linearly (or eased between each pair), held flat beyond the ends.
#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys, bool smooth = false) : keys_(std::move(keys)), smooth_(smooth) {
    std::sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  }
  static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0}, {t1, v1}}); }
  // Eases in and out between the keys (smoothstep).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, true);
  }
  // One key is enough: any time is at or before it, or at or after it.
  static AnimationCurve Constant(float v) { return AnimationCurve({{0.0f, v}}); }

  float Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // The end checks leave t strictly inside the keys, so hi has a key before it and hi->time >
    // lo->time keeps the divisor above zero.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    auto lo = hi - 1;
    float u = (t - lo->time) / (hi->time - lo->time);
    // For keys (0, 0) and (2, 10), t = 0.5 gives u = 0.25 and 2.5; eased, u is 0.15625 and the
    // value 1.5625.
    if (smooth_) u = u * u * (3.0f - 2.0f * u);
    return Mathf::LerpUnclamped(lo->value, hi->value, u);
  }
  const std::vector<Keyframe>& keys() const { return keys_; }
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
  bool smooth_ = false;
};

}  // namespace engine
