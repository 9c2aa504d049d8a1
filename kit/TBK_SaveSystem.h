#pragma once
// Writes and reads the live save record as "SavedGame.json" in the persistent data folder. Each write
// stores a SHA-256 digest of the record's hashing projection (SaveData::SaveObjectCreator); a load
// whose digest does not match (a hand-edited or damaged file) resets all progress to the defaults.
// The digest detects edits; it is not a secret.
#include <string>
#include <string_view>

namespace PelkoLabs::Tobok::Generic {

class TBK_SaveSystem {
 public:
  static constexpr const char* kSaveFileName = "SavedGame.json";
  static constexpr const char* kResetWarning = "Save file modification detected, Resetting your progress !";

  // Stores the fresh digest in SaveData::Instance and replaces the file atomically. A failed write is
  // logged as an error (path and reason) and returns false; the game goes on with the record in memory.
  static bool SaveProgress();
  // Reads the file onto SaveData::Instance (creating a default record first if there is none), or
  // writes a new file when there is none. A digest mismatch, or a file that is not a JSON object,
  // resets progress to a new default record and rewrites the file.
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
