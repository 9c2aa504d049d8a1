#pragma once
// The gameplay scene's level controller as authored content: ten club days (the objective of each
// is to run the club through the shift and close it), a survival day, a sandbox with tasks, three
// player characters, the game-over reasons and every panel of the level interface. Tunables come
// from "level.json".
namespace engine {
class GameObject;
}

namespace content {

// Registers the templates the level controller uses (the player characters).
void RegisterLevelContent();

// For the "GamePlay" scene builder: adds the object tagged "GameController" with its level data,
// the characters and the panels. Returns the controller's object.
engine::GameObject* AddLevelController();

}  // namespace content
