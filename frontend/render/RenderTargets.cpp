/*
 * Manages up to two off-screen targets and decides which framebuffer each part of a frame is drawn
 * to. Configure comes first and creates or frees the targets; BeginScene, BeginUi and Present then
 * follow in that order, with ReadFrame possible while a kept frame exists. A target whose fbo is 0
 * does not exist, and since GL's framebuffer 0 is the window, binding frame_.fbo works in both
 * cases.
 */
#include "frontend/render/RenderTargets.h"

#include <algorithm>
#include <cmath>

namespace frontend {

// Deleting GL objects needs their context, so this must run while it is still current.
RenderTargets::~RenderTargets() {
  Release(scene_);
  Release(frame_);
}

void RenderTargets::Create(Target& t, int w, int h, int samples, bool depth) {
  // Frees the old objects first, since their names are about to be overwritten.
  Release(t);
  t.w = w, t.h = h, t.samples = samples;
  gl::GenFramebuffers(1, &t.fbo);
  gl::BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl::GenRenderbuffers(1, &t.color);
  gl::BindRenderbuffer(GL_RENDERBUFFER, t.color);
  gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  if (depth) {
    gl::GenRenderbuffers(1, &t.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTargets::Release(Target& t) {
  if (t.fbo) gl::DeleteFramebuffers(1, &t.fbo);
  if (t.color) gl::DeleteRenderbuffers(1, &t.color);
  if (t.depth) gl::DeleteRenderbuffers(1, &t.depth);
  // Zeroing the names makes a second Release harmless and marks the target as absent.
  t = Target{};
}

void RenderTargets::Configure(int width, int height, QualityProfile quality, bool keepFrame) {
  width = std::max(1, width), height = std::max(1, height);
  // Asked once, on the first call, which therefore needs a current GL context; -1 means not asked
  // yet.
  if (maxSamples_ < 0) {
    GLint m = 0;
    gl::GetIntegerv(GL_MAX_SAMPLES, &m);
    maxSamples_ = std::max(0, static_cast<int>(m));
  }
  // A wish for 8 samples on a driver with at most 4 becomes 4; a result of 1 smooths nothing and
  // becomes 0.
  quality.msaaSamples = std::min(quality.msaaSamples, maxSamples_);
  if (quality.msaaSamples < 2) quality.msaaSamples = 0;
  const int sw = std::max(1, static_cast<int>(std::lround(width * quality.sceneScale)));
  const int sh = std::max(1, static_cast<int>(std::lround(height * quality.sceneScale)));
  // At 1280 x 720 a scale of 0.75 gives 960 x 540, hence a separate target; full scale without
  // samples needs none.
  const bool separate = quality.msaaSamples > 0 || sw != width || sh != height;
  if (keepFrame) {
    // Has a depth buffer because the 3D view is drawn straight into it when there is no separate
    // scene target.
    if (frame_.w != width || frame_.h != height || !frame_.fbo) Create(frame_, width, height, 0, true);
  } else if (frame_.fbo) {
    Release(frame_);
  }
  if (separate) {
    if (scene_.w != sw || scene_.h != sh || scene_.samples != quality.msaaSamples || !scene_.fbo)
      Create(scene_, sw, sh, quality.msaaSamples, true);
  } else if (scene_.fbo) {
    Release(scene_);
  }
  width_ = width, height_ = height, quality_ = quality, keepFrame_ = keepFrame, separateScene_ = separate;
  sceneW_ = separate ? sw : width;
  sceneH_ = separate ? sh : height;
}

void RenderTargets::BeginScene() {
  gl::BindFramebuffer(GL_FRAMEBUFFER, separateScene_ ? scene_.fbo : frame_.fbo);
  gl::Viewport(0, 0, sceneW_, sceneH_);
}

void RenderTargets::BeginUi() {
  if (separateScene_) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    // GL resolves a multisampled source only between rectangles of equal size, so a quality level
    // with samples needs a scale of 1.
    gl::BlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        sceneW_ == width_ ? GL_NEAREST : GL_LINEAR);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, frame_.fbo);
  gl::Viewport(0, 0, width_, height_);
}

void RenderTargets::Present() {
  // Without a kept frame the UI pass already drew to the window, so there is nothing to copy.
  if (!frame_.fbo) return;
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl::BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTargets::ReadFrame(int& width, int& height) {
  width = height = 0;
  if (!frame_.fbo) return {};
  width = width_, height = height_;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, frame_.fbo);
  // Rows are packed without padding, matching the buffer of width x height x 4 bytes.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return rgba;
}

}  // namespace frontend
