#pragma once
// For tests about something else than ads: ad networks that never answer and a consent question
// already answered, so that no ad and no consent dialogue covers their screens. Make it after the
// test's data folder (it writes the consent preference there).
#include <memory>

#include "engine/storage/PlayerPrefs.h"
#include "services/ads/AdServices.h"
#include "services/ads/ScriptedAdMobService.h"
#include "services/ads/ScriptedMediationService.h"

namespace gc_test_support {

struct QuietAdServices {
  QuietAdServices() {
    engine::PlayerPrefs::SetInt("ConsentGiven", 1);
    auto mediation = std::make_shared<services::ScriptedMediationService>();
    mediation->init = services::LoadAnswer::Never;
    auto admob = std::make_shared<services::ScriptedAdMobService>();
    admob->init = services::LoadAnswer::Never;
    services::AdServices::Install(mediation, admob);
  }
  ~QuietAdServices() { services::AdServices::Reset(); }
  QuietAdServices(const QuietAdServices&) = delete;
  QuietAdServices& operator=(const QuietAdServices&) = delete;
};

}  // namespace gc_test_support
