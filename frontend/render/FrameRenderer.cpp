#include "frontend/render/FrameRenderer.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/GraphicsSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace frontend {

bool FrameRenderer::Init(std::string& error) {
  textures_.Init();
  return scene_.Init(error) && ui_.Init(error);
}

CaretState FrameRenderer::FindCaret(engine::World& world) const {
  CaretState caret;
  auto* events = world.FindSystem<engine::EventSystem>();
  engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
  const auto* field = selected ? selected->GetComponent<engine::InputField>() : nullptr;
  if (!field || !field->isFocused() || field->readOnly) return caret;
  caret.label = field->textComponent.get();
  caret.index = field->caretPosition();
  // Blinks at 1 Hz on real time.
  caret.visible = std::fmod(world.time().realtimeSinceStartup, 1.0) < 0.5;
  return caret;
}

void FrameRenderer::Render(engine::World& world, int drawableWidth, int drawableHeight, bool keepFrame) {
  engine::GraphicsSystem& graphics = world.GetSystem<engine::GraphicsSystem>();
  const QualityProfile quality = QualityForLevel(graphics.qualityLevel);
  targets_.Configure(drawableWidth, drawableHeight, quality, keepFrame);
  textures_.SetTrilinear(quality.trilinear);
  std::vector<engine::UiDrawItem> items;
  if (auto* canvases = world.FindSystem<engine::CanvasSystem>()) items = canvases->BuildDrawList();

  targets_.BeginScene();
  scene_.Render(graphics, targets_.sceneWidth(), targets_.sceneHeight(), textures_, quality.perPixelLighting);
  ui_.BeginFrame(graphics.screenWidth, graphics.screenHeight, targets_.sceneWidth(), targets_.sceneHeight(),
                 FindCaret(world), textures_);
  if (scene_.hasMainCamera()) ui_.DrawWorld(items, scene_.mainViewProjection());

  targets_.BeginUi();
  ui_.SetTarget(drawableWidth, drawableHeight);
  ui_.DrawScreen(items);
  // Pictures whose textures are gone are freed now and then, not every frame; GL errors are
  // looked for as rarely (each query waits for the driver) and reported once.
  if (++frames_ % 300 == 3) {  // the third frame is the first that draws a loaded scene
    textures_.Sweep();
    if (const GLenum e = gl::GetError(); e != GL_NO_ERROR && !reportedGlError_) {
      reportedGlError_ = true;
      engine::Debug::LogWarning("OpenGL error " + std::to_string(e) + " while drawing a frame");
    }
  }
}

}  // namespace frontend
