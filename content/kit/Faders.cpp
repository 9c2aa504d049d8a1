/*
 * Builds the full-screen black overlay that fades the screen out and in, and registers one prefab
 * for each orientation. Each prefab has a canvas object with the animator and FadeEvents on it,
 * and an Overlay image as its child. Triggers on the animator start the clips, which change
 * nothing but the overlay's alpha, and an event in the fade-out clip reports that the screen is
 * covered.
 */
#include "content/kit/Faders.h"

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/FadeSystem.h"

namespace content {
namespace {

using PelkoLabs::Tobok::Controllers::FadeEvents;
using PelkoLabs::Tobok::Controllers::FadeSystem;

constexpr float kFadeSeconds = 1.0f;  // at Speed 1; the kit settings' fade speed scales it

void SetAlpha(engine::Image& image, float a) { image.color.a = a; }

// The states form a loop: Clear, FadeOut, FadeIn and back to Clear. Clips find their image by the
// name "Overlay", which must match the child made in Fader.
std::shared_ptr<const engine::AnimatorController> FaderController() {
  auto fadeOut = engine::AnimationClip::Create("FadeOut", kFadeSeconds);
  fadeOut->AddCurve<engine::Image>("Overlay", SetAlpha, engine::AnimationCurve::Linear(0, 0, kFadeSeconds, 1));
  // The event falls at the end of the clip, when alpha has reached 1 and whatever is behind can
  // change unseen.
  fadeOut->AddEvent(1.0f, "OnFadeCompleted");
  auto fadeIn = engine::AnimationClip::Create("FadeIn", kFadeSeconds);
  fadeIn->AddCurve<engine::Image>("Overlay", SetAlpha, engine::AnimationCurve::Linear(0, 1, kFadeSeconds, 0));
  // A clip of no length that holds alpha at 0, for the time between fades.
  auto clear = engine::AnimationClip::Create("Clear", 0.0f);
  clear->AddCurve<engine::Image>("Overlay", SetAlpha, engine::AnimationCurve::Constant(0));

  auto c = std::make_shared<engine::AnimatorController>("Fader");
  c->AddTrigger("FadeOut");
  c->AddTrigger("FadeIn");
  c->AddFloat("Speed", 1.0f);
  c->AddState("Clear", clear);
  // Both fades share one speed parameter: at Speed 2 the one-second clip takes half a second.
  c->AddState("FadeOut", fadeOut).speedParameter = "Speed";
  c->AddState("FadeIn", fadeIn).speedParameter = "Speed";
  // A fade-out may start from any state, even halfway through a fade-in.
  c->AddAnyStateTransition("FadeOut").If("FadeOut");
  // FadeOut has no timed way out, so the screen stays covered until the FadeIn trigger is set.
  // That trigger has a transition only from here, so it starts no fade from Clear.
  c->AddTransition("FadeOut", "FadeIn").If("FadeIn");
  // Exit time 1 means the clip has played through, so no trigger is needed to finish.
  c->AddTransition("FadeIn", "Clear").ExitTime(1.0f);
  return c;
}

engine::Prefab Fader(const char* name, engine::Vector2 referenceResolution) {
  return {name, [referenceResolution](engine::GameObject& root) {
            auto* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("Canvas", &root.transform());
            auto* canvas = canvasObj->AddComponent<engine::Canvas>();
            canvas->sortingOrder = 1000;  // above every screen
            auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
            scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
            scaler->SetReferenceResolution(referenceResolution);
            auto* overlayObj = engine::GameObject::CreateWith<engine::RectTransform>("Overlay", &canvasObj->transform());
            // The cast is valid because the object was created with a RectTransform just above.
            static_cast<engine::RectTransform&>(overlayObj->transform()).Stretch();
            auto* overlay = overlayObj->AddComponent<engine::Image>();
            // Starts fully clear, so that a new fader does not darken the screen before its first
            // fade.
            overlay->color = engine::Color(0, 0, 0, 0);
            overlay->raycastTarget = false;  // a clear overlay must not swallow presses
            // The animator drives the overlay in real time: fades also run while the game is paused.
            auto* animator = canvasObj->AddComponent<engine::Animator>();
            animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
            animator->SetController(FaderController());
            // Sits on the animator's own object, to go with the OnFadeCompleted event of the
            // fade-out clip.
            canvasObj->AddComponent<FadeEvents>();
          }};
}

}  // namespace

void RegisterFaders() {
  engine::Resources::RegisterPrefab(FadeSystem::kLandscapeFader, Fader("Fader (Landscape)", {1920, 1080}));
  engine::Resources::RegisterPrefab(FadeSystem::kPortraitFader, Fader("Fader (Portrait)", {1080, 1920}));
}

}  // namespace content
