#pragma once
// Plays the game through the player's own inputs only: the movement axes, pointer presses on widgets
// (through the event system, as a finger or the mouse would), drags over the screen and typed text.
// Each action is a task that steps through the frames it needs; the autoplay bot awaits them, and
// tests run them to the end with RunToEnd. Knows the engine only: what may cover the game (an ad, a
// dialogue) is the caller's to say.
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace playerinput {

// What covers the game at the moment (null when nothing does). A press on a widget outside it waits
// until it has gone, as a player's would.
using CoverFinder = engine::GameObject* (*)();

// The centre of an active object's on-screen rectangle; false when it has none.
bool ScreenCenter(const engine::GameObject& widget, engine::Vector2& out);
// The named widget is active and has an on-screen rectangle.
bool IsShown(const std::string& widgetName);
// The active button whose label (a Text on it or below it) reads `label`; null when there is none.
engine::GameObject* ButtonLabelled(const std::string& label);

// Moves the pointer onto the centre of the widget, presses and releases it. *ok tells whether the
// press reached the widget. A press that a cover cut off by coming up under the held pointer is made
// again once the cover has gone.
engine::Task PressObject(engine::GameObject* widget, bool* ok, CoverFinder cover = nullptr);
engine::Task Press(std::string widgetName, bool* ok, CoverFinder cover = nullptr);
engine::Task PressLabelled(std::string label, bool* ok, CoverFinder cover = nullptr);
// Presses the named input field (focusing it) and types `text` into it.
engine::Task Type(std::string fieldName, std::string text, bool* ok, CoverFinder cover = nullptr);
// Presses and releases the pointer at a point of the screen, in the pointer's own coordinates, one
// frame apart: a tap on whatever lies there, a widget or the 3D scene. Waits while a cover is up;
// *ok is false when the cover never went (two minutes of real time).
engine::Task TapAt(engine::Vector2 point, bool* ok, CoverFinder cover = nullptr);
// Presses on the named widget, moves the pointer by `delta` pixels over `frames` frames, releases.
engine::Task Drag(std::string widgetName, engine::Vector2 delta, int frames, bool* ok);
// Walks the object tagged "Player" towards `target` with the "Horizontal" and "Vertical" axes,
// relative to the main camera, along the navmesh where it has a path (straight on otherwise), until
// within `tolerance` on the ground; gives up after `maxSeconds` of game time.
engine::Task WalkTo(engine::Vector3 target, float tolerance, float maxSeconds, bool* arrived);
// Waits up to `maxSeconds` of game time for the named widget to show.
engine::Task WaitShown(std::string widgetName, float maxSeconds, bool* shown);
// Lets go of every axis.
void Release();

// Steps `world` until `action` has finished (false when it has not within `maxFrames`). The action
// runs on an object of its own that survives scene loads, so that a press that changes the scene
// still finishes.
bool RunToEnd(engine::World& world, engine::Task action, int maxFrames = 100000);

}  // namespace playerinput
