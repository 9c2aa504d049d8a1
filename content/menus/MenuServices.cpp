/*
 * Provides the alert dialog and the store that the menu scenes share, both as prefabs built in
 * code. RegisterMenuServices stores the templates under their resource paths, and AddMenuServices,
 * called while a scene is built, creates objects from them. The build functions make the widgets
 * and fill in the component's references to them; the store also loads the item button's template
 * and turns the store configuration into items. Registration has to come first, because every
 * template is looked up by path.
 */
#include "content/menus/MenuServices.h"

#include "content/level/LevelWidgets.h"
#include "content/menus/MenuWidgets.h"
#include "content/menus/StoreConfig.h"
#include "content/screens/ScreenWidgets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/AlertDialog.h"
#include "screens/TBK_StoreManager.h"

namespace content::menus {

using engine::Color;
using engine::GameObject;
using PelkoLabs::Tobok::Controllers::AlertDialog;
using PelkoLabs::Tobok::Controllers::CurrencyData;
using PelkoLabs::Tobok::Controllers::TBK_StoreButton;
using PelkoLabs::Tobok::Controllers::TBK_StoreManager;
using PelkoLabs::Tobok::Controllers::VirtualItem;
using namespace content::screens;

namespace {

// Title and message start empty, and the buttons have captions but no listeners here; the
// AlertDialog receives pointers to all of them.
void BuildDialog(GameObject& root) {
  auto* dialog = root.AddComponent<AlertDialog>();
  GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("DialogCanvas", &root.transform());
  MakeCanvas(*canvas, kDialogSortingOrder);
  GameObject& panel = Stretched("DialogPanel", canvas->transform());
  AddImage(panel, kDimColour);  // takes every press meant for what lies below
  dialog->Panel = &panel;
  GameObject& window = Rect("DialogWindow", panel.transform(), kCentre, {0, 0}, {640, 300});
  AddImage(window, kWindowColour);
  engine::Transform& w = window.transform();
  dialog->Title = &Label("DialogTitle", w, "", {0.5f, 1.0f}, {0, -45}, {580, 50}, 32, Color{1, 0.85f, 0.3f, 1});
  engine::Text& message = Label("DialogMessage", w, "", kCentre, {0, 10}, {580, 110}, 24, Color::white());
  // Lets a long message break into lines within its 580 wide area instead of running out of the
  // window.
  message.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  dialog->Message = &message;
  dialog->FirstButton = &TextButton("DialogButton1", w, "Ok", {0.5f, 0.0f}, {-130, 55}, {220, 60});
  dialog->SecondButton = &TextButton("DialogButton2", w, "Cancel", {0.5f, 0.0f}, {130, 55}, {220, 60});
}

// Expects a root with a RectTransform, which the creation function in RegisterMenuServices
// supplies. Name, icon and price are placed against that root's 220 by 190 area and stay blank
// until an item is shown.
void BuildStoreButton(GameObject& root) {
  AddImage(root, Color{0.18f, 0.22f, 0.34f, 1.0f});
  root.AddComponent<engine::Button>();
  auto* storeButton = root.AddComponent<TBK_StoreButton>();
  engine::Transform& t = root.transform();
  storeButton->UIReferences.Name = &Label("Name", t, "", {0.5f, 1.0f}, {0, -28}, {200, 36}, 22, Color::white());
  engine::Image& icon = AddImage(Rect("Icon", t, kCentre, {0, 8}, {72, 72}), Color::white());
  // The icon covers the middle of the button, so it must let presses through to it.
  icon.raycastTarget = false;
  storeButton->UIReferences.Icon = &icon;
  storeButton->UIReferences.Price =
      &Label("Price", t, "", {0.5f, 0.0f}, {0, 28}, {200, 36}, 24, Color{1, 0.85f, 0.3f, 1});
}

// Keeps the configuration's order, but an item with an unknown currency on either side is skipped
// with a warning, so the result can be shorter than the configured list.
std::vector<VirtualItem> StoreItems() {
  using PelkoLabs::Tobok::Generic::CurrencyTypes;
  std::vector<VirtualItem> items;
  for (const StoreItemConfig& c : StoreConfig::Load().items) {
    CurrencyTypes price{}, gives{};
    if (!PelkoLabs::Tobok::Generic::TryParse(c.price.currency, price) ||
        !PelkoLabs::Tobok::Generic::TryParse(c.gives.currency, gives)) {
      engine::Debug::LogWarning("Store item \"" + c.name + "\" names an unknown currency; it is left out");
      continue;
    }
    VirtualItem item;
    item.Name = c.name;
    item.Description = c.description;
    item.Icon = level::widgets::BadgeSprite("StoreIcon " + c.name, c.iconColor);
    // ItemToUse is what the player pays and ItemToGive what is received: a price of 100 Coins for
    // 5 Gems puts the Coins in the first and the Gems in the second.
    item.ItemToUse = CurrencyData(price, c.price.amount);
    item.ItemToGive = CurrencyData(gives, c.gives.amount);
    items.push_back(std::move(item));
  }
  return items;
}

void BuildStore(GameObject& root) {
  auto* store = root.AddComponent<TBK_StoreManager>();
  GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("StoreCanvas", &root.transform());
  MakeCanvas(*canvas, kStoreSortingOrder);
  GameObject& panel = Stretched("StorePanel", canvas->transform());
  AddImage(panel, kDimColour);
  store->StorePanel = &panel;
  GameObject& window = Rect("StoreWindow", panel.transform(), kCentre, {0, 0}, {1040, 560});
  AddImage(window, kWindowColour);
  engine::Transform& w = window.transform();
  Label("StoreTitle", w, "STORE", {0.5f, 1.0f}, {0, -40}, {400, 50}, 34, Color::white());
  store->Coins = &Label("StoreCoins", w, "", {0.0f, 1.0f}, {150, -40}, {220, 40}, 26, Color{1, 0.85f, 0.3f, 1});
  store->Gems = &Label("StoreGems", w, "", {1.0f, 1.0f}, {-150, -40}, {220, 40}, 26, Color{0.35f, 0.85f, 0.95f, 1});
  Label("StoreCoinsCaption", w, "Coins", {0.0f, 1.0f}, {150, -75}, {220, 30}, 18, Color{0.7f, 0.7f, 0.75f, 1});
  Label("StoreGemsCaption", w, "Gems", {1.0f, 1.0f}, {-150, -75}, {220, 30}, 18, Color{0.7f, 0.7f, 0.75f, 1});
  // Four item buttons of 220 with three gaps of 20 take 940 of the 960 width.
  GameObject& container = Rect("StoreItems", w, kCentre, {0, 0}, {960, 200});
  auto* row = container.AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 20;
  // With both expansions off, the row does not spread spare space over the buttons; they stay
  // together in the middle.
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  store->VirtualButtonContainer = &container.transform();
  // Looked up when the store is built, not when it is registered, so the button's template must be
  // in place before the first store is instantiated.
  store->VirtualButtonPrefab = engine::Resources::LoadPrefab(kStoreButtonPath);
  store->VirtualItems = StoreItems();
  engine::Button& close = TextButton("CloseStoreButton", w, "Close", {0.5f, 0.0f}, {0, 55}, {220, 60});
  close.onClick.AddPersistentListener(store, &TBK_StoreManager::CloseStore);
}

}  // namespace

void RegisterMenuServices() {
  engine::Resources::RegisterPrefab(kAlertDialogPath, {"AlertDialog", BuildDialog});
  // The third member creates the root object itself. It is needed because the button sits in a
  // layout row and so must have a RectTransform of a set size from the start; the dialog and the
  // store put theirs on a child canvas instead.
  engine::Prefab button{"StoreItemButton", BuildStoreButton, [](std::string name, engine::Transform* parent) {
                          GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
                          RectOf(*go).Place(kCentre, {0, 0}, {220, 190});
                          return go;
                        }};
  engine::Resources::RegisterPrefab(kStoreButtonPath, std::move(button));
  engine::Resources::RegisterPrefab(kStoreManagerPath, {"TBK_StoreManager", BuildStore});
}

// Each call creates a new alert dialog, while the store is created only if no instance exists, so
// repeated menu visits do not pile up stores. A template that is not registered is passed over
// without a message here.
void AddMenuServices() {
  if (const engine::Prefab* prefab = engine::Resources::LoadPrefab(kAlertDialogPath)) engine::Instantiate(*prefab);
  if (!TBK_StoreManager::Instance())
    if (const engine::Prefab* prefab = engine::Resources::LoadPrefab(kStoreManagerPath)) engine::Instantiate(*prefab);
}

}  // namespace content::menus
