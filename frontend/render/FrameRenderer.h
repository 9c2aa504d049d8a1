#pragma once
// One frame of the window: the 3D view of every camera, the world-space canvases in it, the
// screen-space UI on top and the focused field's caret.
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "frontend/gl/TextureCache.h"
#include "frontend/render/RenderTargets.h"
#include "frontend/scene/SceneRenderer.h"
#include "frontend/ui/UiRenderer.h"

namespace frontend {

class FrameRenderer {
 public:
  bool Init(std::string& error);
  // `keepFrame`: compose off-screen so that ReadFrame works after the window showed it.
  void Render(engine::World& world, int drawableWidth, int drawableHeight, bool keepFrame);
  void Present() { targets_.Present(); }
  std::vector<std::uint8_t> ReadFrame(int& width, int& height) { return targets_.ReadFrame(width, height); }
  // The labels of the last frame as they reached the screen.
  const std::vector<DrawnLabel>& drawnLabels() const { return ui_.drawnLabels(); }
  const std::vector<DrawnLabel>& drawnWidgets() const { return ui_.drawnWidgets(); }
  const SceneStats& sceneStats() const { return scene_.stats(); }
  int uiDrawCalls() const { return ui_.drawCalls(); }
  // See SceneRenderer::SetFlatFaces.
  void SetFlatFaces(bool on) { scene_.SetFlatFaces(on); }

 private:
  CaretState FindCaret(engine::World& world) const;

  TextureCache textures_;
  SceneRenderer scene_;
  UiRenderer ui_;
  RenderTargets targets_;
  std::int64_t frames_ = 0;
  bool reportedGlError_ = false;
};

}  // namespace frontend
