#pragma once
// The three menu scenes: "MainMenu", "LevelSelection" and "PlayerSelection".
namespace content::menus {

void RegisterMenuScenes();

// The builders, for tests that build a scene in place.
void BuildMainMenu();
void BuildLevelSelection();
void BuildPlayerSelection();

}  // namespace content::menus
