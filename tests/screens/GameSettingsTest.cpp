// The settings panel: the controls apply at once, saving stores them, discarding restores them,
// closing always resumes the game; one panel per process.
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/rendering/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "kit/TBK_SaveSystem.h"
#include "tests/screens/ScreensFixture.h"

using namespace engine;
using PelkoLabs::Tobok::Generic::TBK_SaveSystem;

namespace gc_screens_test {
namespace {

class GameSettingsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    SaveData::Instance->MusicVolume = 0.7f;
    SaveData::Instance->SFXVolume = 0.8f;
    SaveData::Instance->GraphicsQuality = 1;
    settings = &Settings();
    settings->LoadStoredValues();
  }
  float Mixer(const char* parameter) {
    float v = -1;
    EXPECT_TRUE(Sound().SoundMixer->GetFloat(parameter, v));
    return v;
  }
  std::vector<std::string> OptionTexts() const {
    std::vector<std::string> texts;
    for (const auto& option : settings->GraphicsDropdown->options()) texts.push_back(option.text);
    return texts;
  }
  Button& PanelButton(const char* name) {
    GameObject* go = GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    return *go->GetComponent<Button>();
  }
  nlohmann::json SavedFile() {
    std::ifstream in(TBK_SaveSystem::GetSavePath());
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
  }
  // Whoever opened the panel and wants to hear that it closed.
  struct Opener {
    int closed = 0;
    void OnClosed() { ++closed; }
  };

  TBK_GameSettings* settings = nullptr;
};

TEST_F(GameSettingsTest, StoredValuesReachTheControlsTheMixerAndTheEngine) {
  EXPECT_FLOAT_EQ(settings->MusicSlider->value(), 0.7f);
  EXPECT_FLOAT_EQ(settings->SFXSlider->value(), 0.8f);
  EXPECT_EQ(settings->GraphicsDropdown->value(), 1);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.7f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.8f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(OptionTexts(), QualitySettings::names());
}

// One list of quality levels: every level the renderer has can be chosen, and the save record's
// default is the renderer's default ("Medium").
TEST_F(GameSettingsTest, TheDropDownOffersEveryQualityLevelOfTheRenderer) {
  EXPECT_EQ(OptionTexts(), (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
  for (int level = 0; level < 6; ++level) {
    settings->GraphicsDropdown->SetValue(level);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
  }
  EXPECT_EQ(QualitySettings::names()[static_cast<std::size_t>(SaveData{}.GraphicsQuality)], "Medium");
}

// Volumes from the save file reach the sliders and the mixer within the sliders' range.
TEST_F(GameSettingsTest, StoredVolumesAreKeptWithinTheSlidersRange) {
  struct Case {
    float stored;
    float applied;
  };
  for (const Case c : {Case{0.4f, 0.4f}, Case{5.0f, 1.0f}, Case{-2.0f, 0.0f},
                       Case{std::numeric_limits<float>::quiet_NaN(), 1.0f},
                       Case{std::numeric_limits<float>::infinity(), 1.0f}}) {
    SCOPED_TRACE(c.stored);
    SaveData::Instance->MusicVolume = c.stored;
    SaveData::Instance->SFXVolume = c.stored;
    settings->LoadStoredValues();
    EXPECT_FLOAT_EQ(settings->MusicSlider->value(), c.applied);
    EXPECT_FLOAT_EQ(settings->SFXSlider->value(), c.applied);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), c.applied);
    EXPECT_FLOAT_EQ(Mixer("SFXVolume"), c.applied);
    Sound().LoadDefaultVolumes();  // the splash screen's start-up path
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), c.applied);
  }
}

