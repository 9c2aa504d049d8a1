/*
 * Delayed answers wait in a list until Tick, called once a frame by a driver component, finds them
 * due. Loads and shows draw their outcome from one seeded generator, so the same seed, settings
 * and order of calls give the same results. The screen is created on first use, and scheduling an
 * answer or showing an ad also makes sure that a driver exists to do the ticking.
 */
#include "services/ads/SimulatedAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "services/ads/SimulatedAdScreen.h"

namespace services {

// settings_ is declared before random_, so the seed is read from the member that has already been
// filled and not from the moved-from parameter.
SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed) {
  settings_.Clamp();
}

// Defined here because destroying the unique_ptr needs the complete SimulatedAdScreen type, which
// the header only declares.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

float SimulatedAdNetwork::Draw01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void SimulatedAdNetwork::Later(float delay, std::function<void()> fn) {
  Screen().EnsureDriver(this);
  // The frame limit holds even for a zero delay: an answer queued in frame 10 runs in frame 11 at
  // the earliest.
  pending_.push_back({engine::Time::realtimeSinceStartup() + static_cast<double>(delay), engine::Time::frameCount() + 1,
                      std::move(fn)});
}

void SimulatedAdNetwork::Load(const std::string& what, std::function<void()> filled,
                              std::function<void(const AdError&)> failed) {
  // Two draws per load, latency first, whatever the outcome. Adding, removing or swapping a draw
  // changes every later result for a given seed.
  const float latency = settings_.minLatency + (settings_.maxLatency - settings_.minLatency) * Draw01();
  const float roll = Draw01();
  // With a failure rate of 0.1 and a fill rate of 0.8, rolls below 0.1 are network errors, rolls
  // up to 0.1 + 0.9 * 0.2 = 0.28 are no fill, and the rest are filled. The fill rate thus applies
  // only to loads that did not fail.
  if (roll < settings_.failureRate) {
    Later(latency, [failed, what] { failed(AdError{2, "Network error while loading the " + what + "."}); });
  } else if (roll < settings_.failureRate + (1.0f - settings_.failureRate) * (1.0f - settings_.fillRate)) {
    Later(latency, [failed] { failed(AdError{3, "No fill."}); });
  } else {
    Later(latency, std::move(filled));
  }
}

bool SimulatedAdNetwork::DrawShowFailure() { return Draw01() < settings_.failureRate; }

SimulatedAdScreen& SimulatedAdNetwork::Screen() {
  if (!screen_) screen_ = std::make_unique<SimulatedAdScreen>(*this);
  return *screen_;
}

bool SimulatedAdNetwork::ShowFullScreen(FullScreenKind kind, const std::string& network,
                                        std::function<void()> onClosed, std::function<void()> onReward) {
  Screen().EnsureDriver(this);
  if (!Screen().ShowFullScreen(kind, network, std::move(onClosed), std::move(onReward))) return false;
  ++adsShown_;
  return true;
}

bool SimulatedAdNetwork::FullScreenShowing() const { return screen_ && screen_->FullScreenShowing(); }

void SimulatedAdNetwork::ShowBanner(const std::string& network, AdPosition position, int width, int height) {
  Screen().EnsureDriver(this);
  // A call that only moves or resizes a strip already on screen is not counted again.
  if (Screen().ShowBanner(network, position, width, height)) ++adsShown_;
}

void SimulatedAdNetwork::HideBanner(const std::string& network) {
  // Tests the pointer and does not call Screen(), so hiding never creates a screen.
  if (screen_) screen_->HideBanner(network);
}

bool SimulatedAdNetwork::BannerShowing(const std::string& network) const {
  return screen_ && screen_->BannerShowing(network);
}

// A visible banner does not count as activity.
bool SimulatedAdNetwork::idle() const { return pending_.empty() && !FullScreenShowing(); }

void SimulatedAdNetwork::Tick() {
  if (!pending_.empty()) {
    const double now = engine::Time::realtimeSinceStartup();
    const std::int64_t frame = engine::Time::frameCount();
    // Answers may schedule more answers: take the due ones out first.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
      // Both limits must have passed. Due answers run in the order they were queued, not in the
      // order of their due times.
      if (it->due <= now && it->notBeforeFrame <= frame) {
        due.push_back(std::move(it->fn));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& fn : due) fn();
  }
  // Comes after the answers, so a rewarded ad that one of them shows is already handled in this
  // frame.
  if (screen_) screen_->Tick();
}

void SimulatedAdNetwork::Shutdown() {
  // Moved out first: a callback's destructor may reach back into the network.
  std::vector<Pending> pending = std::move(pending_);
  std::vector<std::function<void(bool)>> listeners = std::move(pauseListeners_);
  // The old callbacks are released when the two locals go out of scope, after both members are
  // empty.
  pending_.clear();
  pauseListeners_.clear();
}

}  // namespace services
