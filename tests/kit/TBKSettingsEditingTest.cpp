// Editing operations (applied to memory and written to the asset) and the release pre-check.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "kit/settings/TBKSettings.h"
#include "tests/kit/TBKSettingsFixture.h"

namespace PelkoLabs::Tobok::Settings {
namespace {

using Shared::Brands;
using Shared::PlacementNames;
using Shared::PlacementTypes;
using Shared::Platforms;
using Shared::ProjectCategory;

// Adds assets in which Google's record differs from the other three stores' in every field, so a
// record that was copied, kept or blanked can be told apart by comparison.
class TBKSettingsEditingTest : public settings_test::TBKSettingsFixture {
 protected:
  // An asset with a full record for every store, so that copies and resets are visible.
  void WriteStoresAsset(Platforms platform) {
    // Brand 2 is Ollivane and category 12 is Simulation. Apart from its version and build code
    // this is the record kCopied describes.
    const std::string record = R"({"ProjectName": "Club", "Brand": 2, "Category": 12,
                                   "BundleIdentifier": "com.ollivane.club", "Version": "1.4", "BuildCode": 9})";
    // Brand 4 is Tamberlo and category 1 is Adventure, which makes this the same record as kOld.
    // The two must be changed together.
    const std::string other = R"({"ProjectName": "Old", "Brand": 4, "Category": 1,
                                  "BundleIdentifier": "com.old", "Version": "0.9", "BuildCode": 3})";
    WriteAsset(R"({"ProjectID": 12, "Platform": )" + std::to_string(static_cast<int>(platform)) +
               R"(, "AppleID": "123", "TotalPlayers": 4, "ProjectData_Google": )" + record +
               R"(, "ProjectData_Apple": )" + other + R"(, "ProjectData_Amazon": )" + other +
               R"(, "ProjectData_UDP": )" + other + "}");
  }

  // Lists everything in the asset's folder, so a leftover temporary file shows up by name in the
  // failure. The order is whatever the file system gives, which is harmless while a single entry
  // is expected.
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(AssetFile().parent_path()))
      names.push_back(e.path().filename().string());
    return names;
  }
};

// The constructor takes no version or build code, so a lambda fills them in and the constant can
// still be const.
const ProjectInfo kOld = [] {
  ProjectInfo p("Old", Brands::Tamberlo, ProjectCategory::Adventure, "com.old");
  p.Version = "0.9";
  p.BuildCode = 3;
  return p;
}();

const ProjectInfo kCopied("Club", Brands::Ollivane, ProjectCategory::Simulation, "com.ollivane.club");

// Returns a reference into the given settings, so it must not outlive them. A platform outside the
// enumeration falls through to the Google record. The switch has no default label, which lets the
// compiler warn when a store is added.
const ProjectInfo& Record(const TBKSettings& s, Platforms p) {
  switch (p) {
    case Platforms::Apple:
      return s.ProjectData_Apple;
    case Platforms::Amazon:
      return s.ProjectData_Amazon;
    case Platforms::UDP:
      return s.ProjectData_UDP;
    case Platforms::Google:
      break;
  }
  return s.ProjectData_Google;
}

TEST_F(TBKSettingsEditingTest, CopyGoogleReplacesOnlyTheCurrentStoresRecord) {
  for (Platforms platform : {Platforms::Apple, Platforms::Amazon, Platforms::UDP}) {
    SCOPED_TRACE(static_cast<int>(platform));
    // Without a new context the second round would still hold the Apple asset from the first,
    // because settings are loaded once.
    NewContext();
    WriteStoresAsset(platform);
    ASSERT_TRUE(TBKSettings::CopyGoogleSettingstoOthers());
    // The list copies both objects, so the same checks run on the settings in memory and on what a
    // fresh load reads from disk.
    for (const TBKSettings& s : {S(), LoadAssetAgain()}) {
      for (Platforms store : {Platforms::Apple, Platforms::Amazon, Platforms::UDP})
        // The copy carries no release numbers: Version empty, BuildCode 0.
        EXPECT_EQ(Record(s, store), store == platform ? kCopied : kOld) << static_cast<int>(store);
      // Google's own release numbers must survive; they are left out of the copy, not removed from
      // the source.
      EXPECT_EQ(s.ProjectData_Google.Version, "1.4");
    }
  }
}

TEST_F(TBKSettingsEditingTest, CopyGoogleOnAGoogleBuildChangesNothing) {
  WriteStoresAsset(Platforms::Google);
  // Comparing the text alone would miss a rewrite with identical content, so the modification time
  // is recorded too.
  const auto before = std::filesystem::last_write_time(AssetFile());
  const std::string text = ReadAsset();
  ASSERT_TRUE(TBKSettings::CopyGoogleSettingstoOthers());
  EXPECT_EQ(S().ProjectData_Apple, kOld);
  EXPECT_EQ(ReadAsset(), text);
  EXPECT_EQ(std::filesystem::last_write_time(AssetFile()), before) << "an unchanged asset is not rewritten";
}

