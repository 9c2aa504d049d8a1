#pragma once
// The mediation facade on its run-wide object, against the scripted ad-service doubles, on a virtual
// clock, with a fresh data folder and the mediation log captured. Outside addresses point at a closed
// local port, so every HTTP request fails at once unless a test starts a server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/VT_AdMob.h"
#include "mediation/Vantor.h"
#include "services/ads/AdServices.h"
#include "services/ads/ScriptedAdMobService.h"
#include "services/ads/ScriptedMediationService.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace gc_mediation_test {

using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Vantor::Vantor;
using PelkoLabs::Vantor::VTSettings;
using PelkoLabs::Vantor::VT_AdMob;
using services::LoadAnswer;
using services::ShowAnswer;

class MediationTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    SharedUtils::EnableLogs = true;
    PelkoLabs::Shared::ProductServer::PointAllAt("http://127.0.0.1:1");
    VTSettings::SetAdvertisementsEnabledSource([this] { return adsEnabled; });
    services::AdServices::Install(mediation, admob);
  }
  void TearDown() override { services::AdServices::Reset(); }

  template <class V = Vantor>
  V& MakeVantor() {
    V* made = engine::GameObject::Create("Vantor")->AddComponent<V>();
    vantor = made;
    return *made;
  }
  // Runs frames and delivers the doubles' answers between them, until `pred` holds (checked
  // before each delivery, so a test sees the state a call left before its answer).
  bool PumpUntil(const std::function<bool()>& pred, double seconds = 5.0) {
    return world.RunUntil(
        [&] {
          if (pred()) return true;
          mediation->Flush();
          admob->Flush();
          return false;
        },
        seconds);
  }
  void Pump(int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      mediation->Flush();
      admob->Flush();
      world.Step();
    }
  }
  // The facade started as after a settled consent, with both services initialised.
  template <class V = Vantor>
  V& Started() {
    V& made = MakeVantor<V>();
    vantor->StartMediation();
    EXPECT_TRUE(PumpUntil([&] { return vantor->IsInitialized && vantor->AdMob() && admob->Count("LoadNativeAd") > 0; }));
    Pump();
    return made;
  }
  // The calls made since `from`.
  static std::vector<std::string> Since(const std::vector<std::string>& calls, std::size_t from) {
    return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(from, calls.size())), calls.end()};
  }

  gc_test_support::TempDataDir dataDir;
  engine::LogCapture log;
  bool adsEnabled = true;
  std::shared_ptr<services::ScriptedMediationService> mediation = std::make_shared<services::ScriptedMediationService>();
  std::shared_ptr<services::ScriptedAdMobService> admob = std::make_shared<services::ScriptedAdMobService>();
  Vantor* vantor = nullptr;
};

}  // namespace gc_mediation_test
