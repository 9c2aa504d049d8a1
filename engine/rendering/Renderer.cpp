/*
 * Keeps renderers listed with the graphics system while enabled, edits their material slots and
 * settles which MeshFilter a MeshRenderer draws. A filter set through SetMeshFilter() wins;
 * otherwise meshFilter() looks on the object at each call and does not cache what it finds.
 */
#include "engine/rendering/Renderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/GraphicsSystem.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

const char* ToString(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box:
      return "Box";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Quad:
      return "Quad";
    case PrimitiveType::Plane:
      return "Plane";
  }
  return "?";
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

// With no slots this does nothing, whereas SetMaterial() creates the first one.
void Renderer::SetAllMaterials(const std::shared_ptr<Material>& m) {
  for (auto& slot : materials) slot = m;
}

void Renderer::OnEnable() {
  if (auto* g = GraphicsSystem::Get()) g->Register(this);
}

void Renderer::OnDisable() {
  if (auto* g = GraphicsSystem::Get()) g->Unregister(this);
}

MeshFilter* MeshRenderer::meshFilter() const {
  if (filter_.IsDestroyed()) return nullptr;  // its own part is gone: it draws no other
  if (MeshFilter* f = filter_.get()) return f;
  return GetComponent<MeshFilter>();
}

void MeshRenderer::SetMeshFilter(MeshFilter* filter) {
  // The filter must sit on the same object; a refused one leaves the earlier choice in place,
  // while null passes the check and is stored.
  if (filter && &filter->gameObject() != &gameObject()) {
    Debug::LogError("MeshRenderer on '" + gameObject().name() + "' cannot draw a MeshFilter of '" +
                    filter->gameObject().name() + "'");
    return;
  }
  filter_ = filter;
}

}  // namespace engine
