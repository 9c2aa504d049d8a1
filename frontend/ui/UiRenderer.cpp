/*
 * Turns a UI draw list into OpenGL triangles in few draw calls. Vertices of images, glyphs and the
 * caret collect in staged_, split into pieces by texture, mode and clipping; at the end of a pass
 * Submit reorders the pieces and Flush draws every run that shares a key. Init must succeed once
 * with a GL context current, and BeginFrame must come before a frame's passes because it supplies
 * the texture cache. A pass sets world_ and projection_, which both the bounds calculation and the
 * drawing read. The label and widget records share one order counter and last until the next
 * BeginFrame.
 */
#include "frontend/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "frontend/ui/UiShaders.h"

namespace frontend {
namespace {

glm::vec3 V(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

// Climbs from the object to its root and puts each step in front, so the path reads root first.
// The sibling index tells apart siblings that share a name.
std::string TreePath(const engine::GameObject& obj) {
  std::string path;
  for (const engine::Transform* t = &obj.transform(); t; t = t->parent()) {
    const std::string step = t->gameObject().name() + "#" + std::to_string(t->GetSiblingIndex());
    path = path.empty() ? step : step + "/" + path;
  }
  return path;
}

// A Selectable counts here if it sits on the graphic's own object, is enabled and targets exactly
// this graphic.
bool IsControlGraphic(const engine::Graphic& graphic) {
  for (const auto& c : graphic.gameObject().components())
    if (const auto* s = dynamic_cast<const engine::Selectable*>(c.get());
        s && s->enabled() && s->targetGraphic.get() == &graphic)
      return true;
  return false;
}

}  // namespace

// Both names stay 0 until Init creates them, so a renderer that never got that far makes no GL
// calls here.
UiRenderer::~UiRenderer() {
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

// Stops at the first program or font failure, before the vertex array and buffer exist. The index
// into programs_ is the Mode value and also the MODE that the fragment shader is built with.
bool UiRenderer::Init(std::string& error) {
  for (int mode = 0; mode < 3; ++mode)
    if (!programs_[mode].Build(shaders::kUiVertex, shaders::UiFragment(mode).c_str(), error)) return false;
  if (!fonts_.Init(error)) return false;
  gl::GenVertexArrays(1, &vao_);
  gl::BindVertexArray(vao_);
  gl::GenBuffers(1, &vbo_);
  // The attribute pointers below remember the buffer bound at the time they are set, so this bind
  // has to come first.
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  // Locations 0, 1 and 2 are position, texture coordinates and colour in kUiVertex; a change to
  // Vertex must be matched here and in the shader.
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  gl::EnableVertexAttribArray(2);
  gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  gl::BindVertexArray(0);
  return true;
}

// Sizes are raised to at least 1 because Flush divides by the screen size. The texture cache is
// kept by pointer and must outlive the frame's passes.
void UiRenderer::BeginFrame(int screenWidth, int screenHeight, int targetWidth, int targetHeight, CaretState caret,
                            TextureCache& textures) {
  screenW_ = std::max(1, screenWidth);
  screenH_ = std::max(1, screenHeight);
  targetW_ = std::max(1, targetWidth);
  targetH_ = std::max(1, targetHeight);
  caret_ = caret;
  textures_ = &textures;
  labels_.clear();
  widgets_.clear();
  order_ = 0;
  drawCalls_ = 0;
}

// Screen-space points are already in pixels. World points are projected and mapped from -1..1 to
// the screen: an x of 0 after the divide lands at 400 on a screen 800 wide.
glm::vec2 UiRenderer::ToScreen(const glm::vec3& p) const {
  if (!world_) return {p.x, p.y};
  const glm::vec4 clip = projection_ * glm::vec4(p, 1.0f);
  // At or behind the eye the divide by w has no usable result, so the point is put far off screen.
  if (clip.w <= 1e-6f) return {-1e9f, -1e9f};
  return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(screenW_),
          (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(screenH_)};
}

void UiRenderer::Use(Mode mode, GLuint texture, bool clipped, const engine::Rect& clip) {
  UiBatchKey key;
  // Plain pieces drop their texture so that they all compare equal on it and can share a draw
  // call.
  key.texture = mode == kPlain ? 0 : texture;
  key.mode = static_cast<int>(mode);
  key.clipped = clipped;
  key.clip = clipped ? clip : engine::Rect{};
  // Compares with the open piece alone; an earlier piece with the same key is not reopened, and
  // joining those is left to OrderForBatching.
  if (pieceOpen_ && pieces_.back().key == key) return;
  if (pieceOpen_) pieces_.back().end = staged_.size();
  UiPiece p;
  p.key = key;
  p.begin = p.end = staged_.size();
  // Inverted bounds let the first vertex set all four sides, and a piece that stays empty overlaps
  // nothing.
  p.xMin = p.yMin = 1e30f;
  p.xMax = p.yMax = -1e30f;
  pieces_.push_back(p);
  pieceOpen_ = true;
}

// Needs a piece opened by Use, since the vertex is counted into the bounds of the last one. Those
// bounds are in screen pixels even for world items, as the overlap test compares what is seen.
void UiRenderer::Emit(const glm::vec3& p, float u, float v, const engine::Color& c) {
  staged_.push_back({p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
  UiPiece& piece = pieces_.back();
  const glm::vec2 s = ToScreen(p);
  piece.xMin = std::min(piece.xMin, s.x), piece.yMin = std::min(piece.yMin, s.y);
  piece.xMax = std::max(piece.xMax, s.x), piece.yMax = std::max(piece.yMax, s.y);
}

void UiRenderer::Submit() {
  // A piece gets its end when the next one opens, so the last must be closed here or it would
  // count as empty.
  if (pieceOpen_) pieces_.back().end = staged_.size();
  pieceOpen_ = false;
  const UiBatchKey* open = nullptr;
  for (std::size_t i : OrderForBatching(pieces_)) {
    const UiPiece& p = pieces_[i];
    if (p.end == p.begin) continue;
    // The run gathered so far has to go out under its own key before vertices of another are
    // added. Pieces keyed A, B, A that do not overlap are ordered A, A, B and take two draw calls
    // instead of three.
    if (open && !(*open == p.key)) Flush(*open);
    // Points into pieces_, which therefore must not change until the last Flush below.
    open = &p.key;
    vertices_.insert(vertices_.end(), staged_.begin() + static_cast<std::ptrdiff_t>(p.begin),
                     staged_.begin() + static_cast<std::ptrdiff_t>(p.end));
  }
  if (open) Flush(*open);
  staged_.clear();
  pieces_.clear();
}

void UiRenderer::Flush(const UiBatchKey& key) {
  if (vertices_.empty()) return;
  ShaderProgram& program = programs_[key.mode];
  program.Use();
  gl::UniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection_));
  gl::Uniform1i(program.Uniform("uTexture"), 0);
  gl::ActiveTexture(GL_TEXTURE0);
  // Texture 0 marks a plain piece; the white texture is bound in its place.
  gl::BindTexture(GL_TEXTURE_2D, key.texture ? key.texture : textures_->White());
  if (key.clipped) {
    // Screen pixels to framebuffer pixels.
    const float sx = static_cast<float>(targetW_) / static_cast<float>(screenW_);
    const float sy = static_cast<float>(targetH_) / static_cast<float>(screenH_);
    gl::Enable(GL_SCISSOR_TEST);
    // Origins round down and sizes round up: with a screen 800 wide and a target of 400, a clip x
    // of 11 and width of 21 become 5 and 11.
    gl::Scissor(static_cast<GLint>(std::floor(key.clip.x * sx)), static_cast<GLint>(std::floor(key.clip.y * sy)),
                static_cast<GLsizei>(std::ceil(key.clip.width * sx)),
                static_cast<GLsizei>(std::ceil(key.clip.height * sy)));
  } else {
    // An earlier clipped run may have left the test on.
    gl::Disable(GL_SCISSOR_TEST);
  }
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Replaces the buffer's whole contents for every draw call, so nothing from the previous run is
  // needed.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

void UiRenderer::DrawImage(const engine::UiDrawItem& item) {
  ImageShape s;
  const engine::RectTransform* rt = item.graphic ? item.graphic->rectTransform() : nullptr;
  if (rt) {
    s.rectWidth = rt->rect().width;
    s.rectHeight = rt->rect().height;
  }
  GLuint texture = 0;
  if (item.kind == engine::UiDrawItem::Kind::RawImage) {
    texture = textures_->Get(item.texture);
    s.u0 = item.uvRect.x, s.v0 = item.uvRect.y, s.u1 = item.uvRect.xMax(), s.v1 = item.uvRect.yMax();
  } else {
    s.type = item.imageType;
    s.fillMethod = item.fillMethod;
    s.fillAmount = item.fillAmount;
    s.fillOrigin = item.fillOrigin;
    s.fillClockwise = item.fillClockwise;
    s.preserveAspect = item.preserveAspect;
    // An image without a sprite or texture keeps texture 0 and is drawn as a plain colour.
    if (const engine::Sprite* sp = item.sprite.get(); sp && sp->texture) {
      texture = textures_->Get(sp->texture);
      // If the texture's size is not known, the sprite's own rectangle stands in for it.
      const float tw = sp->texture->width > 0 ? static_cast<float>(sp->texture->width) : sp->rect.width;
      const float th = sp->texture->height > 0 ? static_cast<float>(sp->texture->height) : sp->rect.height;
      if (tw > 0 && th > 0) {
        s.u0 = sp->rect.x / tw, s.v0 = sp->rect.y / th;
        s.u1 = sp->rect.xMax() / tw, s.v1 = sp->rect.yMax() / th;
      }
      // Sprite pixels to canvas units at the usual 100 pixels per unit reference.
      const float k = 100.0f / (sp->pixelsPerUnit > 0 ? sp->pixelsPerUnit : 100.0f);
      // A sprite 64 pixels wide at 200 pixels per unit gives a k of 0.5 and counts as 32 canvas
      // units; its borders shrink alike.
      s.spriteWidth = sp->rect.width * k;
      s.spriteHeight = sp->rect.height * k;
      s.borders[0] = sp->borderLeft * k, s.borders[1] = sp->borderBottom * k;
      s.borders[2] = sp->borderRight * k, s.borders[3] = sp->borderTop * k;
    }
  }
  shape_.clear();
  BuildImage(s, shape_);
  // Leaves before Use, so an image with nothing to show opens no piece.
  if (shape_.empty()) return;
  if (texture == textures_->White()) texture = 0;  // a plain colour needs no sampling
  Use(texture ? kPicture : kPlain, texture, item.clipped, item.clipRect);
  const glm::vec3 origin = V(item.corners[0]);
  // Corners 3 and 1 end the edges that start at corner 0. Shape points are fractions of these
  // edges, so a rotated or tilted rectangle needs no further transform.
  const glm::vec3 ax = V(item.corners[3]) - origin, ay = V(item.corners[1]) - origin;
  for (const ImageVertex& v : shape_) {
    const glm::vec3 p = origin + ax * v.x + ay * v.y;
    if (texture)
      Emit(p, v.u, 1.0f - v.v, item.color);  // pictures are stored top row first
    else
      EmitPlain(p, item.color);
  }
}

void UiRenderer::DrawText(const engine::UiDrawItem& item) {
  const bool hasCaret = caret_.visible && caret_.label && item.graphic == caret_.label;
  // An empty label still goes on when it holds the visible caret, but a fully transparent one does
  // not.
  if ((item.text.empty() && !hasCaret) || item.color.a <= 0.0f || !item.graphic) return;
  const engine::RectTransform* rt = item.graphic->rectTransform();
  if (!rt) return;
  const engine::Rect r = rt->rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const glm::vec3 origin = V(item.corners[0]);
  const glm::vec3 ax = V(item.corners[3]) - origin, ay = V(item.corners[1]) - origin;
  // Pixels per canvas unit as the label appears on screen, so that glyphs are rasterised at the
  // size they are seen (world-space countdowns, a pulsing coin panel).
  const glm::vec2 s0 = ToScreen(origin), s1 = ToScreen(origin + ay);
  // A rectangle 50 units high that covers 100 pixels gives 2, so a font size of 14 asks for a
  // 28-pixel face.
  const float pixelsPerUnit = glm::length(s1 - s0) / r.height;
  // Written as a negated comparison so that NaN is turned away along with zero.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) return;
  const int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize * pixelsPerUnit)));
  FontFace* face = fonts_.Face(item.font, item.fontStyle, pixelSize);
  if (!face) return;
  // Taken from the rounded size so that box and glyphs share one scale: size 14 at 1.25 pixels per
  // unit gives a face of 18 pixels, k is 18/14, and a box 100 units wide is laid out as about
  // 128.6.
  const float k = static_cast<float>(pixelSize) / std::max(item.fontSize, 1e-3f);  // face pixels per unit
  const float boxW = r.width * k, boxH = r.height * k;
  const std::u32string text = DecodeUtf8(item.text);
  TextLayoutResult layout =
      LayoutText(text, *face, boxW, boxH, engine::AnchorFraction(item.alignment), item.wrap, item.lineSpacing);
  // On screen, whole-pixel positions keep small text crisp.
  glm::vec3 base = origin;
  // Snapping needs edges that run along the screen axes; world labels and rotated ones have no
  // pixel grid to meet.
  const bool snap = !item.worldSpace && std::fabs(ax.y) < 1e-3f && std::fabs(ay.x) < 1e-3f;
  if (snap) {
    for (TextLine& l : layout.lines) l.x = std::round(l.x), l.top = std::round(l.top);
    for (LaidCharacter& ch : layout.characters) ch.x = std::round(ch.x);
    const glm::vec3 topLeft = origin + ay;
    // Moves the label so that its top-left corner falls on a whole pixel: a corner at x 10.3
    // shifts it by -0.3.
    base += glm::vec3(std::round(topLeft.x) - topLeft.x, std::round(topLeft.y) - topLeft.y, 0.0f);
  }
  // Face pixels from the box's top-left (y down) to a point of the label.
  auto at = [&](float px, float py) { return base + ax * (px / boxW) + ay * (1.0f - py / boxH); };
  // Stays inverted until a glyph is drawn, which the check before recording relies on.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const LaidCharacter& ch : layout.characters) {
    const Glyph& g = face->GetGlyph(ch.c);
    // Glyphs without a picture, as a space normally is, add neither triangles nor bounds.
    if (g.width == 0 || !g.texture) continue;
    const float top = layout.lines[static_cast<std::size_t>(ch.line)].top;
    const float x0 = ch.x + static_cast<float>(g.offsetX), y0 = top + static_cast<float>(g.offsetY);
    const float x1 = x0 + static_cast<float>(g.width), y1 = y0 + static_cast<float>(g.height);
    // Called per glyph because neighbours may lie on different atlas pages; on the same page the
    // open piece just grows.
    Use(kGlyph, g.texture, item.clipped, item.clipRect);
    const glm::vec3 bl = at(x0, y1), br = at(x1, y1), tr = at(x1, y0), tl = at(x0, y0);
    Emit(bl, g.u0, g.v1, item.color), Emit(br, g.u1, g.v1, item.color), Emit(tr, g.u1, g.v0, item.color);
    Emit(bl, g.u0, g.v1, item.color), Emit(tr, g.u1, g.v0, item.color), Emit(tl, g.u0, g.v0, item.color);
    for (const glm::vec3& p : {bl, tr}) {
      const glm::vec2 sp = ToScreen(p);
      lo = glm::min(lo, sp), hi = glm::max(hi, sp);
    }
  }
  if (hasCaret) {
    const engine::Vector2 c = layout.CaretPosition(caret_.index);
    // In face pixels: 1 for faces below 21 pixels, 2 for one of 28.
    const float width = std::max(1.0f, std::round(static_cast<float>(pixelSize) / 14.0f));
    Use(kPlain, 0, item.clipped, item.clipRect);
    const glm::vec3 bl = at(c.x, c.y + layout.lineHeight), br = at(c.x + width, c.y + layout.lineHeight);
    const glm::vec3 tr = at(c.x + width, c.y), tl = at(c.x, c.y);
    for (const glm::vec3& p : {bl, br, tr, bl, tr, tl}) EmitPlain(p, item.color);
  }
  // A caret alone is not recorded, nor is text that drew no glyph.
  if (hi.x > lo.x && !item.text.empty()) {
    if (item.clipped) {
      lo = glm::max(lo, glm::vec2(item.clipRect.x, item.clipRect.y));
      hi = glm::min(hi, glm::vec2(item.clipRect.xMax(), item.clipRect.yMax()));
    }
    // After the cut to the mask, a label that is wholly hidden has no area left.
    if (hi.x > lo.x && hi.y > lo.y) {
      DrawnLabel l;
      l.text = item.text, l.object = item.graphic->gameObject().name();
      l.xMin = lo.x, l.yMin = lo.y, l.xMax = hi.x, l.yMax = hi.y;
      l.color = item.color, l.worldSpace = item.worldSpace;
      l.path = TreePath(item.graphic->gameObject());
      l.order = order_++;
      labels_.push_back(std::move(l));
    }
  }
}

