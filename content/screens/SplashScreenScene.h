#pragma once
// The "SplashScreen" scene: the brand logo on a plain background, the splash controller that hands
// over to the main menu, the start-up initializer and the reminder notifications.
namespace content::screens {

inline constexpr const char* kSplashScreenScene = "SplashScreen";

void BuildSplashScreen();

}  // namespace content::screens
