#pragma once
// A club-like scene for checking the window by eye, by screenshot and by frame time while the
// real club scene is built elsewhere: a floor and walls with dirt decals, machines with lit
// screens, customers walking with countdown panels over their heads, and a HUD with every kind of
// widget the game uses.
namespace render_demo {

inline constexpr const char* kSceneName = "FrontendDemo";
inline constexpr int kMachines = 50;
inline constexpr int kCustomers = 50;

struct DemoOptions {
  int qualityLevel = -1;  // 0 or more: applied as the scene loads
  bool sunOnly = false;   // without the point lamp: lit by the sun and the ambient light alone
};

// Registers the scene under kSceneName.
void RegisterDemoScene(DemoOptions options = {});

}  // namespace render_demo
