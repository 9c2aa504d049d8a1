#include "kit/settings/TBKSettingsAsset.h"

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"
#include "engine/core/ValueCheck.h"
#include "engine/storage/Storage.h"

namespace PelkoLabs::Tobok::Settings {

AssetLoad LoadSettingsAsset(TBKSettings& settings) {
  bool refused = false;  // too large or too deep: logged by Resources with the file and why
  const auto text = engine::Resources::LoadText(TBKSettings::kResourcePath, &refused);
  if (!text) return refused ? AssetLoad::Invalid : AssetLoad::Missing;
  if (!engine::FromJsonOverwrite(*text, settings)) {
    engine::Debug::LogWarning(std::string("TBKSettings: the asset '") + TBKSettings::kResourcePath +
                              "' is not a settings object (invalid JSON); using the new-instance settings");
    return AssetLoad::Invalid;
  }
  return AssetLoad::Loaded;
}

int RefuseUnplayableValues(TBKSettings& settings) {
  const TBKSettings defaults;
  engine::ValueCheck check(TBKSettings::kResourcePath);
  // A fade of speed 0 never ends, so the next scene never opens; a default time scale of 0 stops
  // the game for good.
  check.Range(settings.FadeSpeed, 0.01f, 100.0f, defaults.FadeSpeed, "FadeSpeed");
  check.Range(settings.DefaultTimeScale, 0.01f, 100.0f, defaults.DefaultTimeScale, "DefaultTimeScale");
  check.Range(settings.PauseTimeScale, 0.0f, 1.0f, defaults.PauseTimeScale, "PauseTimeScale");
  check.Range(settings.PlayableLevels, 1, 10000, defaults.PlayableLevels, "PlayableLevels");
  check.Range(settings.TotalPlayers, 1, 10000, defaults.TotalPlayers, "TotalPlayers");
  return check.refused();
}

bool WriteSettingsAsset(const TBKSettings& settings) {
  const std::filesystem::path file = TBKSettings::AssetFilePath();
  if (!engine::Storage::CreateDirectories(file.parent_path())) {
    engine::Debug::LogError("TBKSettings: cannot create the folder of '" + file.string() + "'");
    return false;
  }
  return engine::Storage::WriteAllTextAtomic(file, engine::ToJsonText(settings, true) + "\n");
}

}  // namespace PelkoLabs::Tobok::Settings
