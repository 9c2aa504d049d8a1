#pragma once
// Sends customers to free machines and keeps the list of those inside the club. The club reads the
// list to refuse opening or closing while anyone is inside.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CustomerBehaviour;
class Machine;

class CustomerSpawnManager : public engine::Component {
 public:
  std::vector<engine::Prefab> customersPrefabsList;
  std::vector<engine::Ref<engine::Transform>> spawnPointsList;
  // Customers that have reached their machine and not yet started to leave. Each one takes itself
  // out when it starts to leave or is destroyed.
  std::vector<CustomerBehaviour*> customersInsideClubList;

  static CustomerSpawnManager* Instance();

  // A customer of a random kind at a random spawn point, sent to `machine`. Null (with a warning)
  // when the scene gives no spawn point or no customer template.
  CustomerBehaviour* SpawnCustomer(Machine* machine);
};
