/*
 * Creates the club's on-screen interface in code. RegisterTemplates stores three button templates
 * under resource paths, and Build makes the canvas with its touch controls, status row, action
 * buttons and panels, storing what has to change later in the CustomGameplayUI it returns. The
 * templates must be registered before Build runs, because the selection and maintenance panels
 * look them up by path while being built. Creation order matters too: later siblings lie above
 * earlier ones, both for drawing and for touches.
 */
#include "content/club/ClubHud.h"

#include "content/BannerRoom.h"
#include "club/camera/FixedTouchField.h"
#include "club/hud/CategorySelectButton.h"
#include "club/hud/CustomGameplayUI.h"
#include "club/hud/ItemSelectButton.h"
#include "club/hud/ItemSelectionUI.h"
#include "club/hud/MaintenanceSelectButton.h"
#include "content/club/UiKit.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ClubHud {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace UiKit;

const Color kPanelColor{0.08f, 0.09f, 0.13f, 0.92f};
// Shared by the controls that close, cancel, leave or remove something, and by the maintenance
// button.
const Color kDangerColor{0.75f, 0.18f, 0.16f, 0.95f};
const Color kGoColor{0.15f, 0.6f, 0.3f, 0.95f};

engine::Button* CloseButtonFor(GameObject& panel, const std::string& name) {
  engine::Button* close = MakeButton(&panel.transform(), name, "Close", {0.5f, 0}, {0, 40}, {160, 52}, kDangerColor);
  // The listener can outlive this call, so it keeps a Ref and tests it before use instead of
  // relying on the local reference.
  engine::Ref<GameObject> target = &panel;
  // Scene wiring: the close control of a panel that nothing else hides.
  close->onClick.AddPersistentListener([target] {
    if (target) target->SetActive(false);
  });
  return close;
}