TEST_F(TBKSettingsEditingTest, ResetAllSettingsBlanksStoreRecordsAndAppleIdOnly) {
  WriteStoresAsset(Platforms::Apple);
  ASSERT_TRUE(TBKSettings::ResetAllSettings());
  // Brand and category have no blank of their own: reset puts them at value 0, which is Kestrova
  // and Action. The result equals a default ProjectInfo.
  const ProjectInfo blank("", Brands::Kestrova, ProjectCategory::Action, "");
  for (const TBKSettings& s : {S(), LoadAssetAgain()}) {
    for (Platforms store : {Platforms::Google, Platforms::Apple, Platforms::Amazon, Platforms::UDP})
      EXPECT_EQ(Record(s, store), blank) << static_cast<int>(store);
    EXPECT_EQ(s.AppleID, "");
    // The project's identity, its player count and the selected store are not store records, so a
    // reset must keep them.
    EXPECT_EQ(s.ProjectID, 12);
    EXPECT_EQ(s.TotalPlayers, 4);
    EXPECT_EQ(s.Platform, Platforms::Apple);
  }
}

TEST_F(TBKSettingsEditingTest, ServerOverridesNeverReachTheAssetThroughAnEdit) {
  WriteStoresAsset(Platforms::Google);
  // The second argument switches advertisements on and the fourth switches logs on. The last two
  // set CampaignType and ReceiveUniversalAds, in that order.
  TBKSettings::OverrideProjectSettings(true, true, true, true, CampaignType::BrandCampaign,
                                       CampaignType::LocalCampaign);
  TBKSettings::OverridePlacements({{true, PlacementNames::MainMenu, PlacementTypes::Both}});
  // The reset really changes the store records, so the asset is rewritten while the overrides are
  // in memory. Saving the held settings wholesale would leak them into the file; an edit must
  // therefore write the asset's own values plus the change.
  ASSERT_TRUE(TBKSettings::ResetAllSettings());
  const TBKSettings onDisk = LoadAssetAgain();
  EXPECT_FALSE(onDisk.EnableAdvertisements);
  EXPECT_FALSE(onDisk.EnableLogs);
  EXPECT_EQ(onDisk.CampaignType, CampaignType::LocalCampaign);
  EXPECT_TRUE(onDisk.AdPlacement.empty());
  EXPECT_TRUE(S().EnableAdvertisements) << "the in-memory override stays for this run";
}

TEST_F(TBKSettingsEditingTest, EditCreatesAMissingAssetAndLeavesNoTemporaryFiles) {
  ASSERT_TRUE(TBKSettings::EditAsset([](TBKSettings& s) { s.TotalPlayers = 7; }));
  EXPECT_EQ(S().TotalPlayers, 7);
  const TBKSettings onDisk = LoadAssetAgain();
  EXPECT_EQ(onDisk.TotalPlayers, 7);
  // The edit set only the player count; PlayableLevels still loads as its new-instance value.
  EXPECT_EQ(onDisk.PlayableLevels, 10);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"TBKSettings.json"});
}

TEST_F(TBKSettingsEditingTest, EditWithoutChangeDoesNotCreateTheAsset) {
  // The new-instance value is already 3, so the edit changes nothing. It still returns true: the
  // result means that memory and asset agree, not that a file was written.
  ASSERT_TRUE(TBKSettings::EditAsset([](TBKSettings& s) { s.TotalPlayers = 3; }));
  EXPECT_FALSE(std::filesystem::exists(AssetFile()));
}

TEST_F(TBKSettingsEditingTest, EditRefusesToOverwriteAnUnreadableAsset) {
  // The text starts like real settings and then breaks off into invalid JSON. Writing over it
  // would replace a file that could be repaired by hand with default values.
  WriteAsset("{ \"ProjectID\": 12, oops");
  engine::LogCapture log;
  EXPECT_FALSE(TBKSettings::ResetAllSettings());
  EXPECT_EQ(ReadAsset(), "{ \"ProjectID\": 12, oops");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "it cannot be read as settings"));
}

// --- Build pre-checks ----------------------------------------------------------------------------

struct PrecheckCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and contain
  // only letters, digits and underscores.
  const char* label;
  Stage stage;
  Platforms platform;
  int projectId;
  const char* name;
  const char* version;
  int buildCode;
  const char* appleId;
  bool placements;
  bool ok;
  // Compared in passing cases too, where it must be empty.
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrecheckCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const PrecheckCase& c, std::ostream* os) { *os << c.label; }

