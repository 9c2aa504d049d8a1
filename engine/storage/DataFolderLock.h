#pragma once
// One running game per data folder: an advisory lock on a lock file in the folder, held for the
// life of this object. Two games on one folder would each overwrite the other's whole save. The lock
// goes with the process, so a game killed mid-run never leaves the folder locked.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "gamingclub.lock";
  enum class Result { Locked, HeldElsewhere, Failed };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Failed (with `error`) when the lock file cannot be opened, e.g. a read-only folder.
  Result Acquire(const std::filesystem::path& folder, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace engine