void BuildCategoryButton(GameObject& root) {
  Place(root, kTopLeft, {0, 0}, {190, 48});
  auto* button = root.AddComponent<CategorySelectButton>();
  MakeButtonOn(root, "", {0.22f, 0.24f, 0.32f, 1});
  // MakeButtonOn supplies the child named Label, so it has to run before this lookup, which has no
  // null test.
  button->nameText = root.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

void BuildItemButton(GameObject& root) {
  // Heights within the 190 units, measured from the bottom: the price row takes 9 to 39, the name
  // row 43 to 73 and the icon 80 to 180. Moving or enlarging one means checking the others.
  Place(root, kTopLeft, {0, 0}, {170, 190});
  auto* item = root.AddComponent<ItemSelectButton>();
  MakeButtonOn(root, "", {0.2f, 0.22f, 0.3f, 1});
  // The button's own label would lie across the icon and rows added below, which replace it.
  // Immediate destruction means it is gone before they are added.
  engine::DestroyImmediate(&root.transform().Find("Label")->gameObject());
  engine::Image* icon = Panel(&root.transform(), "Icon", kTop, {0, -60}, {110, 100}, Color::white());
  // Lets a press on the icon reach the button behind it.
  icon->raycastTarget = false;
  item->image = icon;
  GameObject* name = Node("NameRow", &root.transform());
  Place(*name, {0.5f, 0}, {0, 58}, {160, 30});
  item->machineNameText = Label(&name->transform(), "Name", "", 16);
  GameObject* price = Node("PriceRow", &root.transform());
  Place(*price, {0.5f, 0}, {0, 24}, {160, 30});
  item->machinePriceText = Label(&price->transform(), "Price", "", 18, {1, 0.85f, 0.2f, 1});
}

void BuildMaintenanceButton(GameObject& root) {
  Place(root, kTopLeft, {0, 0}, {170, 170});
  auto* option = root.AddComponent<MaintenanceSelectButton>();
  MakeButtonOn(root, "", {0.2f, 0.22f, 0.3f, 1});
  engine::DestroyImmediate(&root.transform().Find("Label")->gameObject());
  GameObject* preview = Node("Preview", &root.transform());
  Place(*preview, kTop, {0, -60}, {120, 100});
  // A RawImage shows a texture directly, where an Image needs a sprite; the maintenance options
  // carry textures.
  auto* raw = preview->AddComponent<engine::RawImage>();
  raw->raycastTarget = false;
  option->image = raw;
  GameObject* price = Node("PriceRow", &root.transform());
  Place(*price, {0.5f, 0}, {0, 28}, {160, 34});
  option->priceText = Label(&price->transform(), "Price", "", 18, {1, 0.85f, 0.2f, 1});
}

void BuildJoystick(Transform* canvas) {
  // Low in the corner, clear of the selection panel above it.
  engine::Image* background = Panel(canvas, "Joystick", kBottomLeft, {140, 130}, {180, 180}, {1, 1, 1, 0.18f});
  engine::Image* handle = Panel(&background->transform(), "Handle", kCenter, {0, 0}, {76, 76}, {1, 1, 1, 0.45f});
  // The handle must not take the touch itself: the Joystick component sits on the background.
  handle->raycastTarget = false;
  auto* stick = background->gameObject().AddComponent<engine::Joystick>();
  stick->handle = handle->rectTransform();
}

void BuildNamePanel(Transform* canvas, CustomGameplayUI& ui) {
  engine::Image* panel = Panel(canvas, "ClubNameInputPanel", kCenter, {0, 40}, {560, 260}, kPanelColor);
  GameObject* title = Node("Title", &panel->transform());
  Place(*title, kTop, {0, -36}, {520, 48});
  Label(&title->transform(), "Text", "Name your club", 26);
  engine::Image* fieldBack =
      Panel(&panel->transform(), "ClubNameInputField", kCenter, {0, 10}, {460, 56}, {0.95f, 0.95f, 0.95f, 1});
  auto* field = fieldBack->gameObject().AddComponent<engine::InputField>();
  field->targetGraphic = fieldBack;
  field->SetCharacterLimit(32);
  field->textComponent = Label(&fieldBack->transform(), "Text", "", 22, {0.1f, 0.1f, 0.1f, 1});
  auto* hint = Label(&fieldBack->transform(), "Placeholder", "Club name", 22, {0.5f, 0.5f, 0.5f, 1});
  // Text and placeholder are separate labels over the same field, the hint in a paler grey than
  // typed text.
  field->placeholder = hint;
  ui.clubNameInputPanel = &panel->gameObject();
  ui.clubNameInputField = field;
  ui.saveClubNameButton =
      MakeButton(&panel->transform(), "SaveClubNameButton", "Buy", {0.5f, 0}, {0, 48}, {200, 56}, kGoColor);
}

void BuildSelectionPanel(Transform* canvas, CustomGameplayUI& ui) {
  // Between the top row and the joystick.
  engine::Image* panel = Panel(canvas, "ObjectSelectionPanel", kCenter, {0, 50}, {960, 380}, kPanelColor);
  ui.objectSelectionPanel = &panel->gameObject();
  auto* selection = panel->gameObject().AddComponent<ItemSelectionUI>();

  GameObject* categories = Node("CategoryContent", &panel->transform());
  if (auto* rect = RectOf(*categories)) rect->SetAnchors({0, 1}, {1, 1});
  // With the anchors stretched along the panel's top edge, the size is relative to the panel's
  // width: -40 leaves 20 units free on either side, so the row is 920 wide in the 960 panel. The
  // top pivot puts its upper edge 14 units below the panel's.
  if (auto* rect = RectOf(*categories)) {
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, -14});
    rect->SetSizeDelta({-40, 52});
  }
  auto* row = categories->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 12;
  row->childForceExpandWidth = false;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  selection->categoryContentTransform = &categories->transform();

  GameObject* items = Node("ItemContent", &panel->transform());
  Place(*items, kCenter, {0, 0}, {920, 210});
  auto* grid = items->AddComponent<engine::GridLayoutGroup>();
  // Matches the size BuildItemButton gives its root, so change both together. Five cells fit
  // across the 920 units, as 5 * 170 + 4 * 12 is 898; a sixth would need 1080.
  grid->cellSize = {170, 190};
  grid->spacing = {12, 12};
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  selection->itemContentTransform = &items->transform();

  // An unregistered path yields null and leaves the prefab member as it was, without a message
  // from here.
  if (const auto* p = engine::Resources::LoadPrefab(kCategoryButtonPath)) selection->categoryButtonPrefab = *p;
  if (const auto* p = engine::Resources::LoadPrefab(kItemButtonPath)) selection->itemSelectButtonPrefab = *p;
  // Gets no listener here, unlike the buttons from CloseButtonFor; it is handed over through ui
  // instead.
  ui.cancelSelectionButton =
      MakeButton(&panel->transform(), "CancelSelectionButton", "Cancel", {0.5f, 0}, {0, 40}, {180, 52}, kDangerColor);
}

