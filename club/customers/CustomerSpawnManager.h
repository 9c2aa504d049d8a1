#pragma once
// Sends customers to free machines and keeps the list of those inside the club. The club reads the
// list to refuse opening or closing while anyone is inside.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CustomerBehaviour;

class CustomerSpawnManager : public engine::Component {
 public:
  std::vector<engine::Prefab> customersPrefabsList;
  std::vector<engine::Ref<engine::Transform>> spawnPointsList;
  std::vector<CustomerBehaviour*> customersInsideClubList;

  static CustomerSpawnManager* Instance();
};
