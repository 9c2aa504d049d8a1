/*
 * Makes the gameplay scene's simple drawn and solid pieces: painted boxes, box colliders, floor
 * shadows and static blocks. Drawn boxes and sprite shadows are placed in their parent's axes and
 * take its layer, while static blocks are placed in world space on a layer of their own. Box and
 * shadow colours pass through one paint helper, except the sprite shadow, which tints a shared
 * disc instead.
 */
#include "content/club/SceneKit.h"

#include "content/club/ClubTextures.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"

namespace content::SceneKit {

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color) {
  auto material = engine::Material::Create(name, color);
  // An alpha of 0.5 blends; an alpha of exactly 1 keeps the mode the material was created with.
  if (color.a < 1.0f) material->blendMode = engine::BlendMode::Transparent;
  return material;
}

engine::MeshRenderer* AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                             engine::Vector3 size, engine::Color color) {
  // Each call makes a new material, so boxes that should share one need the other overload.
  return AddBox(parent, name, center, size, Paint(name, color));
}

engine::MeshRenderer* AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                             engine::Vector3 size, std::shared_ptr<engine::Material> material) {
  engine::GameObject* obj = engine::GameObject::Create(name, &parent.transform());
  // Read once, here: the parent's layer has to be set before its boxes are added.
  obj->SetLayer(parent.layer());
  obj->transform().SetLocalPosition(center);
  auto* filter = obj->AddComponent<engine::MeshFilter>();
  filter->mesh = engine::PrimitiveType::Box;
  // The size goes to the filter and the transform's scale stays untouched, so children of the box
  // are not stretched.
  filter->size = size;
  auto* renderer = obj->AddComponent<engine::MeshRenderer>();
  renderer->materials = {std::move(material)};
  return renderer;
}

engine::BoxCollider* AddBoxCollider(engine::GameObject& obj, engine::Vector3 size, engine::Vector3 center,
                                    bool trigger) {
  auto* collider = obj.AddComponent<engine::BoxCollider>(size, center);
  collider->isTrigger = trigger;
  return collider;
}

namespace {
// Just above the club's floor (its top is 1 cm up); the decal pass pulls it forward as well.
constexpr float kBlobShadowHeight = 0.02f;
}  // namespace

engine::SpriteRenderer* AddBlobShadow(engine::GameObject& parent, engine::Vector2 size, float opacity) {
  engine::GameObject* obj = engine::GameObject::Create("BlobShadow", &parent.transform());
  obj->SetLayer(parent.layer());
  obj->transform().SetLocalPosition({0, kBlobShadowHeight, 0});
  obj->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  // After the quarter turn about x the sprite's own y runs along the floor, so size.y becomes the
  // depth in z.
  obj->transform().SetLocalScale({size.x, size.y, 1});
  auto* sprite = obj->AddComponent<engine::SpriteRenderer>();
  static const std::shared_ptr<engine::Sprite> disc = [] {
    const std::shared_ptr<engine::Texture> t = ClubTextures::SoftDisc();
    const auto side = static_cast<float>(t->width);
    // With as many pixels per unit as the texture is wide, the sprite is one unit across and the
    // scale above is its size: 1.5 gives 1.5 units.
    return engine::Sprite::Create(t, engine::Rect(0, 0, side, side), {0.5f, 0.5f}, side);
  }();
  sprite->sprite = disc;
  sprite->color = {0, 0, 0, opacity};
  sprite->castShadows = false;
  sprite->receiveShadows = false;
  sprite->sortingOrder = kBlobShadowSortingOrder;
  return sprite;
}

// Adds one sub-mesh and one paint together, so `paints` must already match the mesh's sub-meshes
// one for one.
void AddBlobShadowPart(engine::Mesh& mesh, std::vector<std::shared_ptr<engine::Material>>& paints,
                       engine::Vector2 size, float opacity) {
  // As the sprite: a unit quad facing -z, turned to lie flat just above the floor, black and blended.
  mesh.Add(engine::PrimitiveType::Quad, {0, kBlobShadowHeight, 0}, {size.x, size.y, 1}, engine::Quaternion::Euler(90, 0, 0));
  auto paint = Paint("BlobShadow", {0, 0, 0, opacity});
  // Set whatever the opacity: at 1 the paint helper would not ask for blending, which the disc's
  // soft edge needs.
  paint->blendMode = engine::BlendMode::Transparent;
  paint->mainTexture = ClubTextures::SoftDisc();
  paints.push_back(std::move(paint));
}

engine::GameObject* StaticBlock(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                engine::Color color, int layer, engine::Transform* parent) {
  engine::GameObject* obj = engine::GameObject::Create(name, parent);
  obj->SetLayer(layer);
  obj->isStatic = true;
  // A world position, set after parenting, so the parent's own offset does not shift the block.
  obj->transform().SetPosition(center);
  // The object already stands at the block's centre, so the collider needs no offset to coincide
  // with what is drawn.
  AddBoxCollider(*obj, size, engine::Vector3::zero());
  auto* filter = obj->AddComponent<engine::MeshFilter>();
  filter->size = size;
  obj->AddComponent<engine::MeshRenderer>()->materials = {Paint(name, color)};
  return obj;
}

}  // namespace content::SceneKit
