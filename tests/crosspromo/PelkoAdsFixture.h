#pragma once
// A house-ad system started against a scripted product server, in a fresh world and data folder.
// Sample: project 5 (icon, three interstitial images, two videos, one interstitial video) and
// project 9 (icon, one interstitial image, one video), both with messages.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoURLs.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "kit/shared/SharedUtils.h"
#include "tests/crosspromo/ScriptedTransport.h"
#include "tests/support/TempDataDir.h"

namespace gc_test {

using PelkoLabs::PelkoAds::AdTypes;
using PelkoLabs::PelkoAds::PelkoAds;
using PelkoLabs::Shared::SharedUtils;

class PelkoAdsTest : public ::testing::Test {
 protected:
  using FormFieldsT = PelkoLabs::PelkoAds::FormFields;
  static constexpr const char* kServer = "https://products.test/";
  static constexpr const char* kCdn = "https://cdn.test/";

  static inline const std::set<AdTypes> kAllFormats = {
      AdTypes::ICON,  AdTypes::BANNER, AdTypes::INTERSTITIAL, AdTypes::INTERSTITIALVIDEO,
      AdTypes::VIDEO, AdTypes::NATIVE, AdTypes::NATIVEVIDEO};

  // The world brings a fresh context: shared values, creative base and events start anew.
  void SetUp() override {
    PelkoLabs::Shared::ProductServer::Addresses().ProductServerURL = kServer;
    SharedUtils::EnableLogs = true;
    SharedUtils::ProjectID = 42;
    SharedUtils::Signature = "s1g";
    engine::Random::InitState(7);
  }

  void TearDown() override { PelkoLabs::Shared::ProductServer::ResetAddresses(); }

  static std::string ProjectsLine(const std::string& ids) { return "{\"Data\":[" + ids + "]}"; }

  // The three start-up replies: the CDN as the creative base, the two lines of the project list and
  // the creative list's records.
  void ServeReplies(const std::string& projectsLine, const std::string& promoLine, const std::string& creatives) {
    using PelkoLabs::Shared::ProductServer;
    server->replies[ProductServer::kFetchBaseURLs] = ScriptedTransport::Ok(kCdn);
    server->replies[ProductServer::kFetchCrossPromoProjects] = ScriptedTransport::Ok(projectsLine + "\n" + promoLine);
    server->replies[ProductServer::kFetchCrossPromoAdUrls] = ScriptedTransport::Ok("{\"Data\":[" + creatives + "]}");
  }

  // The sample's replies and every creative file of it, under the CDN base.
  void ServeSample() {
    std::string list;
    for (const auto& [project, type, link] : kSampleFiles) {
      if (!list.empty()) list += ",";
      list += "{\"Name\":\"Game " + std::to_string(project) + "\",\"Project\":" + std::to_string(project) +
              ",\"AdType\":" + std::to_string(type) + ",\"FileLink\":\"" + link +
              "\",\"DownloadLink\":\"store://" + std::to_string(project) + "\"}";
      ServeFile(link);
    }
    ServeReplies(ProjectsLine("{\"Id\":5},{\"Id\":9}"),
                 "{\"Data\":[{\"Project\":5,\"PromoMessage\":\"Five!\"},{\"Project\":9,\"PromoMessage\":\"Nine!\"}]}", list);
  }

  void ServeFile(const std::string& link, const std::string& base = kCdn) {
    server->files[base + std::string("pelkoads/ads/") + link] = ScriptedTransport::Ok("bytes of " + link);
  }
  std::string Address(const std::string& link) const { return std::string(kCdn) + "pelkoads/ads/" + link; }

  PelkoAds* Start() {
    auto* go = engine::GameObject::Create("Vantor");
    ads = go->AddComponent<PelkoAds>();
    ads->Setup({server, [this](AdTypes t) { return enabled.count(t) > 0; },
                [this] { return now ? *now : std::chrono::system_clock::now(); }});
    initialized = failed = 0;
    PelkoAds::OnAdsInitialized->Add([this] { ++initialized; });
    PelkoAds::OnAdsInitializeFailed->Add([this] { ++failed; });
    ads->Initialize();
    return ads;
  }

  // Starts and lets the downloads run.
  PelkoAds* StartAndSettle() {
    Start();
    world.RunFor(1.0);
    return ads;
  }

  bool AnyReady() const {
    for (AdTypes t : kAllFormats)
      if (ads->IsAdReady(t)) return true;
    return false;
  }

  static inline const std::tuple<int, int, std::string> kSampleFiles[] = {
      {5, 1, "5/icon.png"}, {5, 2, "5/i1.png"}, {5, 2, "5/i2.jpg"},    {5, 2, "5/i3.png"}, {5, 4, "5/v1.mp4"},
      {5, 4, "5/v2.mp4"},   {5, 7, "5/iv.mp4"}, {9, 1, "9/icon.png"}, {9, 2, "9/i1.png"}, {9, 4, "9/v1.mp4"},
  };

  engine::World world;
  gc_test_support::TempDataDir data;
  engine::LogCapture log;
  std::shared_ptr<ScriptedTransport> server = std::make_shared<ScriptedTransport>();
  std::set<AdTypes> enabled = kAllFormats;
  std::optional<std::chrono::system_clock::time_point> now;
  PelkoAds* ads = nullptr;
  int initialized = 0;
  int failed = 0;
};

}  // namespace gc_test
