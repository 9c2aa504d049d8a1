#include "engine/rendering/GraphicsSystem.h"

#include <string>

#include "engine/core/World.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"

namespace engine {

GraphicsSystem* GraphicsSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<GraphicsSystem>() : nullptr;
}

Camera* GraphicsSystem::MainCamera() const {
  // Whether a listed camera is active, enabled and tagged moves only with the world's structure
  // version (active and enabled flags) and its tag version.
  const World& w = world();
  MainCameraCache& m = main_;
  if (m.valid && m.cameras == cameraVersion_ && m.structure == w.structureVersion() && m.tags == w.tagVersion())
    return m.camera;
  static const std::string kTag = "MainCamera";
  m = {true, cameraVersion_, w.structureVersion(), w.tagVersion(), nullptr};
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->CompareTag(kTag)) {
      m.camera = c;
      break;
    }
  return m.camera;
}

void GraphicsSystem::Register(Renderer* r) {
  // Headless runs never read the list: squeeze it here too, so toggled drawables do not grow it.
  if (holes_ * 2 > renderers_.size()) Compact();
  r->graphicsSlot_ = renderers_.size();
  renderers_.push_back(r);
}

void GraphicsSystem::Unregister(Renderer* r) {
  const std::size_t slot = r->graphicsSlot_;
  if (slot >= renderers_.size() || renderers_[slot] != r) return;
  renderers_[slot] = nullptr;
  ++holes_;
}

const std::vector<Renderer*>& GraphicsSystem::renderers() const {
  if (holes_ > 0) Compact();
  return renderers_;
}

void GraphicsSystem::Compact() const {
  std::size_t kept = 0;
  for (Renderer* r : renderers_) {
    if (!r) continue;
    r->graphicsSlot_ = kept;
    renderers_[kept++] = r;
  }
  renderers_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