// Takes the box around the item's corners, cut to its mask, and drops it if nothing remains. The
// graphic must not be null, which DrawItems has checked.
void UiRenderer::RecordWidget(const engine::UiDrawItem& item) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const engine::Vector3& c : item.corners) lo = glm::min(lo, ToScreen(V(c))), hi = glm::max(hi, ToScreen(V(c)));
  if (item.clipped) {
    lo = glm::max(lo, glm::vec2(item.clipRect.x, item.clipRect.y));
    hi = glm::min(hi, glm::vec2(item.clipRect.xMax(), item.clipRect.yMax()));
  }
  if (!(hi.x > lo.x && hi.y > lo.y)) return;
  DrawnLabel w;
  w.object = item.graphic->gameObject().name();
  w.xMin = lo.x, w.yMin = lo.y, w.xMax = hi.x, w.yMax = hi.y;
  w.color = item.color;
  w.kind = IsControlGraphic(*item.graphic) ? DrawnLabel::Kind::Button : DrawnLabel::Kind::Image;
  w.path = TreePath(item.graphic->gameObject());
  w.order = order_++;
  widgets_.push_back(std::move(w));
}

void UiRenderer::DrawItems(const std::vector<engine::UiDrawItem>& items, bool world) {
  for (const engine::UiDrawItem& item : items) {
    // The list mixes both spaces and each pass picks its own. Skipping items without a graphic
    // here lets the calls below use it freely.
    if (item.worldSpace != world || !item.graphic) continue;
    if (item.kind == engine::UiDrawItem::Kind::Text) {
      DrawText(item);
    } else if (item.color.a > 0.0f) {
      DrawImage(item);
      if (!world) RecordWidget(item);
    }
  }
  // Must run while the pass's projection and GL state are still set, since nothing has been drawn
  // before this point.
  Submit();
}

