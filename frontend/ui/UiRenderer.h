#pragma once
// Draws the engine's UI draw list: images (plain, sliced, filled), raw images and text labels,
// world-space canvases in the 3D view's depth and screen-space canvases on top, clipped by their
// masks. Also draws the focused input field's caret, and records every label it drew, with
// where and in which colour, for screenshot checks.
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/UiDrawList.h"
#include "frontend/gl/ShaderProgram.h"
#include "frontend/gl/TextureCache.h"
#include "frontend/ui/FontCache.h"
#include "frontend/ui/ImageGeometry.h"
#include "frontend/ui/UiBatcher.h"

namespace frontend {

// A label, button or image as it reached the screen: its bounds in screen pixels (origin
// bottom-left), where it sits in the object tree and when it was drawn, so that a layout check can
// tell a widget's own parts from a neighbour drawn over it.
struct DrawnLabel {
  enum class Kind { Label, Button, Image };
  std::string text;
  std::string object;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  engine::Color color;
  bool worldSpace = false;
  Kind kind = Kind::Label;
  std::string path;  // "Root#0/Panel#2/Label#0": names with sibling indices, unique per frame
  int order = 0;     // draw order in its pass, back to front
};

// The caret of the focused input field: the label it edits and its position in characters.
struct CaretState {
  const engine::Text* label = nullptr;
  int index = 0;
  bool visible = false;
};

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(std::string& error);
  // Starts a frame: the engine's screen size and the size of the framebuffer drawn into.
  void BeginFrame(int screenWidth, int screenHeight, int targetWidth, int targetHeight, CaretState caret,
                  TextureCache& textures);
  // The framebuffer size for the passes that follow.
  void SetTarget(int width, int height) {
    targetW_ = width > 0 ? width : 1;
    targetH_ = height > 0 ? height : 1;
  }
  void DrawWorld(const std::vector<engine::UiDrawItem>& items, const glm::mat4& viewProjection);
  void DrawScreen(const std::vector<engine::UiDrawItem>& items);

  const std::vector<DrawnLabel>& drawnLabels() const { return labels_; }
  // The screen-space buttons and images of the last frame (any selectable's target graphic is a button).
  const std::vector<DrawnLabel>& drawnWidgets() const { return widgets_; }
  int drawCalls() const { return drawCalls_; }

 private:
  enum Mode { kPicture = 0, kGlyph = 1, kPlain = 2 };
  struct Vertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
  };

  void DrawItems(const std::vector<engine::UiDrawItem>& items, bool world);
  void DrawImage(const engine::UiDrawItem& item);
  void DrawText(const engine::UiDrawItem& item);
  void RecordWidget(const engine::UiDrawItem& item);
  // Starts a new piece when the texture, mode or clipping differs from the open one.
  void Use(Mode mode, GLuint texture, bool clipped, const engine::Rect& clip);
  // Draws the pieces of a pass in batching order.
  void Submit();
  void Flush(const UiBatchKey& key);
  glm::vec2 ToScreen(const glm::vec3& p) const;  // world or screen point to screen pixels
  void Emit(const glm::vec3& p, float u, float v, const engine::Color& c);
  void EmitPlain(const glm::vec3& p, const engine::Color& c) { Emit(p, 0, 0, c); }

  ShaderProgram programs_[3];  // by mode
  GLuint vao_ = 0, vbo_ = 0;
  TextureCache* textures_ = nullptr;
  FontCache fonts_;
  std::vector<Vertex> staged_;  // this pass, piece by piece
  std::vector<UiPiece> pieces_;
  bool pieceOpen_ = false;
  std::vector<Vertex> vertices_;  // one draw call
  std::vector<ImageVertex> shape_;
  bool world_ = false;
  glm::mat4 projection_{1.0f};
  int screenW_ = 1, screenH_ = 1, targetW_ = 1, targetH_ = 1;
  CaretState caret_;
  std::vector<DrawnLabel> labels_;
  std::vector<DrawnLabel> widgets_;
  int order_ = 0;
  int drawCalls_ = 0;
};

}  // namespace frontend
