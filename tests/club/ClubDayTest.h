#pragma once
// The real "GamePlay" scene with an owned club, a few saved machines and the day's scene data made
// short (play and wait times of seconds, spawn points just outside the door), so that a whole visit
// takes a few seconds of game time.
#include <vector>

#include "club/building/GamingClub.h"
#include "club/customers/CustomerBehaviour.h"
#include "club/customers/CustomerSpawnManager.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/machines/Machine.h"
#include "club/maintenance/ClubMaintenanceManager.h"
#include "club/shift/ShiftManager.h"
#include "content/club/ClubDayConfig.h"
#include "content/club/CustomerTemplates.h"
#include "engine/ui/Text.h"
#include "tests/club/GamePlaySceneTest.h"

namespace gc_test {

class ClubDayTest : public GamePlaySceneTest {
 protected:
  struct Day {
    int shiftMinutes = 60;
    CustomerBehaviour::Range usage{2, 3};
    CustomerBehaviour::Range wait{3, 4};
    int lifeTime = 10000;
    int repairTime = 5;
    int coins = 25000;
    bool open = true;
  };
  struct SavedMachine {
    int objectIndex = 0;  // within the catalogue's machine category
    engine::Vector3 position;
    float yaw = 90.0f;  // facing +x, towards the door
    int remainingLife = 10;
  };

  // Saves an owned club with `machines`, loads the scene, applies `day` to the scene data before
  // its first frame and, unless told otherwise, opens the club.
  void StartDay(const Day& day, const std::vector<SavedMachine>& machines) {
    Save().OwnedClub = true;
    Save().Coins = day.coins;
    Save().PlaceablesList.clear();
    int id = 0;
    for (const auto& m : machines)
      Save().PlaceablesList.emplace_back(id++, 0, m.objectIndex, m.remainingLife, m.position,
                                         engine::Quaternion::Euler(0, m.yaw, 0));
    Save().LastObjectId = id;
    SaveBeforeStart();

    NewSession();
    engine::SceneManager::LoadScene("GamePlay");
    world.Step();  // built; not yet started
    SkipDayTutorial();
    ShiftManager::Instance()->timeInMinutes = day.shiftMinutes;
    auto* maintenance = ClubMaintenanceManager::Instance();
    maintenance->lifeTime = day.lifeTime;
    maintenance->repairTime = day.repairTime;
    auto* spawner = CustomerSpawnManager::Instance();
    content::CustomersConfig customers = content::ClubDayConfig::Load().customers;
    customers.machineUsageTimeMinMax = {day.usage.x, day.usage.y};
    customers.waitTimeMinMax = {day.wait.x, day.wait.y};
    content::CustomerTemplates::Register(customers);
    spawner->customersPrefabsList = content::CustomerTemplates::Load(customers);
    for (auto& point : spawner->spawnPointsList) point->SetPosition(kSpawnPoint);
    world.Step();  // first frame
    // The day's briefing pauses the game until the player starts the day.
    if (engine::GameObject* brief = engine::GameObject::Find("LevelBrief"); brief && brief->activeInHierarchy()) {
      ASSERT_TRUE(player.Press("BriefStartButton"));
    }

    club = GamingClub::Instance();
    ui = CustomGameplayUI::Instance();
    ASSERT_TRUE(club && ui);
    if (day.open) club->ToggleOpenClose();
    world.Step();
    ASSERT_EQ(club->opened, day.open);
  }

  // The placed machine whose save entry has `id`.
  Machine* MachineWithId(int id) const {
    for (auto* m : engine::FindObjectsOfType<Machine>())
      if (m->id == id && m->gameObject().name().find("(Clone)") != std::string::npos) return m;
    return nullptr;
  }
  static std::vector<CustomerBehaviour*> Customers() { return engine::FindObjectsOfType<CustomerBehaviour>(); }
  static CustomerBehaviour* OnlyCustomer() {
    auto all = Customers();
    return all.size() == 1 ? all.front() : nullptr;
  }
  int InsideCount() const { return static_cast<int>(CustomerSpawnManager::Instance()->customersInsideClubList.size()); }
  bool RunUntilState(CustomerBehaviour::State state, double seconds) {
    return world.RunUntil(
        [state] {
          auto* c = OnlyCustomer();
          return c && c->currentState == state;
        },
        seconds);
  }
  bool Visible(const char* name) const {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj && obj->activeInHierarchy();
  }

  static constexpr engine::Vector3 kSpawnPoint{1.5f, 0.0f, 0.0f};  // just outside the door
  static constexpr engine::Vector3 kMachineSpot{-8.0f, 0.0f, 0.0f};

  GamingClub* club = nullptr;
  CustomGameplayUI* ui = nullptr;
};

}  // namespace gc_test
