#include "engine/rendering/GraphicsSystem.h"

#include "engine/core/World.h"

namespace engine {

GraphicsSystem* GraphicsSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<GraphicsSystem>() : nullptr;
}

}  // namespace engine
