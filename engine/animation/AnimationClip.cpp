/*
 * Fills clips and writes their curve values at a given time onto an object tree. Both forms of
 * Sample walk the curves in order, find each target by its path and hand the evaluated value to
 * the setter. Events are stored but not fired by sampling.
 */
#include "engine/animation/AnimationClip.h"

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(name);
  clip->length = length > 0.0f ? length : 0.0f;
  clip->loop = loop;
  return clip;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName,
                                       std::function<void(GameObject&)> callback) {
  events.push_back({normalizedTime, std::move(functionName), std::move(callback)});
  return *this;
}

void AnimationClip::Sample(GameObject& root, float seconds) const {
  for (const Binding& b : curves) {
    GameObject* target = &root;
    if (!b.path.empty()) {
      Transform* t = root.transform().Find(b.path);
      if (!t) continue;
      target = &t->gameObject();
    }
    if (b.set) b.set(*target, b.curve.Evaluate(seconds));
  }
}

void AnimationClip::Sample(GameObject& root, float seconds, std::vector<Ref<GameObject>>& targets) const {
  // Targets match curves by index and are checked by count alone, so a list must not be shared
  // between clips.
  if (targets.size() != curves.size()) targets.assign(curves.size(), Ref<GameObject>{});
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const Binding& b = curves[i];
    // A live target is reused without looking at its path again; a path that found nothing is
    // tried again on each call.
    GameObject* target = targets[i].get();
    if (!target) {
      if (b.path.empty()) {
        target = &root;
      } else if (Transform* t = root.transform().Find(b.path)) {
        target = &t->gameObject();
      } else {
        continue;
      }
      targets[i] = target;
    }
    if (b.set) b.set(*target, b.curve.Evaluate(seconds));
  }
}

}  // namespace engine
