#pragma once
// The persistent data folder and whole-file access to it. Writes are atomic: a crash or a full disk
// mid-write leaves the previous file intact, never a truncated one.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Storage {
 public:
  using Path = std::filesystem::path;

  // The folder for save files, preferences and caches: the one set from --data-dir, else
  // $XDG_DATA_HOME/gamingclub, else ~/.local/share/gamingclub.
  static Path PersistentDataPath();
  static void SetPersistentDataPath(const Path& path);
  // Back to the default folder (tests that set their own restore it).
  static void ResetPersistentDataPath();
  static Path DefaultPersistentDataPath();
  // Creates the folder if needed; false and an error log when that is impossible.
  static bool EnsurePersistentDataPath();
  // The same without logging: false, and why in `error`.
  static bool EnsurePersistentDataPath(std::string& error);
  // The same for a given data folder (a writer on another thread names the folder it was handed).
  static bool EnsureFolder(const Path& folder, std::string& error);

  // Whole file as text; nullopt when it is missing or unreadable (the out-param says why). Only regular
  // files are read: a FIFO or a device named like the file never blocks the caller.
  static std::optional<std::string> ReadAllText(const Path& path);
  static std::optional<std::string> ReadAllText(const Path& path, std::string& error);

  enum class ReadFault { None, Missing, NotRegular, TooLarge, Unreadable };
  struct FileText {
    std::optional<std::string> text;  // set when fault is None
    ReadFault fault = ReadFault::None;
    std::string error;  // path and reason, when there is a fault
  };
  // As ReadAllText, refusing a file larger than maxBytes, and saying what kind of fault stopped it.
  static FileText ReadFile(const Path& path, std::size_t maxBytes);

  // Writes a temporary file in the same folder, flushes it to disk and renames it over the old file.
  // On failure the temporary file is removed and the old file is untouched. The first form logs the
  // error (path and reason); the second only reports it.
  static bool WriteAllTextAtomic(const Path& path, std::string_view text);
  static bool WriteAllTextAtomic(const Path& path, std::string_view text, std::string& error);

  // Removes what killed atomic writes left under `folder` (its sub-folders too, symlinks not
  // followed): files named as those writes name their temporary files (".NAME.tmp.PID.N"). Only for
  // a folder no other process writes in (the data folder, while its lock is held). Returns how many.
  static int RemoveStaleTemporaries(const Path& folder);

  static bool Exists(const Path& path);
  // True when the folder exists afterwards.
  static bool CreateDirectories(const Path& path);
  // Removes a file or a folder with everything in it; true when nothing is left (also when absent).
  static bool DeleteRecursive(const Path& path);
  // Entries of a folder, sorted by name; empty when it is missing or unreadable.
  static std::vector<Path> ListDirectory(const Path& path);
  // When the file was created (its birth time where the file system records one, else its last
  // modification); nullopt when it does not exist.
  static std::optional<std::chrono::system_clock::time_point> CreationTime(const Path& path);
};

}  // namespace engine
