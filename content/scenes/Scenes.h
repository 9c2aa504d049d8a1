#pragma once
namespace content {

// The six scenes of the game, registered under the names the kit loads them by.
void RegisterScenes();

}  // namespace content
