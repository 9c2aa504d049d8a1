#pragma once
// Small builders for the gameplay scene's objects: boxes that are drawn, colliders, trigger volumes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class BoxCollider;
class Material;
class Mesh;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace content::SceneKit {

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color);

// A drawn box as a child of `parent`: centre and size in the parent's axes.
engine::MeshRenderer* AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                             engine::Vector3 size, engine::Color color);
// The same painted with a given (possibly shared) material.
engine::MeshRenderer* AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                             engine::Vector3 size, std::shared_ptr<engine::Material> material);
engine::BoxCollider* AddBoxCollider(engine::GameObject& obj, engine::Vector3 size, engine::Vector3 center,
                                    bool trigger = false);

// A soft dark disc on the ground under `parent` (its origin at floor level), `size` across in its x
// and z: a shadow that costs one blended quad.
engine::SpriteRenderer* AddBlobShadow(engine::GameObject& parent, engine::Vector2 size, float opacity);
// The same shadow as a part of a mesh (`paints` holds the mesh's paints by sub-mesh): for an object
// drawn from one mesh, whose renderer then takes kBlobShadowSortingOrder.
void AddBlobShadowPart(engine::Mesh& mesh, std::vector<std::shared_ptr<engine::Material>>& paints,
                       engine::Vector2 size, float opacity);
// Under every other blended thing: decals on the floor and the panels above the heads.
constexpr int kBlobShadowSortingOrder = -100;

// A static, drawn, solid box in the world on `layer`.
engine::GameObject* StaticBlock(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                engine::Color color, int layer, engine::Transform* parent = nullptr);

}  // namespace content::SceneKit
