#pragma once
// Integer preferences kept in "PlayerPrefs.json" in the persistent data folder. Every change is
// written through at once (atomically), so a preference survives a crash right after it is set.
// A damaged file is reported once and replaced by an empty store; a folder that cannot be written
// logs an error and the value stays in memory for the rest of the run.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "PlayerPrefs.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store if something is not on disk yet (for example after a failed write).
  static void Save();

  static std::filesystem::path FilePath();
  // Forgets what is in memory; the next access reads the file again.
  static void Reload();
};

}  // namespace engine
