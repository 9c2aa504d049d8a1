#pragma once
// The currency store: a panel of item buttons, each trading an amount of one currency (coins or
// gems) for an amount of the other, or of the same. Lives across scene loads; a second instance met
// in a later scene removes itself. Each purchase is confirmed in a dialog bound to its own item, and
// the funds are checked again when it is confirmed, since the balance may have changed meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "kit/shared/GenericEnums.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
struct Prefab;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

struct CurrencyData {
  Generic::CurrencyTypes Currency = Generic::CurrencyTypes::Coins;
  int Amount = 0;
  CurrencyData() = default;
  CurrencyData(Generic::CurrencyTypes currency, int amount) : Currency(currency), Amount(amount) {}
};

struct VirtualItem {
  std::string Name;
  std::string Description;  // authored; the store does not show it
  std::shared_ptr<engine::Sprite> Icon;
  CurrencyData ItemToUse;   // the price
  CurrencyData ItemToGive;  // the goods
};

struct ButtonUI {
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Price;
};

class TBK_StoreButton : public engine::Component {
 public:
  ButtonUI UIReferences;
  VirtualItem virtualData;

  void Initialize(const VirtualItem& data);
};

class TBK_StoreManager : public engine::Component {
 public:
  // The one store of the process (it survives scene loads), held by the context.
  static TBK_StoreManager* Instance() { return instance_.get().get(); }

  bool isInitialized = false;
  std::vector<VirtualItem> VirtualItems;
  const engine::Prefab* VirtualButtonPrefab = nullptr;
  engine::Ref<engine::Transform> VirtualButtonContainer;
  engine::Ref<engine::GameObject> StorePanel;
  engine::Ref<engine::Text> Coins;
  engine::Ref<engine::Text> Gems;
  std::vector<engine::Ref<TBK_StoreButton>> VirtualButtons;
  // The item whose confirmation was opened last; -1 until then.
  int tempID = -1;

  void Awake() override;
  void OnDestroy() override;

  void Initialize();
  void OpenStore(bool StopTime);
  void CloseStore();
  void QueuePurchaseVirtualItem(int id);
  bool CurrencyCheck(int amount, Generic::CurrencyTypes currency) const;
  // The confirmation for item `id`: its "Purchase" button buys that item and no other.
  void ShowItemPurchasePrompt(int id, const std::string& itemName, const std::string& itemPrice,
                              Generic::CurrencyTypes currency);
  void ShowDismissPrompt(const std::string& title, const std::string& message);
  // Buys item `id` if the player can still pay for it; otherwise the "not enough" dialog.
  void PurchaseVirtualItem(int id);
  void UpdateCurrency();
  void ButtonPressed();

  static std::string NotEnoughMessage(Generic::CurrencyTypes currency);
  static std::string PromptMessage(const std::string& itemName, const std::string& itemPrice,
                                   Generic::CurrencyTypes currency);
  static std::string PurchasedMessage(const VirtualItem& item);

 private:
  static inline engine::ContextValue<engine::Ref<TBK_StoreManager>> instance_;
  bool duplicate_ = false;
};

}  // namespace PelkoLabs::Tobok::Controllers