void BuildMaintenancePanel(Transform* canvas, CustomGameplayUI& ui) {
  engine::Image* panel = Panel(canvas, "MaintenanceSelectPanel", kCenter, {0, 0}, {760, 360}, kPanelColor);
  GameObject* title = Node("Title", &panel->transform());
  Place(*title, kTop, {0, -32}, {700, 44});
  Label(&title->transform(), "Text", "Club maintenance", 26);
  GameObject* content = Node("MaintenanceContent", &panel->transform());
  Place(*content, kCenter, {0, 10}, {720, 180});
  auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 16;
  // Keeps the options at their own width instead of spreading them over the row. Three take 3 *
  // 170 + 2 * 16 = 542 of the 720 units; a fourth would bring that to 728.
  row->childForceExpandWidth = false;
  row->childAlignment = engine::TextAnchor::MiddleCenter;
  ui.maintenanceSelectPanel = &panel->gameObject();
  ui.maintenanceContentTransform = &content->transform();
  if (const auto* p = engine::Resources::LoadPrefab(kMaintenanceButtonPath)) ui.maintenanceButtonPrefab = *p;
  CloseButtonFor(panel->gameObject(), "CloseMaintenanceButton");
  // Starts hidden; the other three panel builders leave their panels active.
  panel->gameObject().SetActive(false);
}

void BuildNotEnoughMoneyPanel(Transform* canvas, CustomGameplayUI& ui) {
  engine::Image* panel =
      Panel(canvas, "NotEnoughMoneyPanel", kCenter, {0, 0}, {480, 220}, {0.25f, 0.06f, 0.06f, 0.95f});
  GameObject* text = Node("Message", &panel->transform());
  Place(*text, kCenter, {0, 30}, {440, 80});
  Label(&text->transform(), "Text", "Not enough coins!", 28);
  CloseButtonFor(panel->gameObject(), "CloseNotEnoughMoneyButton");
  ui.notEnoughMoneyPanel = &panel->gameObject();
}

}  // namespace

void RegisterTemplates() {
  auto rectRoot = [](std::string name, std::function<void(GameObject&)> build) {
    engine::Prefab prefab;
    prefab.name = std::move(name);
    prefab.build = std::move(build);
    // The build functions begin by calling Place on the root, so it has to come from Node, like
    // the rest of the interface's elements.
    prefab.createRoot = [](std::string rootName, engine::Transform* parent) { return Node(rootName, parent); };
    return prefab;
  };
  engine::Resources::RegisterPrefab(kCategoryButtonPath, rectRoot("CategorySelectButton", BuildCategoryButton));
  engine::Resources::RegisterPrefab(kItemButtonPath, rectRoot("ItemSelectButton", BuildItemButton));
  engine::Resources::RegisterPrefab(kMaintenanceButtonPath,
                                    rectRoot("MaintenanceSelectButton", BuildMaintenanceButton));
}

