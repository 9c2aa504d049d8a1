/*
 * Builds tweens that take one property of a target to an end value. The factories pair a getter
 * with a setter and pass them to Make, which stores them as closures in a shared TweenCore,
 * registers it with the current world's TweenSystem and returns a handle. The chained setters and
 * Kill edit that same core, so they act on the tween the system holds. A handle without a core, as
 * returned when no world exists, accepts those calls and does nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

template <class V>
V LerpValue(const V& a, const V& b, float t) {
  return a + (b - a) * t;
}
// Spelled out by channel, alpha included, so this needs no arithmetic operators on Color.
template <>
Color LerpValue<Color>(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

TweenSystem* Tweens() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<TweenSystem>() : nullptr;
}

}  // namespace

template <class V>
Tween Tween::Make(const Object* target, std::function<V()> get, std::function<void(V)> set, V to, float duration) {
  TweenSystem* system = Tweens();
  if (!system) {
    Debug::LogError("Tween started without a running world");
    return {};
  }
  auto core = std::make_shared<TweenCore>();
  // The lifeline lets later calls see that the target has died; without a target, the tween counts
  // as active until it is killed or completed.
  if (target) {
    core->target = target->lifeline();
    core->targetObject = target;
  }
  core->duration = duration;
  // Shared by the three closures, so that what capture stores is what apply and snap later use.
  auto from = std::make_shared<V>();
  // Nothing is read yet: the start value is taken when capture is called, so it reflects the
  // target at that moment rather than at creation. Until then *from is a value-initialised V, so
  // capture has to come before apply and snap.
  core->capture = [from, get] { *from = get(); };
  // t is not clamped, so an overshooting curve goes past the end value: from 0 to 10, t = 1.1 sets
  // 11.
  core->apply = [from, set, to](float t) { set(LerpValue(*from, to, t)); };
  // Sets the end value itself instead of going through LerpValue, whose a + (b - a) * 1 can miss b
  // by rounding.
  core->snap = [from, set, to](bool toStart) { set(toStart ? *from : to); };
  system->Add(core);
  return Tween(core);
}

Tween Tween::LocalMove(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Make<Vector3>(
      p, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to, duration);
}

Tween Tween::LocalMoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      p, [p] { return p->localPosition().x; },
      [p](float v) {
        // The other axes are read again at each step, so tweens on different axes of one transform
        // can run together.
        Vector3 l = p->localPosition();
        l.x = v;
        p->SetLocalPosition(l);
      },
      to, duration);
}

Tween Tween::LocalMoveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      p, [p] { return p->localPosition().y; },
      [p](float v) {
        Vector3 l = p->localPosition();
        l.y = v;
        p->SetLocalPosition(l);
      },
      to, duration);
}

Tween Tween::LocalMoveZ(Transform& t, float to, float duration) {
  Transform* p = &t;
  return Make<float>(
      p, [p] { return p->localPosition().z; },
      [p](float v) {
        Vector3 l = p->localPosition();
        l.z = v;
        p->SetLocalPosition(l);
      },
      to, duration);
}

Tween Tween::Move(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Make<Vector3>(
      p, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration);
}

Tween Tween::Scale(Transform& t, Vector3 to, float duration) {
  Transform* p = &t;
  return Make<Vector3>(
      p, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to, duration);
}

Tween Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tween::LocalRotate(Transform& t, Vector3 toEuler, float duration) {
  Transform* p = &t;
  // Euler angles are blended by component with no wrap-around: going from 350 to 10 passes through
  // 180 at the midpoint instead of crossing 360.
  return Make<Vector3>(
      p, [p] { return p->localEulerAngles(); }, [p](Vector3 e) { p->SetLocalEulerAngles(e); }, toEuler, duration);
}

Tween Tween::AnchorPos(RectTransform& t, Vector2 to, float duration) {
  RectTransform* p = &t;
  return Make<Vector2>(
      p, [p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, to, duration);
}

Tween Tween::AnchorPosX(RectTransform& t, float to, float duration) {
  RectTransform* p = &t;
  return Make<float>(
      p, [p] { return p->anchoredPosition().x; },
      [p](float v) {
        p->SetAnchoredPosition({v, p->anchoredPosition().y});
      },
      to, duration);
}

Tween Tween::AnchorPosY(RectTransform& t, float to, float duration) {
  RectTransform* p = &t;
  return Make<float>(
      p, [p] { return p->anchoredPosition().y; },
      [p](float v) {
        p->SetAnchoredPosition({p->anchoredPosition().x, v});
      },
      to, duration);
}

Tween Tween::SizeDelta(RectTransform& t, Vector2 to, float duration) {
  RectTransform* p = &t;
  return Make<Vector2>(
      p, [p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, to, duration);
}

Tween Tween::Fade(CanvasGroup& g, float to, float duration) {
  CanvasGroup* p = &g;
  return Make<float>(
      p, [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, to, duration);
}

Tween Tween::Fade(Graphic& g, float to, float duration) {
  Graphic* p = &g;
  return Make<float>(
      p, [p] { return p->color.a; }, [p](float v) { p->color.a = v; }, to, duration);
}

Tween Tween::ColorTo(Graphic& g, Color to, float duration) {
  Graphic* p = &g;
  return Make<Color>(
      p, [p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration);
}

Tween Tween::Float(const Object* lifetime, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
  return Make<float>(lifetime, std::move(getter), std::move(setter), to, duration);
}

Tween Tween::Vector(const Object* lifetime, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration) {
  return Make<Vector3>(lifetime, std::move(getter), std::move(setter), to, duration);
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Written so that NaN also ends up as 0, because the comparison is false for it.
  if (core_) core_->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (core_) core_->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Negative counts collapse to -1 and 0 becomes 1, so the core holds either -1 or a positive
    // count.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  // Completion callbacks accumulate, whereas OnUpdate keeps just the last one given, and an empty
  // one clears it.
  if (core_ && callback) core_->onComplete.push_back(std::move(callback));
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (core_) core_->onUpdate = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!core_ || core_->killed || core_->completed) return;
  // A dead target skips completion, because the setters built by the factories above hold raw
  // pointers to it.
  if (complete && (!core_->target || core_->target->alive)) TweenSystem::Complete(*core_);
  core_->killed = true;
}

bool Tween::IsActive() const {
  return core_ && !core_->killed && !core_->completed && (!core_->target || core_->target->alive);
}

bool Tween::IsComplete() const { return core_ && core_->completed; }

int Tween::KillTweensOf(const Object& target, bool complete) {
  TweenSystem* s = Tweens();
  return s ? s->KillTweensOf(target, complete) : 0;
}

int Tween::ActiveCount() {
  TweenSystem* s = Tweens();
  return s ? s->ActiveCount() : 0;
}

}  // namespace engine
