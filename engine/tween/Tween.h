#pragma once
// Tweens: a property moves from its value when the tween begins to an end value over a duration,
// with an easing (OutQuad unless set). They run on scaled game time unless SetUpdate(true) asks for
// real time, and are driven by the world after the components' Update.
//
//   Tween::AnchorPosY(*panel, -40, 0.3f).OnComplete([this] { ... });
//   Tween::Scale(coins, 1.2f, 0.2f).SetEase(Ease::OutBack);
//
// Each tween writes its end value exactly when it finishes and completes once. Tweens on the same
// property do not cancel each other: all write every frame, and the one started last writes last.
// A tween whose target is destroyed stops silently, without its completion callbacks.
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
struct TweenCore;

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // loops alternate forwards and backwards
};

class Tween {
 public:
  Tween() = default;  // an empty handle; its methods do nothing

  static Tween LocalMove(Transform& target, Vector3 to, float duration);
  static Tween LocalMoveX(Transform& target, float to, float duration);
  static Tween LocalMoveY(Transform& target, float to, float duration);
  static Tween LocalMoveZ(Transform& target, float to, float duration);
  static Tween Move(Transform& target, Vector3 to, float duration);
  static Tween Scale(Transform& target, Vector3 to, float duration);
  static Tween Scale(Transform& target, float to, float duration);
  // Interpolates the local Euler angles, so 360 degrees is a full turn.
  static Tween LocalRotate(Transform& target, Vector3 toEuler, float duration);
  static Tween AnchorPos(RectTransform& target, Vector2 to, float duration);
  static Tween AnchorPosX(RectTransform& target, float to, float duration);
  static Tween AnchorPosY(RectTransform& target, float to, float duration);
  static Tween SizeDelta(RectTransform& target, Vector2 to, float duration);
  static Tween Fade(CanvasGroup& target, float to, float duration);
  static Tween Fade(Graphic& target, float to, float duration);
  static Tween ColorTo(Graphic& target, Color to, float duration);
  // Any float; `lifetime`, when given, stops the tween silently once that object is destroyed.
  static Tween Float(const Object* lifetime, std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration);
  static Tween Vector(const Object* lifetime, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      Vector3 to, float duration);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // true: real time, unaffected by the time scale.
  Tween& SetUpdate(bool unscaledTime);
  // -1 loops forever (and never completes).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);

  // Stops the tween; with `complete` it first writes the end value and runs the completion.
  void Kill(bool complete = false);
  // Running or waiting for its delay.
  bool IsActive() const;
  bool IsComplete() const;
  explicit operator bool() const { return static_cast<bool>(core_); }

  // Stops every tween whose target is this object; returns how many.
  static int KillTweensOf(const Object& target, bool complete = false);
  static int ActiveCount();

 private:
  explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
  template <class V>
  static Tween Make(const Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration);
  friend class TweenSystem;
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
