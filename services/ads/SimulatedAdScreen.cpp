/*
 * Draws the simulated ads as ordinary UI objects under one root, which also carries the component
 * that drives the network. Each frame the driver ticks the network, which delivers its answers and
 * then ticks this screen to advance a rewarded video's countdown. The flags and callbacks live
 * here, outside the world's objects, so EnsureDriver has to run before a show to rebuild the
 * objects and reset the flags when the root is gone. A full-screen ad ends through its close
 * button, which runs the stored close callback.
 */
#include "services/ads/SimulatedAdScreen.h"

#include <cmath>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace services {

// Runs the network once a frame, on the main thread.
class SimulatedAdDriver : public engine::Component {
 public:
  // Set by EnsureDriver once the canvas is built and cleared by the screen's destructor; while
  // null, updates and pauses do nothing.
  SimulatedAdNetwork* network = nullptr;
  void Update() override {
    if (network) network->Tick();
  }
  void OnApplicationPause(bool paused) override {
    if (network) network->ApplicationPaused(paused);
  }
};

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Valid only for objects created with a RectTransform, as Node and Build create them.
RectTransform& Rect(GameObject& obj) { return static_cast<RectTransform&>(obj.transform()); }

GameObject* Node(const std::string& name, GameObject& parent) {
  return GameObject::CreateWith<RectTransform>(name, &parent.transform());
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
                    Vector2 position, Vector2 box) {
  GameObject* obj = Node(name, parent);
  Rect(*obj).Place(anchor, position, box);
  auto* label = obj->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = engine::Color::white();
  label->alignment = engine::TextAnchor::MiddleCenter;
  // Keeps the text from taking presses meant for the button or panel it lies on.
  label->raycastTarget = false;
  return label;
}

const char* KindName(FullScreenKind kind) {
  switch (kind) {
    case FullScreenKind::Interstitial: return "interstitial";
    case FullScreenKind::Rewarded: return "rewarded video";
    case FullScreenKind::AppOpen: return "app open ad";
  }
  return "ad";
}

}  // namespace

SimulatedAdScreen::SimulatedAdScreen(SimulatedAdNetwork& network) : network_(network) {}

SimulatedAdScreen::~SimulatedAdScreen() {
  if (!root_) return;
  // The canvas goes at the end of the frame; its driver must not tick the network before then.
  if (auto* driver = root_->GetComponent<SimulatedAdDriver>()) driver->network = nullptr;
  // Destruction is deferred, which is why the driver was cut off first: it may still get an Update
  // in this frame.
  engine::Destroy(root_.get());
}

void SimulatedAdScreen::EnsureDriver(SimulatedAdNetwork* network) {
  // A living root means the driver and widgets are in place, so repeated calls cost nothing and
  // leave a running ad alone.
  if (root_) return;
  // With no world there is nowhere to build. The root stays empty, and the show methods then
  // return false.
  if (!engine::World::CurrentOrNull()) return;
  // A new world: whatever was on the old screen is gone with it.
  banners_.clear();
  // Without this reset, an ad lost with its world would leave the flag set, and every later
  // full-screen show would be refused.
  showing_ = false;
  rewardPending_ = false;
  Build();
  root_->GetComponent<SimulatedAdDriver>()->network = network;
}

void SimulatedAdScreen::Build() {
  GameObject* root = GameObject::CreateWith<RectTransform>(kRootName);
  // Keeps the ads and the driver through scene loads, so waiting answers still get their ticks.
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(0.5f);
  root->AddComponent<SimulatedAdDriver>();
  root_ = root;

  GameObject* panel = Node(kFullScreenName, *root);
  Rect(*panel).Stretch();
  panel->AddComponent<engine::Image>()->color = {0.05f, 0.06f, 0.1f, 0.97f};  // takes every press behind it
  title_ = Label(*panel, "AdTitle", "", 40, {0.5f, 0.5f}, {0, 120}, {1000, 60});
  Label(*panel, "AdBody", "Simulated advertisement", 26, {0.5f, 0.5f}, {0, 40}, {1000, 40});
  countdown_ = Label(*panel, "AdCountdown", "", 28, {0.5f, 0.5f}, {0, -40}, {1000, 40});
  GameObject* close = Node(kCloseButtonName, *panel);
  // The position is that of the button's centre, measured from the top right corner: 180 wide at
  // -110 leaves a gap of 20 on the right, and 64 high at -50 leaves 18 above.
  Rect(*close).Place({1, 1}, {-110, -50}, {180, 64});
  auto* closeImage = close->AddComponent<engine::Image>();
  closeImage->color = {0.85f, 0.85f, 0.9f, 1};
  auto* button = close->AddComponent<engine::Button>();
  button->targetGraphic = closeImage;
  button->onClick.AddListener([this] { Close(); });
  closeLabel_ = Label(*close, "Label", "Close", 24, {0.5f, 0.5f}, {0, 0}, {180, 64});
  closeLabel_->color = {0.1f, 0.1f, 0.15f, 1};
  closeButton_ = close;
  // Hidden, not rebuilt for each ad: ShowFullScreen only changes the texts and switches the panel
  // on.
  panel->SetActive(false);
  fullScreen_ = panel;
}

