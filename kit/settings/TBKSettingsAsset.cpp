#include "kit/settings/TBKSettingsAsset.h"

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"
#include "engine/storage/Storage.h"

namespace PelkoLabs::Tobok::Settings {

AssetLoad LoadSettingsAsset(TBKSettings& settings) {
  const auto text = engine::Resources::LoadText(TBKSettings::kResourcePath);
  if (!text) return AssetLoad::Missing;
  if (!engine::FromJsonOverwrite(*text, settings)) {
    engine::Debug::LogWarning(std::string("TBKSettings: the asset '") + TBKSettings::kResourcePath +
                              "' is not a settings object (invalid JSON); using the new-instance settings");
    return AssetLoad::Invalid;
  }
  return AssetLoad::Loaded;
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
