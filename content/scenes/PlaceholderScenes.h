#pragma once
// Stand-ins for the three menu screens until they are built: "MainMenu", "LevelSelection" and
// "PlayerSelection" each show a title and buttons that start a level through the loading screen,
// as the real screens will.
namespace content {

void RegisterPlaceholderScenes();

}  // namespace content
