/*
 * Switches engine storage to a new folder for the object's lifetime, and reloads PlayerPrefs after
 * each switch because the path under it has changed.
 */
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"

namespace gc_test_support {

TempDataDir::TempDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "gamingclub-test-XXXXXX").string();
  // mkdtemp replaces the X letters in place, so pattern then holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary data folder from " << pattern;
  }
  path_ = pattern;
  engine::Storage::SetPersistentDataPath(path_);
  engine::PlayerPrefs::Reload();
}

TempDataDir::~TempDataDir() {
  engine::Storage::ResetPersistentDataPath();
  engine::PlayerPrefs::Reload();
  // With an error_code, a failed removal does not throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace gc_test_support
