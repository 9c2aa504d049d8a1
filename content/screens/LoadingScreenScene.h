#pragma once
// The "LoadingScreen" scene: a progress bar and a spinning icon over a plain background, and the
// loading screen controller that shows one of them and loads the next scene.
namespace content::screens {

inline constexpr const char* kLoadingScreenScene = "LoadingScreen";
inline constexpr float kLoadingDelayTime = 3.0f;

void BuildLoadingScreen();

}  // namespace content::screens
