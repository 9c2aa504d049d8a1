#include "kit/TBK_SaveSystem.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/core/Context.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/Record.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/LatestWriter.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/SaveFileCare.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::Tobok::Generic {

namespace {

using Shared::SharedUtils;
using SaveStatus = TBK_SaveSystem::SaveStatus;

SaveStatus& MutableStatus() { return engine::Context::Current().GetOrCreate<SaveStatus>(); }

// The save worker of a context, while background saving is on. A scene change waits for its write, so
// the next scene starts from a settled file; going away waits too (the writer's own destructor).
struct BackgroundSaves {
  BackgroundSaves()
      : sceneChange(engine::SceneManager::activeSceneChanged().Add(
            [](engine::Scene, engine::Scene) { TBK_SaveSystem::FinishPendingSave(); })) {}
  ~BackgroundSaves() { engine::SceneManager::activeSceneChanged().Remove(sceneChange); }
  engine::LatestWriter writer;
  engine::Event<engine::Scene, engine::Scene>::Token sceneChange;
};

BackgroundSaves* Background() { return engine::Context::Current().Find<BackgroundSaves>(); }

void Report(SaveStatus& status, const char* problem) {
  if (status.problem.empty()) status.problem = problem;
}

// Counts a finished write in the status; true when it worked.
bool NoteWrite(SaveStatus& status, const std::string& error) {
  if (error.empty()) {
    if (status.lastSaveFailed)
      engine::Debug::LogWarning("TBK_SaveSystem: progress saved again after " + std::to_string(status.failedSaves) +
                                " failed saves");
    status.lastSaveFailed = false;
    return true;
  }
  // A folder that cannot be written fails every save of the day (dozens): the player hears it once,
  // and again only after a save has worked in between; each is counted.
  if (!status.lastSaveFailed)
    engine::Debug::LogError("TBK_SaveSystem: progress not saved: " + error +
                            " (further failed saves are not reported until one succeeds)");
  else
    engine::Debug::LogVerbose("TBK_SaveSystem: progress not saved: " + error);
  ++status.failedSaves;
  status.lastSaveFailed = true;
  Report(status, TBK_SaveSystem::kNotSavedWriteFailed);
  return false;
}

// Takes the background writes' outcomes into the status, in the order they ran.
void TakeBackgroundOutcomes(SaveStatus& status) {
  BackgroundSaves* background = Background();
  if (!background) return;
  for (const std::string& error : background->writer.TakeOutcomes()) NoteWrite(status, error);
}

std::string Hex(const unsigned char* digest, unsigned int length) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return hex;
}

// Empty only when the crypto library fails, which an intact one never does. Logs nothing: the save
// worker calls it too.
std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  return Hex(digest, length);
}

// Sha256Hex of the record's hashing projection text (SaveObjectJSON for the live record), hashed
// piece by piece as it is written: a save of ten thousand objects is megabytes of text.
std::string ProjectionDigest(const SaveData& record) {
  const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> md(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  bool ok = md && EVP_DigestInit_ex(md.get(), EVP_sha256(), nullptr) == 1;
  auto update = [&](std::string_view piece) {
    ok = ok && EVP_DigestUpdate(md.get(), piece.data(), piece.size()) == 1;
  };
  engine::StreamJsonText(SaveData::HashingProjection(record), update);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ok || EVP_DigestFinal_ex(md.get(), digest, &length) != 1) return {};
  return Hex(digest, length);
}

// Stores the digest in the record and writes its text to the file in the folder; returns why that
// failed, empty when it worked. Touches nothing but its arguments and the file: the worker runs it.
std::string WriteSealed(SaveData& record, const std::filesystem::path& folder, const std::string& path) {
  record.hashOfSaveData = ProjectionDigest(record);
  if (record.hashOfSaveData.empty()) return "SHA-256 digest failed";
  const std::string text = engine::ToJsonText(record);
  std::string error;
  if (engine::Storage::EnsureFolder(folder, error) && engine::Storage::WriteAllTextAtomic(path, text, error)) return {};
  return error;
}

// Writes the live record now, or hands a copy to the save worker when asked and background saving is on.
bool SaveRecord(bool inBackground) {
  if (!SaveData::Instance) {
    engine::Debug::LogError("TBK_SaveSystem: there is no save record to write");
    return false;
  }
  SaveStatus& status = MutableStatus();
  TakeBackgroundOutcomes(status);
  if (status.blocked) {
    ++status.failedSaves;
    return false;
  }
  const std::filesystem::path folder = engine::Storage::PersistentDataPath();
  std::string path = TBK_SaveSystem::GetSavePath();
  if (BackgroundSaves* background = inBackground ? Background() : nullptr) {
    background->writer.Submit([record = *SaveData::Instance, folder, path = std::move(path)]() mutable {
      return WriteSealed(record, folder, path);
    });
    return true;
  }
  return NoteWrite(status, WriteSealed(*SaveData::Instance, folder, path));
}

// A file that exists but cannot be read may be the player's whole progress: it is never replaced.
void BlockSaving(const std::string& why) {
  SaveStatus& status = MutableStatus();
  status.blocked = true;
  Report(status, TBK_SaveSystem::kNotSavedUnreadable);
  engine::Debug::LogError("TBK_SaveSystem: " + why + "; it is left as it is and progress is not saved in this run");
  SaveData::Instance = std::make_shared<SaveData>();
}

