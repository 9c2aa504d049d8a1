#pragma once
// Surface look of a mesh. Materials are shared assets: renderers hold them by shared pointer, so
// changing one changes every renderer that uses it (make a copy with Clone() for a private one).
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Texture.h"

namespace engine {

enum class BlendMode {
  Opaque,
  Transparent,  // alpha-blended, drawn after the opaque geometry
};

class Material {
 public:
  std::string name;
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};
  // Light the surface gives off on its own (lit screens); black for none.
  Color emissionColor = Color::black();
  BlendMode blendMode = BlendMode::Opaque;

  static std::shared_ptr<Material> Create(std::string name, Color color = Color::white()) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
  }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  bool isEmissive() const { return emissionColor.r > 0.0f || emissionColor.g > 0.0f || emissionColor.b > 0.0f; }
};

}  // namespace engine
