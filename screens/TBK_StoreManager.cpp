/*
 * Runs a store that trades coins and gems and stays alive across scene loads. The first opening
 * builds one button per virtual item; a press goes through QueuePurchaseVirtualItem to a
 * confirmation prompt and, if accepted, to PurchaseVirtualItem. An item's index in VirtualItems is
 * its id the whole way, so the order must not change once the buttons exist. The balances live in
 * the save record, and UpdateCurrency copies them to the labels.
 */
#include "screens/TBK_StoreManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/settings/TBKSettings.h"
#include "screens/AlertDialog.h"
#include "screens/ScreenFlow.h"
#include "screens/TBK_SFXController.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::CurrencyTypes;
using Generic::SaveData;
using Settings::TBKSettings;

namespace {

// Sets the clip on the shared effects channel directly, so it replaces whatever clip was there.
// Without a sound controller or channel it does nothing.
void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  if (TBK_SFXController* sound = ScreenFlow::Sound())
    if (sound->SFXAudioSource) {
      sound->SFXAudioSource->clip = clip;
      sound->SFXAudioSource->Play();
    }
}

}  // namespace

void TBK_StoreButton::Initialize(const VirtualItem& data) {
  virtualData = data;
  if (UIReferences.Name) UIReferences.Name->text = data.Name;
  if (UIReferences.Icon) UIReferences.Icon->sprite = data.Icon;
  // The label shows the bare amount, such as 250; the currency is named only in the prompts.
  if (UIReferences.Price) UIReferences.Price->text = std::to_string(data.ItemToUse.Amount);
}

void TBK_StoreManager::Awake() {
  engine::Ref<TBK_StoreManager>& held = instance_;
  if (held && held.get() != this) {
    // Marked before the destruction, so that OnDestroy can tell a duplicate from the instance that
    // holds the slot.
    duplicate_ = true;
    engine::DestroyImmediate(&gameObject());
    return;
  }
  held = this;
  if (StorePanel) StorePanel->SetActive(false);
  engine::DontDestroyOnLoad(&gameObject());
}

void TBK_StoreManager::OnDestroy() {
  engine::Ref<TBK_StoreManager>& held = instance_;
  // Only the holder empties the slot; a duplicate going away must leave the surviving store
  // registered.
  if (!duplicate_ && held.get() == this) held = nullptr;
}

void TBK_StoreManager::Initialize() {
  // A second pass would add another full set of buttons to the container.
  if (isInitialized) return;
  tempID = -1;
  UpdateCurrency();
  for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
    if (!VirtualButtonPrefab || !VirtualButtonContainer) break;
    engine::GameObject* copy = engine::Instantiate(*VirtualButtonPrefab, VirtualButtonContainer.get());
    auto* storeButton = copy ? copy->GetComponent<TBK_StoreButton>() : nullptr;
    // A copy without the store button component gets no listener. The ids of the others do not
    // shift, because they come from the loop index and not from the size of VirtualButtons.
    if (!storeButton) continue;
    storeButton->Initialize(VirtualItems[i]);
    VirtualButtons.push_back(storeButton);
    if (auto* button = copy->GetComponent<engine::Button>()) {
      button->onClick.RemoveAllListeners();
      // The listener can outlive the manager, so it holds a checked reference instead of a bare
      // pointer. The id is captured by value, fixing the item this button stands for.
      engine::Ref<TBK_StoreManager> self = this;
      const int id = static_cast<int>(i);
      button->onClick.AddListener([self, id] {
        if (self) self->QueuePurchaseVirtualItem(id);
      });
    }
  }
  isInitialized = true;
}

// Builds the buttons on first use and refreshes the balances before the panel appears, since they
// may have changed while it was closed. Time slows to the configured pause scale only on request.
void TBK_StoreManager::OpenStore(bool StopTime) {
  if (!isInitialized) Initialize();
  UpdateCurrency();
  if (StorePanel) StorePanel->SetActive(true);
  ButtonPressed();
  if (StopTime) engine::Time::SetTimeScale(TBKSettings::GetPauseTimeScale());
}

void TBK_StoreManager::CloseStore() {
  UpdateCurrency();
  if (StorePanel) StorePanel->SetActive(false);
  // Sets the default time scale however the store was opened, so a scale set by another screen
  // does not survive closing.
  engine::Time::SetTimeScale(TBKSettings::GetDefaultTimeScale());
  ButtonPressed();
}