TEST_F(GameSettingsTest, SlidersChangeTheMixerAtOnceAndSaveWritesTheRecordAndTheFile) {
  settings->OpenSettings(false);
  settings->MusicSlider->SetValue(0.2f);
  settings->SFXSlider->SetValue(0.4f);
  settings->GraphicsDropdown->SetValue(0);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.2f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.4f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.7f) << "moving a control does not store it";

  PanelButton("SaveButton").Press();
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.2f);
  EXPECT_FLOAT_EQ(SaveData::Instance->SFXVolume, 0.4f);
  EXPECT_EQ(SaveData::Instance->GraphicsQuality, 0);
  const nlohmann::json file = SavedFile();
  EXPECT_FLOAT_EQ(file["MusicVolume"].get<float>(), 0.2f);
  EXPECT_FLOAT_EQ(file["SFXVolume"].get<float>(), 0.4f);
  EXPECT_EQ(file["GraphicsQuality"].get<int>(), 0);
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());

  // The settings are outside the file's digest: reading it back keeps them and all progress.
  SaveData::Instance->Coins = 123;
  SaveData::Instance = std::make_shared<SaveData>();
  LogCapture log;
  TBK_SaveSystem::LoadProgress();
  EXPECT_FALSE(log.Contains(TBK_SaveSystem::kResetWarning));
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.2f);
  EXPECT_EQ(SaveData::Instance->GraphicsQuality, 0);
}

TEST_F(GameSettingsTest, DiscardBringsBackTheStoredValues) {
  settings->OpenSettings(false);
  settings->MusicSlider->SetValue(0.0f);
  settings->GraphicsDropdown->SetValue(2);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.0f);

  PanelButton("DiscardButton").Press();
  EXPECT_FLOAT_EQ(settings->MusicSlider->value(), 0.7f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.7f);
  EXPECT_EQ(settings->GraphicsDropdown->value(), 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());
  EXPECT_FALSE(std::filesystem::exists(TBK_SaveSystem::GetSavePath())) << "discarding saves nothing";
}

struct CloseCase {
  bool stopTime;
  bool save;
};

class SettingsClose : public GameSettingsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingsClose, RestoresTheDefaultTimeScaleAndTellsTheOpenerOnce) {
  const CloseCase& c = GetParam();
  Opener opener;
  TBK_GameSettings::OnGameSettingsClosed.get().Add(&opener, &Opener::OnClosed);
  Time::SetTimeScale(0.5f);  // whatever the opener had set
  settings->OpenSettings(c.stopTime);
  EXPECT_TRUE(settings->SettingsPanel->activeInHierarchy());
  EXPECT_FLOAT_EQ(Time::timeScale(), c.stopTime ? 0.01f : 0.5f);
  EXPECT_EQ(ClipName(Effects()), "ButtonPress");
  const int clicks = PlayCount("ButtonPress");

  c.save ? settings->SaveSettings() : settings->DiscardSettings();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(opener.closed, 1);
  EXPECT_EQ(PlayCount("ButtonPress"), clicks + 1) << "closing plays the button sound";
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());

  TBK_GameSettings::OnGameSettingsClosed.get().Remove(&opener, &Opener::OnClosed);
  settings->OpenSettings(false);
  settings->CloseSettings();
  EXPECT_EQ(opener.closed, 1) << "a removed handler is not called";
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsClose,
                         ::testing::Values(CloseCase{true, true}, CloseCase{true, false}, CloseCase{false, true},
                                           CloseCase{false, false}));

TEST_F(GameSettingsTest, PanelStartsHiddenAndSecondPanelRemovesItself) {
  EXPECT_FALSE(settings->SettingsPanel->activeSelf());
  GameObject* second = Instantiate(*Resources::LoadPrefab(content::screens::kGameSettingsPath));
  Ref<GameObject> secondRef = second;
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TBK_GameSettings::Instance.get(), settings);
  EXPECT_EQ(FindObjectsOfType<TBK_GameSettings>(true).size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Slider>(true).size(), 2u);
}

TEST_F(GameSettingsTest, WithoutTheSoundControllerTheControlsStillWork) {
  DestroyImmediate(&TBK_SFXController::Instance->gameObject());
  settings->OpenSettings(true);
  settings->MusicSlider->SetValue(0.1f);
  settings->GraphicsDropdown->SetValue(2);
  settings->SaveSettings();
  EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 0.1f);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace gc_screens_test
