#include "content/club/SceneKit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"

namespace content::SceneKit {

std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color) {
  auto material = engine::Material::Create(name, color);
  if (color.a < 1.0f) material->blendMode = engine::BlendMode::Transparent;
  return material;
}

engine::MeshRenderer* AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 center,
                             engine::Vector3 size, engine::Color color) {
  engine::GameObject* obj = engine::GameObject::Create(name, &parent.transform());
  obj->SetLayer(parent.layer());
  obj->transform().SetLocalPosition(center);
  auto* filter = obj->AddComponent<engine::MeshFilter>();
  filter->mesh = engine::PrimitiveType::Box;
  filter->size = size;
  auto* renderer = obj->AddComponent<engine::MeshRenderer>();
  renderer->materials = {Paint(name, color)};
  return renderer;
}

engine::BoxCollider* AddBoxCollider(engine::GameObject& obj, engine::Vector3 size, engine::Vector3 center,
                                    bool trigger) {
  auto* collider = obj.AddComponent<engine::BoxCollider>(size, center);
  collider->isTrigger = trigger;
  return collider;
}

engine::GameObject* StaticBlock(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                engine::Color color, int layer, engine::Transform* parent) {
  engine::GameObject* obj = engine::GameObject::Create(name, parent);
  obj->SetLayer(layer);
  obj->isStatic = true;
  obj->transform().SetPosition(center);
  AddBoxCollider(*obj, size, engine::Vector3::zero());
  auto* filter = obj->AddComponent<engine::MeshFilter>();
  filter->size = size;
  obj->AddComponent<engine::MeshRenderer>()->materials = {Paint(name, color)};
  return obj;
}

}  // namespace content::SceneKit
