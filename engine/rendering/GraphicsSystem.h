#pragma once
// The world's display state (screen size, quality level, ambient light) and the registries of
// enabled cameras, lights and renderers that the window walks to draw a frame.
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/math/Color.h"

namespace engine {

class Camera;
class Light;
class Renderer;

class GraphicsSystem : public System {
 public:
  // The current world's, or nullptr without a world.
  static GraphicsSystem* Get();

  int screenWidth = 1280;
  int screenHeight = 720;
  float screenDpi = 96.0f;

  std::vector<std::string> qualityNames{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
  int qualityLevel = 2;

  Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};

  // Enabled components in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<Renderer*>& renderers() const;

  void Register(Camera* c) {
    cameras_.push_back(c);
    ++cameraVersion_;
  }
  void Register(Light* l) { lights_.push_back(l); }
  void Register(Renderer* r);
  void Unregister(Camera* c) {
    Erase(cameras_, c);
    ++cameraVersion_;
  }
  void Unregister(Light* l) { Erase(lights_, l); }
  // Camera::main(): searched again only after a camera came or went, or a tag, an enabled flag or
  // an active flag changed anywhere in the world.
  Camera* MainCamera() const;
  // In constant time: a scene of many thousand drawables unloads without shifting the list each time.
  void Unregister(Renderer* r);

 private:
  template <class T>
  static void Erase(std::vector<T*>& v, T* p) {
    for (auto it = v.begin(); it != v.end(); ++it)
      if (*it == p) {
        v.erase(it);
        return;
      }
  }
  std::vector<Camera*> cameras_;
  std::uint64_t cameraVersion_ = 0;
  struct MainCameraCache {
    bool valid = false;
    std::uint64_t cameras = 0, structure = 0, tags = 0;
    Camera* camera = nullptr;
  };
  mutable MainCameraCache main_;
  std::vector<Light*> lights_;
  void Compact() const;
  // Unregistered renderers leave a null slot, squeezed out (in order) when the list is next read.
  mutable std::vector<Renderer*> renderers_;
  mutable std::size_t holes_ = 0;
};

}  // namespace engine
