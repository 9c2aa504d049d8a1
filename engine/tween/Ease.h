#pragma once
// Easing curves: map linear progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1.
// The Back and Elastic curves overshoot in between.
namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The tween facility's default, a gentle deceleration.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);

}  // namespace engine
