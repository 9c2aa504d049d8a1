#pragma once
// A fresh session for the screen tests: the authored content registered, a new game manager, an
// empty save record in a temporary data folder, and helpers to read what the audio backend was
// asked to play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/screens/SoundAndSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "kit/GameManager.h"
#include "kit/SaveData.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/SharedUtils.h"
#include "screens/TBK_GameSettings.h"
#include "screens/TBK_SFXController.h"
#include "tests/support/RecordingAudioBackend.h"
#include "tests/support/ads/QuietAdServices.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace gc_screens_test {

using PelkoLabs::Tobok::Controllers::GameManager;
using PelkoLabs::Tobok::Controllers::TBK_GameSettings;
using PelkoLabs::Tobok::Controllers::TBK_SFXController;
using PelkoLabs::Tobok::Generic::SaveData;

class ScreensTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterAll();
    SaveData::Instance = std::make_shared<SaveData>();
  }

  // The sound controller and settings panel from their templates, as a scene creates them.
  TBK_SFXController& Sound() {
    content::screens::AddSoundAndSettings();
    return *TBK_SFXController::Instance;
  }
  TBK_GameSettings& Settings() {
    content::screens::AddSoundAndSettings();
    return *TBK_GameSettings::Instance;
  }
  engine::AudioSource& Music() { return *Sound().BGAudioSource; }
  engine::AudioSource& Effects() { return *Sound().SFXAudioSource; }

  std::vector<gc_test::RecordingAudioBackend::Call>& AudioCalls() { return recorder.calls; }
  int PlayCount(const std::string& clip) {
    int n = 0;
    for (const auto& c : AudioCalls())
      if (c.kind == gc_test::RecordingAudioBackend::Kind::Play && c.clip == clip) ++n;
    return n;
  }
  static std::string ClipName(const engine::AudioSource& source) { return source.clip ? source.clip->name : ""; }

  gc_test_support::TempDataDir dataDir;
  gc_test::RecordingAudioBackend& recorder = gc_test::RecordingAudioBackend::Install(world);
  // These tests are about the screens: no ad and no consent dialogue covers them.
  gc_test_support::QuietAdServices quietAds;
};

}  // namespace gc_screens_test
