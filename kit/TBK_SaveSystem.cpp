#include "kit/TBK_SaveSystem.h"

#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::Tobok::Generic {

namespace {

// Whether the current run of failed saves has been reported.
struct SaveFailureReport {
  bool reported = false;
};

}  // namespace
namespace {

using Shared::SharedUtils;

void ResetToDefaults() {
  SaveData::Instance = std::make_shared<SaveData>();
  TBK_SaveSystem::DeleteProgress();
  TBK_SaveSystem::SaveProgress();
  engine::Debug::LogWarning(TBK_SaveSystem::kResetWarning);
}

}  // namespace

std::string TBK_SaveSystem::GetSavePath() { return (engine::Storage::PersistentDataPath() / kSaveFileName).string(); }

std::string TBK_SaveSystem::HashGenerator(std::string_view saveContent) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    // Cannot happen short of a broken crypto library; an empty digest never matches a stored one.
    engine::Debug::LogError("TBK_SaveSystem: SHA-256 digest failed");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return hex;
}

std::string TBK_SaveSystem::SaveObjectJSON() { return engine::ToJsonText(SaveData::SaveObjectCreator()); }

bool TBK_SaveSystem::SaveProgress() {
  if (!SaveData::Instance) {
    engine::Debug::LogError("TBK_SaveSystem: there is no save record to write");
    return false;
  }
  SaveData::Instance->hashOfSaveData = HashGenerator(SaveObjectJSON());
  const std::string text = engine::ToJsonText(*SaveData::Instance);

  std::string error;
  const bool saved = engine::Storage::EnsurePersistentDataPath(error) &&
                     engine::Storage::WriteAllTextAtomic(GetSavePath(), text, error);
  // A folder that cannot be written fails every save of the day (dozens): the player hears it once,
  // and again only after a save has worked in between.
  bool& reported = engine::Context::Current().GetOrCreate<SaveFailureReport>().reported;
  if (saved) {
    reported = false;
    return true;
  }
  if (!reported)
    engine::Debug::LogError("TBK_SaveSystem: progress not saved: " + error +
                            " (further failed saves are not reported until one succeeds)");
  else
    engine::Debug::LogVerbose("TBK_SaveSystem: progress not saved: " + error);
  reported = true;
  return false;
}

void TBK_SaveSystem::LoadProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
  const std::string path = GetSavePath();

  if (!engine::Storage::Exists(path)) {
    if (SaveProgress()) SharedUtils::ShowMessage_TBK("Game save file successfully created at: " + path);
    return;
  }

  std::string error;
  const auto text = engine::Storage::ReadAllText(path, error);
  if (!text) {
    // An I/O fault, not an edit: no modification warning, and the file is not deleted here. The game
    // goes on with new progress in memory.
    engine::Debug::LogError("TBK_SaveSystem: save file unreadable, starting with new progress: " + error);
    SaveData::Instance = std::make_shared<SaveData>();
    return;
  }

  // A file without a digest must never pass, whatever digest the record in memory holds.
  SaveData::Instance->hashOfSaveData.clear();
  const bool parsed = engine::FromJsonOverwrite(std::string_view(*text), *SaveData::Instance);
  const std::string digest = parsed ? HashGenerator(SaveObjectJSON()) : std::string();
  if (digest.empty() || digest != SaveData::Instance->hashOfSaveData) ResetToDefaults();

  SharedUtils::ShowMessage_TBK("Game save file successfully loaded from: " + path);
}

void TBK_SaveSystem::DeleteProgress() {
  const std::filesystem::path path = GetSavePath();
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  if (!std::filesystem::remove(path, ec) || ec)
    engine::Debug::LogError("TBK_SaveSystem: cannot delete '" + path.string() + "': " + ec.message());
}

}  // namespace PelkoLabs::Tobok::Generic
