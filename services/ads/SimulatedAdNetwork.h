#pragma once
// The shared core of the simulated ad services: a seeded random source for fills, failures and
// latencies, answers that arrive on a later frame on the main thread, and the screen that shows what
// a player would see. Both simulated services of a run share one network, so only one full-screen
// ad is up at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/ads/AdTypes.h"
#include "services/ads/SimulatedAdSettings.h"

namespace services {

class SimulatedAdScreen;

enum class FullScreenKind { Interstitial, Rewarded, AppOpen };

class SimulatedAdNetwork {
 public:
  explicit SimulatedAdNetwork(SimulatedAdSettings settings = {});
  ~SimulatedAdNetwork();

  const SimulatedAdSettings& settings() const { return settings_; }

  // Runs `fn` after `delay` seconds of real time, never before the next frame.
  void Later(float delay, std::function<void()> fn);
  // Draws a load's outcome and latency: `filled` or `failed` runs later.
  void Load(const std::string& what, std::function<void()> filled, std::function<void(const AdError&)> failed);
  // True when a show should fail now (drawn from the failure rate).
  bool DrawShowFailure();

  // What the player sees. A full-screen ad takes the screen until its close button is pressed;
  // `onReward` (rewarded videos) runs when the video has played to its end. False when another
  // full-screen ad is up.
  bool ShowFullScreen(FullScreenKind kind, const std::string& network, std::function<void()> onClosed,
                      std::function<void()> onReward = {});
  bool FullScreenShowing() const;
  // Banner strips, one per network.
  void ShowBanner(const std::string& network, AdPosition position, int width, int height);
  void HideBanner(const std::string& network);
  bool BannerShowing(const std::string& network) const;

  // Network ads put on screen (banners, interstitials, rewarded videos, app-open ads) and full-screen
  // ads closed, in this run.
  int adsShown() const { return adsShown_; }
  int adsClosed() const { return adsClosed_; }

  // The application going to the background (true) or coming back (false), as the engine reports it.
  void AddPauseListener(std::function<void(bool paused)> listener) { pauseListeners_.push_back(std::move(listener)); }
  void ApplicationPaused(bool paused) {
    for (auto& l : pauseListeners_) l(paused);
  }

  // One frame: the answers that are due, the rewarded video's countdown. Called by the driver.
  void Tick();
  // Drops every waiting answer and listener. Their callbacks hold the network (and what asked),
  // so without this a network that still had work pending would keep itself alive for good.
  void Shutdown();
  // Nothing waits and nothing is on screen.
  bool idle() const;

 private:
  struct Pending {
    double due;
    std::int64_t notBeforeFrame;
    std::function<void()> fn;
  };
  SimulatedAdScreen& Screen();
  float Draw01();

  SimulatedAdSettings settings_;
  std::mt19937_64 random_;
  std::vector<Pending> pending_;
  std::unique_ptr<SimulatedAdScreen> screen_;
  std::vector<std::function<void(bool)>> pauseListeners_;
  int adsShown_ = 0;
  int adsClosed_ = 0;
  friend class SimulatedAdScreen;
};

}  // namespace services
