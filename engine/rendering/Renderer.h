#pragma once
// Drawable components: the window draws every enabled renderer of an active object.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Texture.h"

namespace engine {

class MeshFilter;

class Renderer : public Component {
 public:
  // One material per sub-mesh; primitives have one, authored models may have more.
  std::vector<std::shared_ptr<Material>> materials;
  bool castShadows = true;
  bool receiveShadows = true;
  // Order among transparent drawables (sprites, decals): higher draws later.
  int sortingOrder = 0;

  // The first material, or nullptr.
  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
  // Replaces the first slot (creating it when there is none).
  void SetMaterial(std::shared_ptr<Material> m);
  // Sets every slot to `m`, keeping the number of slots.
  void SetAllMaterials(const std::shared_ptr<Material>& m);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class GraphicsSystem;
  std::size_t graphicsSlot_ = 0;  // its place in the graphics system's list while registered
};

class MeshRenderer : public Renderer {
 public:
  // The MeshFilter it draws: the one it was given, else the first on the same object, or nullptr.
  MeshFilter* meshFilter() const;
  // Draws `filter` (a component of the same object): one object may then carry several drawn
  // parts, each a filter and its renderer, where the parts never move or hide apart.
  void SetMeshFilter(MeshFilter* filter);

 private:
  Ref<MeshFilter> filter_;
};

// A textured quad in the world, alpha-blended (dirt decals, signs). Its size is the sprite's
// size in pixels divided by its pixels per unit (one unit square without a sprite).
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
};

}  // namespace engine
