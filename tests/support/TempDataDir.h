#pragma once
// A fresh persistent data folder for one test: created under the system's temporary folder, set as
// Storage's data path for the test's lifetime, removed afterwards (the default path is restored).
#include <filesystem>

namespace gc_test_support {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

}  // namespace gc_test_support