// The returned component belongs to the HUD root and lives as long as that object, so the caller
// must not delete it. The action buttons are created without listeners and passed on through its
// fields.
CustomGameplayUI* Build(const ClubConfig& config) {
  GameObject* root = Node("HUD", nullptr);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(config.hud.referenceResolution);
  // Halfway between matching width and matching height, so both count equally when the screen's
  // shape differs from the reference.
  scaler->SetMatchWidthOrHeight(0.5f);
  Transform* c = &root->transform();
  auto* ui = root->AddComponent<CustomGameplayUI>();
  ui->notificationAnimationDuration = config.hud.notificationAnimationDuration;

  // Drawn first, so that every button lies above it: dragging over the right of the screen turns the camera.
  engine::Image* touch = Panel(c, "TouchField", kCenter, {0, 0}, {100, 100}, {0, 0, 0, 0});
  // Covers the right 65 percent at full height: on a canvas 1280 wide, from 448 to 1280. The zero
  // size and position below replace Panel's 100 by 100, which would otherwise be added to the
  // anchored area. Zero alpha hides the field without removing it.
  touch->rectTransform()->SetAnchors({0.35f, 0}, {1, 1});
  touch->rectTransform()->SetSizeDelta({0, 0});
  touch->rectTransform()->SetAnchoredPosition({0, 0});
  touch->gameObject().AddComponent<FixedTouchField>();
  BuildJoystick(c);

  // The top row: coins at the left (with room to pulse), the shift clock left of centre (the
  // level's clock sits right of it), the club's life bar at the right beside the player's badge.
  engine::Image* coins = Panel(c, "CoinsPanel", kTopLeft, {150, -46}, {220, 58}, kPanelColor);
  // Centred 150 from the left edge and 220 wide, the panel keeps 40 units free for its pulse.
  ui->coinsPanel = &coins->gameObject();
  ui->coinsText = Label(&coins->transform(), "CoinsText", "00", 28, {1, 0.85f, 0.2f, 1});

  // Spans 180 to 10 units left of centre, so the right half stays free for the level's clock.
  engine::Image* timer = Panel(c, "TimerPanel", kTop, {-95, -36}, {170, 46}, kPanelColor);
  ui->timerText = Label(&timer->transform(), "TimerText", config.hud.timerInitialText, 26);
  // A banner on the top edge would cover the clocks: the centre of the top row moves below it.
  FollowBanner(timer->gameObject(), {-95, -36 - kBannerRoomHeight});

  engine::Image* lifeBack = Panel(c, "ClubLifeBar", kTopRight, {-225, -32}, {250, 26}, {0.1f, 0.1f, 0.1f, 0.8f});
  // Three units smaller than the backing on each side, which leaves a dark border around the fill.
  engine::Image* lifeFill =
      Panel(&lifeBack->transform(), "ClubLifeBarFiller", kCenter, {0, 0}, {244, 20}, {0.3f, 0.85f, 0.35f, 1});
  // A filled image shortens by its fill amount, so the bar changes without being resized.
  lifeFill->type = engine::Image::Type::Filled;
  lifeFill->fillMethod = engine::Image::FillMethod::Horizontal;
  lifeFill->SetFillAmount(config.hud.clubLifeInitialFill);
  lifeFill->raycastTarget = false;
  ui->clubLifeBarFillerImage = lifeFill;

  // A slot below the top row and the level's objective line, which clips the panel resting above
  // it: the notice slides out of the slot's top edge and covers nothing else on its way.
  GameObject* slot = Node("NotificationSlot", c);
  Place(*slot, kTop, {0, -162}, {640, 80});
  FollowBanner(*slot, {0, -162 - kBannerRoomHeight});
  slot->AddComponent<engine::RectMask2D>();
  // The centre rests 40 units above the slot's top edge and the panel is 58 tall, so its lower
  // edge is 11 units outside the mask and nothing shows. At y -29 its top meets the slot's edge
  // and the whole notice is visible within the 80 units.
  engine::Image* note = Panel(&slot->transform(), "NotificationPanel", kTop, {0, 40}, {640, 58}, kPanelColor);
  note->raycastTarget = false;
  ui->notificationPanelRect = note->rectTransform();
  ui->notificationText = Label(&note->transform(), "NotificationText", "", 24);

  // Bottom right, two columns of actions that may be offered together, and the preview's
  // rotation beside them; the pause and settings buttons keep the top-right corner. Only the outer
  // column starts on the bottom row: the inner one and the rotation would reach into the banner's
  // strip on a narrow screen, so they start one row up.
  const Vector2 wide{170, 60};
  const Vector2 small{90, 60};
  // Centres measured from the right edge. At 170 wide, the outer column spans -190 to -20 and the
  // inner one -375 to -205, a gap of 15.
  const float columnA = -105, columnB = -290;
  // Centre height of a row: 50, 126, 202 and so on. Buttons 60 tall leave 16 units between rows.
  auto row = [](int i) { return 50.0f + 76.0f * static_cast<float>(i); };
  // Lower edge of row 1: centre 126 less half the 60 height gives 96. The numbers repeat those in
  // row and wide, so they must change together.
  static_assert(50.0f + 76.0f - 30.0f > kBannerRoomHeight, "the second row clears the banner");
  ui->placeObjectButton = MakeButton(c, "PlaceObjectButton", "Place", kBottomRight, {columnA, row(0)}, wide, kGoColor);
  ui->exitObjectPlacementModeButton =
      MakeButton(c, "ExitObjectPlacementModeButton", "Done", kBottomRight, {columnA, row(1)}, wide, kDangerColor);
  ui->objectPlacementModeButton =
      MakeButton(c, "ObjectPlacementModeButton", "Furnish", kBottomRight, {columnA, row(2)}, wide);
  ui->clubOpenCloseButton = MakeButton(c, "ClubOpenCloseButton", "Open / Close", kBottomRight, {columnA, row(3)}, wide);
  ui->purchaseClubButton =
      MakeButton(c, "PurchaseClubButton", "Buy club", kBottomRight, {columnA, row(4)}, wide, kGoColor);
  ui->removeObjectButton =
      MakeButton(c, "RemoveObjectButton", "Remove", kBottomRight, {columnB, row(1)}, wide, kDangerColor);
  ui->repairObjectButton = MakeButton(c, "RepairObjectButton", "Repair", kBottomRight, {columnB, row(2)}, wide);
  ui->receiveRentButton =
      MakeButton(c, "ReceiveRentButton", "Collect rent", kBottomRight, {columnB, row(3)}, wide, kGoColor);
  ui->clubMaintenanceButton =
      MakeButton(c, "ClubMaintenanceButton", "Maintenance", kBottomRight, {columnB, row(4)}, wide, kDangerColor);
  // The rotation pair ends at -380, five units short of the inner column, with 15 units between
  // the two buttons.
  ui->antiClockwiseRotationButton =
      MakeButton(c, "AntiClockwiseRotationButton", "<", kBottomRight, {-530, row(1)}, small);
  ui->clockwiseRotationButton = MakeButton(c, "ClockwiseRotationButton", ">", kBottomRight, {-425, row(1)}, small);

  // Shown only by their features: rotation while a machine preview is shown, maintenance when the
  // building needs it.
  ui->antiClockwiseRotationButton->gameObject().SetActive(false);
  ui->clockwiseRotationButton->gameObject().SetActive(false);
  ui->clubMaintenanceButton->gameObject().SetActive(false);

  // Built after the action buttons so that an open panel covers them; the money notice comes last
  // and lies above the other panels.
  BuildSelectionPanel(c, *ui);
  BuildMaintenancePanel(c, *ui);
  BuildNamePanel(c, *ui);
  BuildNotEnoughMoneyPanel(c, *ui);
  return ui;
}

}  // namespace content::ClubHud
