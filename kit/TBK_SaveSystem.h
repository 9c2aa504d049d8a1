#pragma once
// Writes and reads the live save record as "SavedGame.json" in the persistent data folder. Each write
// stores a SHA-256 digest of the record's hashing projection (SaveData::SaveObjectCreator); a load
// whose digest does not match (a hand-edited or damaged file) resets all progress to the defaults.
// The digest detects edits; it is not a secret.
#include <cstddef>
#include <string>
#include <string_view>

namespace PelkoLabs::Tobok::Generic {

class TBK_SaveSystem {
 public:
  static constexpr const char* kSaveFileName = "SavedGame.json";
  static constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";
  static constexpr const char* kDamagedWarning = "Save file damaged, Resetting your progress !";
  static constexpr std::size_t kMaxSaveBytes = 16u << 20;
  // A damaged file is kept beside the save under this prefix and its UTC time; the newest few stay.
  static constexpr const char* kDamagedPrefix = "SavedGame.json.bad-";
  static constexpr int kDamagedFilesKept = 3;
  static constexpr const char* kNotSavedUnreadable = "Progress is not being saved: the save file cannot be read";
  static constexpr const char* kNotSavedWriteFailed = "Progress is not being saved: the save file cannot be written";

  // How saving goes in this run (per context).
  struct SaveStatus {
    bool blocked = false;         // the file exists but cannot be read: it is never overwritten
    bool lastSaveFailed = false;  // the newest progress is not on disk
    int failedSaves = 0;          // saves that did not reach the disk, blocked ones included
    std::string problem;          // what the player is told; empty while all is well
    bool shownOnScreen = false;
  };
  static const SaveStatus& Status();
  // True unless the newest finished save failed or saving is blocked (a save still being written in
  // the background counts once it has failed; FinishPendingSave() settles it).
  static bool ProgressSaved() { return !Status().blocked && !Status().lastSaveFailed; }
  // The warning for the screen, once per run: empty when there is none or it was taken already.
  static std::string TakeScreenWarning();

  // Stores the fresh digest in SaveData::Instance and replaces the file atomically. A failed write
  // returns false and counts in Status(); the first is logged as an error (path and reason), and the
  // game goes on with the record in memory. While saving is blocked nothing is written.
  // With background saving on, the record is copied and the copy digested and written on the save
  // worker instead (the live record's digest is left as it was); true then means handed over, and
  // the write's outcome reaches Status() on a later call.
  static bool SaveProgress();

  // The game's saves leave the frame: the digest, the text and the flushed write happen on a worker
  // of this context, newest copy first (a copy still waiting is replaced by a newer one). Loading,
  // deleting, a scene change, switching it off and the end of the context wait for the write in
  // flight, so what was handed over last is what the file holds.
  static void SetBackgroundSaving(bool on);
  static bool BackgroundSaving();
  // Waits for the background write (if any) and takes its outcome into Status().
  static void FinishPendingSave();
  // Reads the file onto SaveData::Instance (creating a default record first if there is none), or
  // writes a new file when there is none. Temporary files left by killed writes are removed first.
  // Only a regular file of at most kMaxSaveBytes, nested no deeper than the JSON limit, is parsed. A
  // damaged file (empty, not a JSON object, too large or deep, digest mismatch) is moved aside and
  // progress starts again from the defaults, with a warning saying what was wrong. A file that exists
  // but cannot be read, or is no regular file, is left alone and saving is blocked for the run.
  static void LoadProgress();
  // Deletes the save file if it exists.
  static void DeleteProgress();
  // The pretty-printed JSON text of the hashing projection: the text that is hashed.
  static std::string SaveObjectJSON();
  // SHA-256 of the UTF-8 bytes of the text as 64 lower-case hex digits.
  static std::string HashGenerator(std::string_view saveContent);
  static std::string GetSavePath();
};

}  // namespace PelkoLabs::Tobok::Generic