class TBKSettingsPrecheckTest : public settings_test::TBKSettingsFixture,
                                public ::testing::WithParamInterface<PrecheckCase> {};

TEST_P(TBKSettingsPrecheckTest, FirstFailingCheckDecides) {
  const auto& c = GetParam();
  auto& s = S();
  s.ProjectStage = c.stage;
  s.Platform = c.platform;
  s.ProjectID = c.projectId;
  ProjectInfo info(c.name, Brands::Kestrova, ProjectCategory::Simulation, "com.kestrova.club");
  info.Version = c.version;
  info.BuildCode = c.buildCode;
  // All four records are blanked and only the selected store's is filled in below. A check that
  // read another store's record would then report an empty name.
  s.ProjectData_Google = s.ProjectData_Apple = s.ProjectData_Amazon = s.ProjectData_UDP = ProjectInfo{};
  switch (c.platform) {
    case Platforms::Google:
      s.ProjectData_Google = info;
      break;
    case Platforms::Apple:
      s.ProjectData_Apple = info;
      break;
    case Platforms::Amazon:
      s.ProjectData_Amazon = info;
      break;
    case Platforms::UDP:
      s.ProjectData_UDP = info;
      break;
  }
  s.AppleID = c.appleId;
  // No asset exists in this test's folder, so when the row asks for no placements the list is
  // already empty from loading.
  if (c.placements) s.AdPlacement = {{true, PlacementNames::MainMenu, PlacementTypes::Network}};

  const BuildPrecheckResult result = TBKSettings::BuildPrechecks();
  EXPECT_EQ(result.ok, c.ok);
  EXPECT_EQ(result.message, c.message);
}

// Short aliases that keep each row of the table below readable.
const Stage P = Stage::PRODUCTION;
const Stage T = Stage::TESTING;
const Platforms G = Platforms::Google;

// The rows fix the order of the production checks: project id, name, version, build code, Apple
// id, placements. ProductionNoProjectId leaves everything else blank too, yet only the id is
// reported. Just -1 counts as a missing id: ProductionNoPlacements has id 0 and gets as far as the
// placements. TESTING checks name, version and build code only, and a stage outside the
// enumeration passes with everything blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, TBKSettingsPrecheckTest,
    ::testing::Values(
        PrecheckCase{"ProductionAllSet", P, G, 5, "Club", "1.0", 1, "99", true, true, ""},
        PrecheckCase{"ProductionNoProjectId", P, G, -1, "", "", 0, "", false, false,
                     "There is no Id associated with this project. You must create this project first from TBK "
                     "Settings."},
        PrecheckCase{"ProductionNoName", P, Platforms::Amazon, 5, "", "", 0, "", false, false,
                     "Project name is empty. You must enter project name for Amazon in TBK Settings."},
        PrecheckCase{"ProductionNoVersion", P, Platforms::Apple, 5, "Club", "", 0, "", false, false,
                     "Project version is empty. You must enter project version for Apple in TBK Settings."},
        PrecheckCase{"ProductionNoBuildCode", P, Platforms::UDP, 5, "Club", "1.0", 0, "", false, false,
                     "Project build code is 0. You must enter a valid build code for UDP in TBK Settings."},
        // The Apple id is required whatever the store.
        PrecheckCase{"ProductionNoAppleId", P, G, 5, "Club", "1.0", 1, "", false, false,
                     "Project apple id is empty. You must enter a valid apple id in TBK Settings."},
        PrecheckCase{"ProductionNoPlacements", P, G, 0, "Club", "1.0", 1, "99", false, false,
                     "There are no Ad Placements defined. Please create ad placements first in TBK Settings."},
        PrecheckCase{"TestingNeedsNoIdAppleIdOrPlacements", T, G, -1, "Club", "1.0", 1, "", false, true, ""},
        PrecheckCase{"TestingNoName", T, G, -1, "", "1.0", 1, "", false, false,
                     "Project name is empty. You must enter project name for Google in TBK Settings."},
        PrecheckCase{"TestingNoVersion", T, G, 5, "Club", "", 1, "99", true, false,
                     "Project version is empty. You must enter project version for Google in TBK Settings."},
        PrecheckCase{"TestingNoBuildCode", T, G, 5, "Club", "1.0", 0, "99", true, false,
                     "Project build code is 0. You must enter a valid build code for Google in TBK Settings."},
        PrecheckCase{"OtherStagePasses", static_cast<Stage>(7), G, -1, "", "", 0, "", false, true, ""}),
    [](const ::testing::TestParamInfo<PrecheckCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace PelkoLabs::Tobok::Settings
