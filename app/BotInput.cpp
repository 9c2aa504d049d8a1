/*
 * Finds whatever covers the game and gets rid of it by pressing its own buttons. Overlay names the
 * covering object, and AnswerOverlay picks the matching way out: consent, house ad or full-screen
 * ad. Waits run on unscaled time with a limit, so a paused game does not stall them.
 */
#include "app/BotInput.h"

#include "content/kit/IntervalAdObject.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "services/ads/SimulatedAdScreen.h"

namespace app::BotInput {

engine::GameObject* Overlay() {
  for (const char* name :
       {services::SimulatedAdScreen::kFullScreenName, "ConsentBackdrop", content::kIntervalAdPanel}) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    if (obj && obj->activeInHierarchy()) return obj;
  }
  // House ads come last, so a named overlay is reported first when both are up.
  return HouseAdOverlay();
}

engine::GameObject* HouseAdOverlay() {
  // Only views with a full-screen close button cover the game; other house ads are passed over.
  for (auto* view : PelkoLabs::PelkoAds::PelkoAdsView::Active())
    if (view->FullScreenCloseButton() && view->gameObject().activeInHierarchy()) return &view->gameObject();
  return nullptr;
}

engine::Button* HouseAdCloseButton() {
  engine::GameObject* overlay = HouseAdOverlay();
  if (!overlay) return nullptr;
  engine::Button* close = overlay->GetComponent<PelkoLabs::PelkoAds::PelkoAdsView>()->FullScreenCloseButton();
  engine::Vector2 c;
  // The button must be both usable and on screen, as it is pressed by its place there.
  return close && close->IsInteractable() && playerinput::ScreenCenter(close->gameObject(), c) ? close : nullptr;
}

engine::Task AnswerOverlay(OverlayAnswer* answer) {
  *answer = {};
  bool ok = false;
  if (IsShown("ConsentAcceptButton")) {
    co_await Press("ConsentAcceptButton", &ok);
  } else if (HouseAdOverlay()) {
    const float giveUp = engine::Time::unscaledTime() + 60.0f;
    while (!HouseAdCloseButton() && HouseAdOverlay() && engine::Time::unscaledTime() < giveUp)
      co_await engine::NextFrame{};
    if (engine::Button* close = HouseAdCloseButton()) {
      co_await PressObject(&close->gameObject(), &ok);
      // Counts as closed only if no house ad covers the game afterwards.
      answer->houseAdClosed = ok && !HouseAdOverlay();
    }
  } else {
    // The interval ads' panel announces an ad that then covers it; its own close button shows only
    // when the ad has not closed it.
    const float giveUp = engine::Time::unscaledTime() + 60.0f;
    // Ends when a close button shows, when the overlay goes away by itself, or after 60 s.
    while (!IsShown(services::SimulatedAdScreen::kCloseButtonName) && !IsShown(content::kIntervalAdCloseButton) &&
           Overlay() && engine::Time::unscaledTime() < giveUp)
      co_await engine::NextFrame{};
    if (IsShown(services::SimulatedAdScreen::kCloseButtonName)) {
      co_await Press(services::SimulatedAdScreen::kCloseButtonName, &ok);
      answer->adClosed = ok;
    } else if (IsShown(content::kIntervalAdCloseButton)) {
      // Closing the panel is not closing an ad, so adClosed stays false.
      co_await Press(content::kIntervalAdCloseButton, &ok);
    }
  }
  co_await engine::NextFrame{};
}

}  // namespace app::BotInput