// A balance equal to the amount passes: 100 coins cover a price of 100. Without a save record
// nothing is affordable.
bool TBK_StoreManager::CurrencyCheck(int amount, CurrencyTypes currency) const {
  if (!SaveData::Instance) return false;
  switch (currency) {
    case CurrencyTypes::Coins: return SaveData::Instance->Coins >= amount;
    case CurrencyTypes::Gems: return SaveData::Instance->Gems >= amount;
  }
  return false;
}

// Takes no currency. It only turns away a purchase the balance can't cover and otherwise asks for
// confirmation.
void TBK_StoreManager::QueuePurchaseVirtualItem(int id) {
  if (id < 0 || id >= static_cast<int>(VirtualItems.size())) return;
  const VirtualItem& item = VirtualItems[id];
  if (!CurrencyCheck(item.ItemToUse.Amount, item.ItemToUse.Currency)) {
    ShowDismissPrompt("Uhh Ohh !", NotEnoughMessage(item.ItemToUse.Currency));
    return;
  }
  tempID = id;
  ShowItemPurchasePrompt(id, item.Name, std::to_string(item.ItemToUse.Amount), item.ItemToUse.Currency);
}

std::string TBK_StoreManager::NotEnoughMessage(CurrencyTypes currency) {
  return "You don't have enough " + Generic::ToString(currency) + ".";
}

std::string TBK_StoreManager::PromptMessage(const std::string& itemName, const std::string& itemPrice,
                                            CurrencyTypes currency) {
  return "Do you want to buy " + itemName + " for " + itemPrice + " " + Generic::ToString(currency) + "?";
}

std::string TBK_StoreManager::PurchasedMessage(const VirtualItem& item) {
  return item.Name + " has been purchased and " + std::to_string(item.ItemToGive.Amount) + " " +
         Generic::ToString(item.ItemToGive.Currency) + " have been to your inventory.";
}

void TBK_StoreManager::ShowItemPurchasePrompt(int id, const std::string& itemName, const std::string& itemPrice,
                                              CurrencyTypes currency) {
  engine::Ref<TBK_StoreManager> self = this;
  // The purchase happens only in the callback of the first button; Cancel has no callback, so it
  // changes nothing.
  AlertDialog::Show("Confirm your purchase", PromptMessage(itemName, itemPrice, currency),
                    {{"Purchase",
                      [self, id] {
                        if (self) self->PurchaseVirtualItem(id);
                      },
                      false},
                     {"Cancel", nullptr, true}});
}

void TBK_StoreManager::ShowDismissPrompt(const std::string& title, const std::string& message) {
  AlertDialog::ShowDismiss(title, message);
}

void TBK_StoreManager::PurchaseVirtualItem(int id) {
  if (id < 0 || id >= static_cast<int>(VirtualItems.size()) || !SaveData::Instance) return;
  // Working on a copy keeps the amounts and the final message consistent even if VirtualItems
  // changes during the calls below.
  const VirtualItem item = VirtualItems[id];
  // The balance may have changed since the prompt opened (another purchase, a reward).
  if (!CurrencyCheck(item.ItemToUse.Amount, item.ItemToUse.Currency)) {
    ShowDismissPrompt("Uhh Ohh !", NotEnoughMessage(item.ItemToUse.Currency));
    UpdateCurrency();
    return;
  }
  // The price is taken before the goods are given. An item costing 10 gems and giving 500 coins
  // runs the first and the last of these four lines: 30 gems become 20, and the coins rise by 500.
  if (item.ItemToUse.Currency == CurrencyTypes::Gems) SaveData::RemoveGems(item.ItemToUse.Amount);
  if (item.ItemToUse.Currency == CurrencyTypes::Coins) SaveData::RemoveCoins(item.ItemToUse.Amount);
  if (item.ItemToGive.Currency == CurrencyTypes::Gems) SaveData::AddGems(item.ItemToGive.Amount);
  if (item.ItemToGive.Currency == CurrencyTypes::Coins) SaveData::AddCoins(item.ItemToGive.Amount);
  if (TBK_SFXController* sound = ScreenFlow::Sound()) PlayEffect(sound->VirtualItemPurchase);
  ShowDismissPrompt("Item Purchased", PurchasedMessage(item));
  // Comes after both transfers, so the labels show the final balances.
  UpdateCurrency();
}

void TBK_StoreManager::UpdateCurrency() {
  if (!SaveData::Instance) return;
  if (Coins) Coins->text = std::to_string(SaveData::Instance->Coins);
  if (Gems) Gems->text = std::to_string(SaveData::Instance->Gems);
}

void TBK_StoreManager::ButtonPressed() {
  if (TBK_SFXController* sound = ScreenFlow::Sound()) PlayEffect(sound->ButtonPress);
}

}  // namespace PelkoLabs::Tobok::Controllers