bool SimulatedAdScreen::ShowFullScreen(FullScreenKind kind, const std::string& network,
                                       std::function<void()> onClosed, std::function<void()> onReward) {
  // Refuses before touching any state, so the ad already up keeps its own callbacks. Also false
  // when no canvas could be built.
  if (showing_ || !fullScreen_) return false;
  showing_ = true;
  onClosed_ = std::move(onClosed);
  onReward_ = std::move(onReward);
  title_->text = "Test Ad: " + network + " " + KindName(kind);
  closeLabel_->text = kind == FullScreenKind::AppOpen ? "Continue to app" : "Close";
  // Only rewarded videos count down. For the other kinds the time set below is not used, and Tick
  // returns early.
  rewardPending_ = kind == FullScreenKind::Rewarded;
  rewardAt_ = engine::Time::realtimeSinceStartup() + network_.settings().rewardedSeconds;
  // Rounded up, so 4.2 seconds reads "5 s".
  countdown_->text = rewardPending_ ? "Reward in " + std::to_string(static_cast<int>(std::ceil(
                                                       network_.settings().rewardedSeconds))) + " s"
                                    : "";
  // A rewarded video cannot be closed before its countdown ends, so its reward always comes before
  // its close.
  closeButton_->SetActive(!rewardPending_);
  fullScreen_->SetActive(true);
  return true;
}

// The panel is tested too, so a flag left over from a world that is gone does not count as an ad
// on screen.
bool SimulatedAdScreen::FullScreenShowing() const { return showing_ && fullScreen_; }

void SimulatedAdScreen::Tick() {
  if (!showing_ || !rewardPending_ || !fullScreen_) return;
  const double left = rewardAt_ - engine::Time::realtimeSinceStartup();
  if (left > 0) {
    // Rounding up means 0.3 seconds left still reads "1 s"; zero is never displayed, as the reward
    // is granted instead.
    countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    return;
  }
  rewardPending_ = false;
  countdown_->text = "Reward granted";
  closeButton_->SetActive(true);
  // Taken out of the member before the call, so the reward runs at most once and the callback
  // finds the screen's state already settled.
  auto reward = std::move(onReward_);
  onReward_ = nullptr;
  if (reward) reward();
}

void SimulatedAdScreen::Close() {
  // Ignores a press when no ad is up, so one ad cannot be counted or reported as closed twice.
  if (!showing_) return;
  showing_ = false;
  rewardPending_ = false;
  if (fullScreen_) fullScreen_->SetActive(false);
  ++network_.adsClosed_;
  // The flags are cleared and the callback is moved out before it runs, so a close handler may
  // show the next ad at once. Clearing the members after the call would wipe the callbacks that
  // new ad had just stored.
  auto closed = std::move(onClosed_);
  onClosed_ = nullptr;
  onReward_ = nullptr;
  if (closed) closed();
}

bool SimulatedAdScreen::ShowBanner(const std::string& network, AdPosition position, int width, int height) {
  if (!root_) return false;
  // Creates an empty slot on a network's first banner. Later calls reuse the strip, so each
  // network has at most one.
  auto& slot = banners_[network];
  // A strip that was hidden counts as newly shown, and the caller adds it to the ads shown again.
  const bool wasShown = slot && slot->activeSelf();
  if (!slot) {
    GameObject* strip = Node("AdBanner (" + network + ")", *root_);
    auto* image = strip->AddComponent<engine::Image>();
    image->color = {0.95f, 0.8f, 0.2f, 0.95f};
    image->raycastTarget = false;  // a banner's tap opens nothing here, so it never hides the game's buttons
    auto* label = Label(*strip, "Label", "Test Ad: " + network + " banner", 20, {0.5f, 0.5f}, {0, 0},
                        {static_cast<float>(width), static_cast<float>(height)});
    label->color = {0.1f, 0.1f, 0.1f, 1};
    slot = strip;
  }
  const bool top = position == AdPosition::Top;
  // Sizes are scaled by 1.5, so a 320 by 50 banner covers 480 by 75 canvas units. Offsetting the
  // centre by half the height, 37.5 here, puts the strip flush with the top or bottom edge.
  const float w = static_cast<float>(width) * 1.5f, h = static_cast<float>(height) * 1.5f;
  Rect(*slot).Place({0.5f, top ? 1.0f : 0.0f}, {0, top ? -h * 0.5f : h * 0.5f}, {w, h});
  slot->SetActive(true);
  return !wasShown;
}

void SimulatedAdScreen::HideBanner(const std::string& network) {
  auto it = banners_.find(network);
  // Only switched off; the strip stays in the map for the next ShowBanner. A network that never
  // had a banner is ignored.
  if (it != banners_.end() && it->second) it->second->SetActive(false);
}

bool SimulatedAdScreen::BannerShowing(const std::string& network) const {
  // Uses find because operator[] would add an empty slot, which a const method cannot do.
  auto it = banners_.find(network);
  return it != banners_.end() && it->second && it->second->activeSelf();
}

}  // namespace services
