#pragma once
// Where a frame is drawn. The 3D view goes to an off-screen target when the quality level scales
// it or anti-aliases it; the UI then goes on top at full resolution. With `keepFrame` the whole
// frame is composed off-screen and copied to the window, so that it can still be read back after
// the window has shown it (screenshots on exit).
#include <cstdint>
#include <vector>

#include "frontend/gl/GlApi.h"
#include "frontend/render/QualityProfile.h"

namespace frontend {

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // Re-creates what changed; cheap when nothing did.
  void Configure(int width, int height, QualityProfile quality, bool keepFrame);
  void BeginScene();
  int sceneWidth() const { return sceneW_; }
  int sceneHeight() const { return sceneH_; }
  // Resolves the 3D view into the frame and binds the frame for the UI.
  void BeginUi();
  // Copies a kept frame to the window's back buffer.
  void Present();
  // The last composed frame, RGBA rows bottom first; empty without `keepFrame`.
  std::vector<std::uint8_t> ReadFrame(int& width, int& height);

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
  };
  static void Create(Target& t, int w, int h, int samples, bool depth);
  static void Release(Target& t);

  int width_ = 0, height_ = 0;
  QualityProfile quality_;
  bool keepFrame_ = false;
  bool separateScene_ = false;
  int sceneW_ = 0, sceneH_ = 0;
  Target scene_, frame_;
  int maxSamples_ = -1;
};

}  // namespace frontend
