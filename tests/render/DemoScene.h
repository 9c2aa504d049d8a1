#pragma once
// A club-like scene for checking the window by eye, by screenshot and by frame time while the
// real club scene is built elsewhere: a floor and walls with dirt decals, machines with lit
// screens, customers walking with countdown panels over their heads, and a HUD with every kind of
// widget the game uses.
namespace render_demo {

inline constexpr const char* kSceneName = "FrontendDemo";
inline constexpr int kMachines = 50;
inline constexpr int kCustomers = 50;

// Registers the scene under kSceneName; a quality level of 0 or more is applied as it loads.
void RegisterDemoScene(int qualityLevel = -1);

}  // namespace render_demo
