/*
 * Lists enabled lights with the current world's graphics system and reads or sets its ambient
 * colour; without a world, reads give black and writes are dropped.
 */
#include "engine/rendering/Light.h"

#include "engine/rendering/GraphicsSystem.h"

namespace engine {

void Light::OnEnable() {
  if (auto* g = GraphicsSystem::Get()) g->Register(this);
}

void Light::OnDisable() {
  if (auto* g = GraphicsSystem::Get()) g->Unregister(this);
}

Color RenderSettings::ambientLight() {
  auto* g = GraphicsSystem::Get();
  return g ? g->ambientLight : Color::black();
}

void RenderSettings::SetAmbientLight(Color c) {
  if (auto* g = GraphicsSystem::Get()) g->ambientLight = c;
}

}  // namespace engine
