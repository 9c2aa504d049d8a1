// Editing operations and the release pre-check of the kit settings.
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"
#include "kit/settings/TBKSettings.h"
#include "kit/settings/TBKSettingsAsset.h"

namespace PelkoLabs::Tobok::Settings {
namespace {

using Shared::Brands;
using Shared::Platforms;
using Shared::ProjectCategory;

// Characters, not bytes: a signature may hold non-ASCII text.
std::size_t CharacterCount(std::string_view s) {
  std::size_t n = 0;
  // In UTF-8 each byte after a character's first has the form 10xxxxxx, so skipping those counts
  // lead bytes only: "é" is stored as C3 A9 and adds 1, not 2.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Replaces the whole record of the store selected in s.Platform, and of no other store. The new
// record is built from four Google fields, so the target's earlier Version and BuildCode do not
// survive. With Google selected nothing changes, and EditAsset then has nothing to write.
void CopyGoogleToCurrentStore(TBKSettings& s) {
  const ProjectInfo& google = s.ProjectData_Google;
  ProjectInfo copy(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
  switch (s.Platform) {
    case Platforms::Apple:
      s.ProjectData_Apple = std::move(copy);
      break;
    case Platforms::Amazon:
      s.ProjectData_Amazon = std::move(copy);
      break;
    case Platforms::UDP:
      s.ProjectData_UDP = std::move(copy);
      break;
    case Platforms::Google:
      break;
  }
}

// Blanks the four store records and AppleID only; advertisement switches, placements, links and
// time scales keep their values.
void ResetStoreRecords(TBKSettings& s) {
  const ProjectInfo blank("", Brands::Kestrova, ProjectCategory::Action, "");
  s.ProjectData_Google = blank;
  s.ProjectData_Apple = blank;
  s.ProjectData_Amazon = blank;
  s.ProjectData_UDP = blank;
  s.AppleID.clear();
}

}  // namespace

std::string TBKSettings::AssetFilePath() {
  return engine::Resources::AssetPath(std::string("Resources/") + kResourcePath + ".json").string();
}

bool TBKSettings::EditAsset(const std::function<void(TBKSettings&)>& edit) {
  // edit runs here and again on the disk copy, so it must work from its argument alone: a captured
  // counter would advance twice.
  edit(Instance());

  // The disk copy, not the in-memory one: that may carry server overrides that must not be shipped.
  TBKSettings onDisk;
  // Missing is let through: onDisk then holds the new-instance values, and an edit that changes
  // them creates the file.
  const AssetLoad load = LoadSettingsAsset(onDisk);
  if (load == AssetLoad::Invalid) {
    engine::Debug::LogError("TBKSettings: not writing '" + AssetFilePath() +
                            "': it cannot be read as settings and would be lost");
    return false;
  }
  // Both texts come from the object, not from the file, so a file that differs only in layout is
  // not rewritten, and a member left out of Fields() would not count as changed.
  const std::string before = engine::ToJsonText(onDisk, true);
  edit(onDisk);
  if (engine::ToJsonText(onDisk, true) == before) return true;  // nothing to write
  return WriteSettingsAsset(onDisk);
}

bool TBKSettings::ValidateSignature(std::string_view signature, std::string& errorMessage) {
  if (signature.empty()) {
    errorMessage = "Please provide your user signature !";
    return false;
  }
  // Both bounds are inclusive: 35 and 55 characters pass, 34 and 56 do not. On success
  // errorMessage keeps whatever it held before.
  const auto length = CharacterCount(signature);
  if (length >= 35 && length <= 55) return true;
  errorMessage = "Please provide a valid user signature !";
  return false;
}

bool TBKSettings::CopyGoogleSettingstoOthers() { return EditAsset(CopyGoogleToCurrentStore); }

bool TBKSettings::ResetAllSettings() { return EditAsset(ResetStoreRecords); }

BuildPrecheckResult TBKSettings::BuildPrechecks() {
  // The in-memory settings are checked, so run-time overrides made earlier in this run count. The
  // first failing check ends the run of checks, and its message is the only one reported.
  const auto& s = Instance();
  const std::string name = Shared::ToString(s.Platform);
  const ProjectInfo info = GetProjectInfo();

  const auto fail = [](std::string message) { return BuildPrecheckResult{false, std::move(message)}; };
  // Checks shared by both stages, in their fixed order.
  const auto storeRecordChecks = [&]() -> std::optional<BuildPrecheckResult> {
    if (info.ProjectName.empty())
      return fail("Project name is empty. You must enter project name for " + name + " in TBK Settings.");
    if (info.Version.empty())
      return fail("Project version is empty. You must enter project version for " + name + " in TBK Settings.");
    if (info.BuildCode == 0)
      return fail("Project build code is 0. You must enter a valid build code for " + name + " in TBK Settings.");
    return std::nullopt;
  };

  switch (s.ProjectStage) {
    case Stage::PRODUCTION:
      if (s.ProjectID == -1)
        return fail(
            "There is no Id associated with this project. You must create this project first from TBK Settings.");
      // An empty optional means the record passed, and the checks specific to production go on.
      if (auto failed = storeRecordChecks()) return *failed;
      if (s.AppleID.empty()) return fail("Project apple id is empty. You must enter a valid apple id in TBK Settings.");
      if (s.AdPlacement.empty())
        return fail("There are no Ad Placements defined. Please create ad placements first in TBK Settings.");
      return {};
    case Stage::TESTING:
      if (auto failed = storeRecordChecks()) return *failed;
      return {};
  }
  // Reached only by a stage value that neither case handles; it passes without any check.
  return {};
}

}  // namespace PelkoLabs::Tobok::Settings
