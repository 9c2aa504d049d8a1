#pragma once
// What the simulated ad networks put on screen: banner strips and one full-screen ad (interstitial,
// rewarded video with its countdown, app-open ad) with its close button. Plain UI widgets on a canvas
// of their own above the game, so the window draws them and headless runs hold the same state.
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "services/ads/AdTypes.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace services {

class SimulatedAdNetwork;
enum class FullScreenKind;
class SimulatedAdDriver;

class SimulatedAdScreen {
 public:
  static constexpr const char* kRootName = "SimulatedAds";
  static constexpr const char* kFullScreenName = "SimulatedFullScreenAd";
  static constexpr const char* kCloseButtonName = "AdCloseButton";
  static constexpr int kSortingOrder = 900;  // above the game's screens, below the scene fades

  explicit SimulatedAdScreen(SimulatedAdNetwork& network);
  ~SimulatedAdScreen();

  // Builds the canvas and its driver in the current world when they are not there (a new world, a
  // first use).
  void EnsureDriver(SimulatedAdNetwork* network);

  bool ShowFullScreen(FullScreenKind kind, const std::string& network, std::function<void()> onClosed,
                      std::function<void()> onReward);
  bool FullScreenShowing() const;
  // False when that network's banner was already on screen.
  bool ShowBanner(const std::string& network, AdPosition position, int width, int height);
  void HideBanner(const std::string& network);
  bool BannerShowing(const std::string& network) const;
  void Tick();

 private:
  void Build();
  void Close();

  SimulatedAdNetwork& network_;
  engine::Ref<engine::GameObject> root_;
  engine::Ref<engine::GameObject> fullScreen_;
  engine::Ref<engine::GameObject> closeButton_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::Text> closeLabel_;
  std::map<std::string, engine::Ref<engine::GameObject>> banners_;
  bool showing_ = false;
  bool rewardPending_ = false;
  double rewardAt_ = 0.0;
  std::function<void()> onClosed_;
  std::function<void()> onReward_;
};

}  // namespace services
