#pragma once
// The autoplay bot's hands: everything it does goes through the player's own inputs, the movement
// axes, pointer presses on widgets (through the event system), drags over the touch field and typed
// text. Each action is a task the bot awaits; it steps through the frames the action needs.
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
}

namespace app::BotInput {

// The named widget is active and has an on-screen rectangle.
bool IsShown(const std::string& widgetName);
// What covers the game while it is up: a full-screen ad (network or house) or the consent dialogue;
// null when none is up.
engine::GameObject* Overlay();
// The full-screen house ad that is up, if any.
engine::GameObject* HouseAdOverlay();
// Its close button once it can be pressed (it unlocks after a while); null before.
engine::Button* HouseAdCloseButton();
// The active button whose label reads `label`; null when there is none.
engine::GameObject* ButtonLabelled(const std::string& label);

// Presses and releases the pointer on the centre of the named widget (or of `widget`). *ok tells
// whether the press reached the widget. While an overlay covers the game, a press on a widget
// outside it waits until the overlay has gone, as a player's would; a press that an overlay cut off
// by coming up under the held pointer is made again once the overlay has gone.
engine::Task Press(std::string widgetName, bool* ok);
engine::Task PressObject(engine::GameObject* widget, bool* ok);
engine::Task PressLabelled(std::string label, bool* ok);
// Presses the named input field and types `text` into it.
engine::Task Type(std::string fieldName, std::string text, bool* ok);
// Presses on the named widget, moves the pointer by `delta` pixels over `frames` frames, releases.
engine::Task Drag(std::string widgetName, engine::Vector2 delta, int frames, bool* ok);
// Walks the player along the navmesh towards `target` with the movement axes, relative to the main
// camera, until within `tolerance` on the ground; gives up after `maxSeconds`.
engine::Task WalkTo(engine::Vector3 target, float tolerance, float maxSeconds, bool* arrived);
// Waits up to `maxSeconds` for the named widget to show.
engine::Task WaitShown(std::string widgetName, float maxSeconds, bool* shown);
// What AnswerOverlay did.
struct OverlayAnswer {
  bool adClosed = false;       // a network ad
  bool houseAdClosed = false;  // a house interstitial
};
// Answers what covers the game, as a player would: accepts the consent dialogue, or closes a
// full-screen ad by its close button once it shows (real time, as a rewarded video counts it; a
// house interstitial unlocks its button after a few seconds).
engine::Task AnswerOverlay(OverlayAnswer* answer);
// Lets go of every axis.
void Release();

}  // namespace app::BotInput
