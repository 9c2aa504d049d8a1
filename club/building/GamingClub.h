#pragma once
// The club building: whether the player owns it, whether it is open, and the purchase, naming, opening
// and closing that the HUD's buttons drive.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class DoorBase;

class GamingClub : public engine::Component {
 public:
  int clubPrice = 1000;
  engine::Ref<DoorBase> door;
  engine::Ref<engine::GameObject> clubPurchaseTrigger;
  engine::Ref<engine::GameObject> clubOpenCloseTrigger;
  engine::Ref<engine::Text> clubNameText;
  bool owned = false;
  bool opened = false;
  bool playerInside = false;

  static GamingClub* Instance();

  void Start() override;

  void InitClub();
  void StartPurchaseProcess();
  // The save button of the name panel: buys the club under the typed name (any text, the empty one
  // included) when the coins cover it.
  void FinalizePurchase(const std::string& clubName);
  void ToggleOpenClose();
  void SetOpenState();
  bool CheckCustomersInside() const;
  void SetPlayerInsideState(bool playerInside);

  static constexpr const char* kPurchaseClubMessage = "Purchase Club";
  static constexpr const char* kGetInsideMessage = "Get inside your club";
  static constexpr const char* kCustomersInsideMessage = "Please wait, customers are still inside...";

 private:
  void ShowCustomersInsideMessage();
};