// Keeps the damaged file aside, then starts again from the defaults.
void ResetDamaged(const std::string& path, const std::string& what, bool digestMismatch) {
  std::string error;
  const std::filesystem::path kept =
      SaveFileCare::MoveAside(path, TBK_SaveSystem::kDamagedFilesKept, error);
  if (kept.empty()) {
    BlockSaving("the damaged save file " + what + " and " + error);
    return;
  }
  SaveData::Instance = std::make_shared<SaveData>();
  TBK_SaveSystem::DeleteProgress();  // moved aside already: nothing left to delete
  SaveRecord(false);
  engine::Debug::LogWarning(digestMismatch ? TBK_SaveSystem::kResetWarning : TBK_SaveSystem::kDamagedWarning);
  engine::Debug::LogWarning("TBK_SaveSystem: the save file " + what + "; it is kept as '" + kept.string() + "'");
}

// Ids of saved objects must stay unique: the next id is past every saved one.
void RaiseLastObjectId(SaveData& save) {
  long long next = save.LastObjectId;
  for (const auto& entry : save.PlaceablesList) next = std::max(next, static_cast<long long>(entry.id) + 1);
  if (next == save.LastObjectId) return;
  engine::Debug::LogWarning("TBK_SaveSystem: LastObjectId " + std::to_string(save.LastObjectId) +
                            " is not past the saved objects' ids; the next object gets " +
                            std::to_string(std::min<long long>(next, std::numeric_limits<int>::max())));
  save.LastObjectId = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
}

}  // namespace

const TBK_SaveSystem::SaveStatus& TBK_SaveSystem::Status() {
  SaveStatus& status = MutableStatus();
  TakeBackgroundOutcomes(status);
  return status;
}

std::string TBK_SaveSystem::TakeScreenWarning() {
  SaveStatus& status = MutableStatus();
  TakeBackgroundOutcomes(status);  // a failed background write is told too
  if (status.problem.empty() || status.shownOnScreen) return {};
  status.shownOnScreen = true;
  return status.problem;
}

std::string TBK_SaveSystem::GetSavePath() { return (engine::Storage::PersistentDataPath() / kSaveFileName).string(); }

std::string TBK_SaveSystem::HashGenerator(std::string_view saveContent) {
  std::string hex = Sha256Hex(saveContent);
  // An empty digest never matches a stored one.
  if (hex.empty()) engine::Debug::LogError("TBK_SaveSystem: SHA-256 digest failed");
  return hex;
}

std::string TBK_SaveSystem::SaveObjectJSON() { return engine::ToJsonText(SaveData::SaveObjectCreator()); }

bool TBK_SaveSystem::SaveProgress() { return SaveRecord(true); }

void TBK_SaveSystem::SetBackgroundSaving(bool on) {
  if (on == BackgroundSaving()) return;
  engine::Context& context = engine::Context::Current();
  if (on) {
    context.Set(std::make_shared<BackgroundSaves>());
    return;
  }
  FinishPendingSave();
  context.Set<BackgroundSaves>(nullptr);
}

bool TBK_SaveSystem::BackgroundSaving() { return Background() != nullptr; }

void TBK_SaveSystem::FinishPendingSave() {
  BackgroundSaves* background = Background();
  if (!background) return;
  background->writer.Wait();
  TakeBackgroundOutcomes(MutableStatus());
}

void TBK_SaveSystem::LoadProgress() {
  FinishPendingSave();
  if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
  const std::string path = GetSavePath();
  SaveFileCare::RemoveStaleTemporaries(path);

  engine::Storage::FileText read = engine::Storage::ReadFile(path, kMaxSaveBytes);
  switch (read.fault) {
    case engine::Storage::ReadFault::Missing:
      if (SaveRecord(false)) SharedUtils::ShowMessage_TBK("Game save file successfully created at: " + path);
      return;
    case engine::Storage::ReadFault::Unreadable:
    case engine::Storage::ReadFault::NotRegular:  // a FIFO or a folder: not opened, not replaced
      BlockSaving("save file unreadable (" + read.error + ")");
      return;
    case engine::Storage::ReadFault::TooLarge:
      ResetDamaged(path, "is larger than " + std::to_string(kMaxSaveBytes >> 20) + " MiB", false);
      break;
    case engine::Storage::ReadFault::None: {
      const std::string& text = *read.text;
      std::string why;
      if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        ResetDamaged(path, "is empty", false);
        break;
      }
      // A file without a digest must never pass, whatever digest the record in memory holds (a file
      // that is not read resets the record anyway).
      SaveData::Instance->hashOfSaveData.clear();
      if (!engine::FromJsonOverwrite(text, *SaveData::Instance, &why)) {
        ResetDamaged(path, "is " + why, false);
        break;
      }
      const std::string digest = ProjectionDigest(*SaveData::Instance);
      if (digest.empty()) engine::Debug::LogError("TBK_SaveSystem: SHA-256 digest failed");
      if (digest.empty() || digest != SaveData::Instance->hashOfSaveData) {
        ResetDamaged(path, "does not match its digest", true);
        break;
      }
      RaiseLastObjectId(*SaveData::Instance);
      break;
    }
  }
  if (!Status().blocked) SharedUtils::ShowMessage_TBK("Game save file successfully loaded from: " + path);
}

void TBK_SaveSystem::DeleteProgress() {
  FinishPendingSave();
  const std::filesystem::path path = GetSavePath();
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  if (!std::filesystem::remove(path, ec) || ec) {
    engine::Debug::LogError("TBK_SaveSystem: cannot delete '" + path.string() + "': " + ec.message());
    return;
  }
  // The player chose to drop the file that could not be read: the new progress may be saved.
  MutableStatus().blocked = false;
}

}  // namespace PelkoLabs::Tobok::Generic