void UiRenderer::DrawWorld(const std::vector<engine::UiDrawItem>& items, const glm::mat4& viewProjection) {
  // Set before any item is handled, because glyph sizes and piece bounds depend on the projection.
  world_ = true;
  projection_ = viewProjection;
  gl::Viewport(0, 0, targetW_, targetH_);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // Panels are hidden by nearer scene geometry but leave no depth themselves, so translucent ones
  // do not block each other.
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);  // a countdown panel reads from both sides
  gl::Enable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage builds up: half-opaque over opaque
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawItems(items, true);
  // Left off, this would also stop later depth clears from working.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_SCISSOR_TEST);
}

void UiRenderer::DrawScreen(const std::vector<engine::UiDrawItem>& items) {
  world_ = false;
  // Uses the screen size, not the target's, so the same layout fills a framebuffer of another
  // resolution. Points with z outside -1..1 are cut away.
  projection_ = glm::ortho(0.0f, static_cast<float>(screenW_), 0.0f, static_cast<float>(screenH_), -1.0f, 1.0f);
  gl::Viewport(0, 0, targetW_, targetH_);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawItems(items, false);
  // The last run may have been clipped, and a scissor left on would also limit later clears.
  gl::Disable(GL_SCISSOR_TEST);
}

}  // namespace frontend
