#include "club/customers/CustomerSpawnManager.h"

#include "club/customers/CustomerBehaviour.h"
#include "club/machines/Machine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"

CustomerSpawnManager* CustomerSpawnManager::Instance() { return engine::SceneInstance<CustomerSpawnManager>::Get(); }

CustomerBehaviour* CustomerSpawnManager::SpawnCustomer(Machine* machine) {
  if (spawnPointsList.empty() || customersPrefabsList.empty()) {
    engine::Debug::LogWarning("CustomerSpawnManager: no spawn point or no customer template; no customer comes");
    return nullptr;
  }
  // The spawn point is drawn first, then the template.
  const int pointIndex = engine::Random::Range(0, static_cast<int>(spawnPointsList.size()));
  const int kindIndex = engine::Random::Range(0, static_cast<int>(customersPrefabsList.size()));
  engine::Transform* point = spawnPointsList[static_cast<std::size_t>(pointIndex)].get();
  const engine::Prefab& kind = customersPrefabsList[static_cast<std::size_t>(kindIndex)];
  if (!point || !kind) {
    engine::Debug::LogWarning("CustomerSpawnManager: spawn point " + std::to_string(pointIndex) + " or template " +
                              std::to_string(kindIndex) + " is missing");
    return nullptr;
  }
  engine::GameObject* obj = engine::Instantiate(kind, point->position(), point->rotation());
  auto* customer = obj->GetComponent<CustomerBehaviour>();
  if (!customer) {
    engine::Debug::LogError("CustomerSpawnManager: template '" + kind.name + "' has no CustomerBehaviour");
    engine::DestroyImmediate(obj);
    return nullptr;
  }
  customer->mySpawnPoint = point;
  customer->assignedMachine = machine;
  return customer;
}
