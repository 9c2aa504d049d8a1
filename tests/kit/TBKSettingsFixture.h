#pragma once
// Kit-settings tests run against a fresh temporary assets folder, so they never read or write the
// committed asset; the loaded settings and the shared values are reset around each test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/Resources.h"
#include "kit/settings/TBKSettings.h"
#include "kit/settings/TBKSettingsAsset.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"

namespace PelkoLabs::Tobok::Settings::settings_test {

class TBKSettingsFixture : public ::testing::Test {
 protected:
  // Fresh settings and shared values for each test, and again for each case of a table.
  std::optional<engine::Context> context{std::in_place};
  void NewContext() {
    context.reset();
    context.emplace();
  }

  void SetUp() override {
    originalRoot_ = engine::Resources::AssetsRoot();
    std::string pattern = (std::filesystem::temp_directory_path() / "gc-tbksettings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    engine::Resources::SetAssetsRoot(root_);
  }
  void TearDown() override {
    engine::Resources::SetAssetsRoot(originalRoot_);
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path AssetFile() const { return root_ / "Resources/PelkoLabs/Tobok/TBKSettings.json"; }

  void WriteAsset(const std::string& text) const {
    std::filesystem::create_directories(AssetFile().parent_path());
    std::ofstream(AssetFile()) << text;
  }

  std::string ReadAsset() const {
    std::ifstream in(AssetFile());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // The asset as a fresh process would load it; the held settings are left alone.
  static TBKSettings LoadAssetAgain() {
    TBKSettings copy;
    EXPECT_EQ(LoadSettingsAsset(copy), AssetLoad::Loaded);
    return copy;
  }

  static TBKSettings& S() { return TBKSettings::Instance(); }

  std::filesystem::path originalRoot_;
  std::filesystem::path root_;
};

}  // namespace PelkoLabs::Tobok::Settings::settings_test
