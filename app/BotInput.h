#pragma once
// The autoplay bot's hands: the shared player-input driver (movement axes, pointer presses on widgets,
// drags, typed text), with what the bot knows of the game: what may cover it (ads, the consent
// dialogue, the interval ads' panel) and how a player answers that.
#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "playerinput/PlayerInputDriver.h"

namespace engine {
class Button;
class GameObject;
}

namespace app::BotInput {

// What covers the game while it is up: a full-screen ad (network or house), the interval ads' panel
// or the consent dialogue; null when none is up.
engine::GameObject* Overlay();
// The full-screen house ad that is up, if any.
engine::GameObject* HouseAdOverlay();
// Its close button once it can be pressed (it unlocks after a while); null before.
engine::Button* HouseAdCloseButton();

using playerinput::ButtonLabelled;
using playerinput::Drag;
using playerinput::IsShown;
using playerinput::Release;
using playerinput::WaitShown;
using playerinput::WalkTo;

// The shared driver's presses, held back while an overlay covers the game (see playerinput).
inline engine::Task PressObject(engine::GameObject* widget, bool* ok) {
  return playerinput::PressObject(widget, ok, &Overlay);
}
inline engine::Task Press(std::string widgetName, bool* ok) {
  return playerinput::Press(std::move(widgetName), ok, &Overlay);
}
inline engine::Task PressLabelled(std::string label, bool* ok) {
  return playerinput::PressLabelled(std::move(label), ok, &Overlay);
}
inline engine::Task TapAt(engine::Vector2 point, bool* ok) { return playerinput::TapAt(point, ok, &Overlay); }
inline engine::Task Type(std::string fieldName, std::string text, bool* ok) {
  return playerinput::Type(std::move(fieldName), std::move(text), ok, &Overlay);
}

// What AnswerOverlay did.
struct OverlayAnswer {
  bool adClosed = false;       // a network ad
  bool houseAdClosed = false;  // a house interstitial
};
// Answers what covers the game, as a player would: accepts the consent dialogue, or closes a
// full-screen ad by its close button once it shows (real time, as a rewarded video counts it; a
// house interstitial unlocks its button after a few seconds).
engine::Task AnswerOverlay(OverlayAnswer* answer);

}  // namespace app::BotInput
