#pragma once
// What each graphics quality level means in the window: the 3D view's resolution, its
// anti-aliasing, its lighting and its texture filtering. The UI is always drawn at full resolution. Levels past the table use its last
// entry, so content may rename or add levels.
namespace frontend {

struct QualityProfile {
  float sceneScale = 1.0f;  // fraction of the drawable size the 3D view renders at
  int msaaSamples = 0;
  bool perPixelLighting = true;
  bool trilinear = true;  // blend between mip levels (else the nearest level only)
};

QualityProfile QualityForLevel(int level);

}  // namespace frontend
