/*
 * Exercises the file layer against a real file system: where the data folder lies, whole-file
 * reads and writes, removal of leftover temporaries, and folder calls. Writes are judged by what
 * stays behind: a target must hold either the complete old text or the complete new one, with no
 * temporary file beside it. A caller can take the reason for a failed write in an error string, or
 * leave that argument out and find it in the log. The persistent data path is shared by the whole
 * process, so the tests without a fixture reset it themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDataDir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Storage;
using gc_test_support::TempDataDir;
namespace fs = std::filesystem;

// Sets an environment variable for one scope and restores the previous value.
class ScopedEnv {
 public:
  // Copies the old value before changing anything, because setenv may invalidate the pointer that
  // getenv returned. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the object; the string literals passed in this file do.
  const char* name_;
  // Holds nothing if the variable was not set before, which tells the destructor to unset it.
  std::optional<std::string> old_;
};

class StorageTest : public ::testing::Test {
 protected:
  TempDataDir data_;
};

// --- The data folder ------------------------------------------------------------------------------

TEST(StoragePath, DefaultFollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Only the first row has an XDG folder that counts, and HOME plays no part in it. The other
  // three fall back to .local/share under HOME.
  const Case cases[] = {
      {"/xdg/data", "/home/u", "/xdg/data/gamingclub"},
      {nullptr, "/home/u", "/home/u/.local/share/gamingclub"},
      {"", "/home/u", "/home/u/.local/share/gamingclub"},
      {"relative/data", "/home/u", "/home/u/.local/share/gamingclub"},  // relative XDG paths are ignored
  };
  // A path set by an earlier test would win over the environment, so it is dropped first.
  Storage::ResetPersistentDataPath();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    // The environment differs in each row, so the default has to be worked out at the call and not
    // remembered from the row before.
    EXPECT_EQ(Storage::PersistentDataPath(), fs::path(c.expected));
  }
}

TEST(StoragePath, SetPathIsMadeAbsoluteAndResetRestoresTheDefault) {
  Storage::SetPersistentDataPath("some/relative/dir");
  EXPECT_TRUE(Storage::PersistentDataPath().is_absolute());
  EXPECT_EQ(Storage::PersistentDataPath(), fs::current_path() / "some/relative/dir");
  Storage::ResetPersistentDataPath();
  EXPECT_EQ(Storage::PersistentDataPath(), Storage::DefaultPersistentDataPath());
}

TEST_F(StorageTest, EnsurePersistentDataPathCreatesNestedFolders) {
  Storage::SetPersistentDataPath(data_ / "a/b/c");
  ASSERT_TRUE(Storage::EnsurePersistentDataPath());
  EXPECT_TRUE(fs::is_directory(data_ / "a/b/c"));
  EXPECT_TRUE(Storage::EnsurePersistentDataPath());  // already there
}

TEST_F(StorageTest, EnsurePersistentDataPathReportsAnImpossibleFolder) {
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "file", "x"));
  // A regular file cannot contain a folder, so creating this path must fail.
  Storage::SetPersistentDataPath(data_ / "file/sub");
  LogCapture log;
  EXPECT_FALSE(Storage::EnsurePersistentDataPath());
  EXPECT_TRUE(log.Contains(LogLevel::Error, (data_ / "file/sub").string()));
}

// --- Reading and writing whole files ------------------------------------------------------------

TEST_F(StorageTest, WriteThenReadRoundTripsExactBytes) {
  std::string text = "line one\nline two\r\n";
  // Appended on its own because a string literal assigned as a C string would end at the zero
  // byte. Together with the mixed line endings it catches any text conversion or length taken by
  // strlen.
  text.push_back('\0');
  text += "\xC3\xA9 and more";
  text += std::string(300000, 'z');  // larger than one read buffer
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "f.txt", text));
  const auto back = Storage::ReadAllText(data_ / "f.txt");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

TEST_F(StorageTest, WriteReplacesTheOldFileAndLeavesNoTemporaryFile) {
  // The first text is the longer one, so overwriting in place without truncating would leave its
  // tail behind the second.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "save.json", "first, longer content"));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "save.json", "second"));
  EXPECT_EQ(Storage::ReadAllText(data_ / "save.json"), "second");
  EXPECT_EQ(Storage::ListDirectory(data_.path()), std::vector<fs::path>{data_ / "save.json"});
}

// What killed writes leave is removed, in sub-folders too; files that only look alike are kept, and a
// link is never followed out of the folder.
TEST_F(StorageTest, StaleTemporariesGoAndEverythingElseStays) {
  // A stale name is a dot, the final file name, .tmp. and two numbers joined by a dot, as in
  // .SavedGame.json.tmp.4242.0.
  const std::vector<std::string> stale = {".SavedGame.json.tmp.4242.0", ".PlayerPrefs.json.tmp.17.3",
                                          "cache/.icon.png.tmp.99.12"};
  // The near misses each break one part of that pattern: nothing after .tmp., one number instead
  // of two, a letter for the first number, no leading dot, or no file name before the tmp part. A
  // looser match would delete files that are not leftovers.
  const std::vector<std::string> kept = {"SavedGame.json",           "SavedGame.json.bad-20261224T101010Z",
                                         ".SavedGame.json.tmp.",     ".SavedGame.json.tmp.12",
                                         ".SavedGame.json.tmp.x.1",  "SavedGame.json.tmp.12.1",
                                         ".tmp.12.1",                "cache/icon.png"};
  ASSERT_TRUE(Storage::CreateDirectories(data_ / "cache"));
  for (const auto& name : stale) ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / name, "x"));
  for (const auto& name : kept) ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / name, "x"));
  TempDataDir outside;
  ASSERT_TRUE(Storage::WriteAllTextAtomic(outside / ".other.tmp.1.1", "x"));
  // The name behind the link does match the pattern, so following the link would delete a file
  // outside the folder and raise the count above 3.
  fs::create_directory_symlink(outside.path(), data_ / "link");

  EXPECT_EQ(Storage::RemoveStaleTemporaries(data_.path()), static_cast<int>(stale.size()));
  for (const auto& name : stale) EXPECT_FALSE(Storage::Exists(data_ / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(Storage::Exists(data_ / name)) << name;
  EXPECT_TRUE(Storage::Exists(outside / ".other.tmp.1.1"));
  // A folder that does not exist has nothing to remove and counts as 0, not as an error.
  EXPECT_EQ(Storage::RemoveStaleTemporaries(data_ / "missing"), 0);
}

TEST_F(StorageTest, EmptyTextWritesAnEmptyFile) {
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "empty", ""));
  // An empty file gives a present but empty string, which is distinct from the missing value of a
  // failed read.
  EXPECT_EQ(Storage::ReadAllText(data_ / "empty"), "");
}

TEST_F(StorageTest, FailedWriteReportsPathAndReasonAndKeepsTheOldFile) {
  struct Case {
    fs::path target;
    const char* reason;
  };
  ASSERT_TRUE(Storage::CreateDirectories(data_ / "folder/inside"));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "plain", "old"));
  // Each target fails for another reason: its parent is missing, its parent is a file, or it is
  // itself a folder.
  const Case cases[] = {
      {data_ / "missing/save.json", "No such file or directory"},
      {data_ / "plain/save.json", "Not a directory"},
      {data_ / "folder", "Is a directory"},  // the rename over a non-empty folder fails
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.string());
    std::string error;
    EXPECT_FALSE(Storage::WriteAllTextAtomic(c.target, "new", error));
    // The message must name the path the caller passed. The name of a temporary file would not
    // match, as it has a dot before the file name.
    EXPECT_NE(error.find(c.target.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EXPECT_EQ(Storage::ReadAllText(data_ / "plain"), "old");
  EXPECT_TRUE(fs::is_directory(data_ / "folder/inside"));
  // The third case fails only at the rename, after its temporary file was written, so that file
  // must have been removed again. The extra parentheses keep the comma inside the braces from
  // splitting the macro's arguments; the one-element list below needs none.
  EXPECT_EQ(Storage::ListDirectory(data_.path()), (std::vector<fs::path>{data_ / "folder", data_ / "plain"}));
  EXPECT_EQ(Storage::ListDirectory(data_ / "folder"), std::vector<fs::path>{data_ / "folder/inside"});
}

TEST_F(StorageTest, FailedWriteWithoutOutParamLogsTheError) {
  LogCapture log;
  EXPECT_FALSE(Storage::WriteAllTextAtomic(data_ / "missing/save.json", "new"));
  // One failed write gives one log entry, not one for each step that noticed it.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, (data_ / "missing/save.json").string()));
}

// A full disk in the middle of the write: the old file must survive whole and the partial temporary
// file must be gone. The file-size limit makes write() fail part-way, as a full disk would.
TEST_F(StorageTest, WriteFailingMidwayKeepsTheOldFileIntact) {
  const std::string oldText = "{\"Coins\": 25000}";
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "save.json", oldText));

  // Declared outside the block so that the checks run after the limit is lifted; while it holds, a
  // test report written to a file could fail as well.
  bool ok = true;
  std::string error;
  {
    gc_test_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.active());
    // 100000 bytes against a limit of 4096: the beginning can be written and the rest cannot, so
    // the failure comes after the temporary file already has content.
    ok = Storage::WriteAllTextAtomic(data_ / "save.json", std::string(100000, 'x'), error);
  }

  EXPECT_FALSE(ok);
  // This is the system's text for exceeding the file-size limit, so it proves that the write
  // failed for the intended reason and not earlier, for instance when opening the file.
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(Storage::ReadAllText(data_ / "save.json"), oldText);
  EXPECT_EQ(Storage::ListDirectory(data_.path()), std::vector<fs::path>{data_ / "save.json"});
}

TEST_F(StorageTest, ReadOfMissingFileOrFolderGivesNothingWithAReason) {
  std::string error;
  EXPECT_FALSE(Storage::ReadAllText(data_ / "none", error).has_value());
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  // On Linux a folder can be opened for reading and the error comes at the read, so checking the
  // open alone would not be enough.
  EXPECT_FALSE(Storage::ReadAllText(data_.path(), error).has_value());
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

// --- Folders ------------------------------------------------------------------------------------

TEST_F(StorageTest, FolderOperations) {
  EXPECT_FALSE(Storage::Exists(data_ / "cache"));
  ASSERT_TRUE(Storage::CreateDirectories(data_ / "cache/p2"));
  ASSERT_TRUE(Storage::CreateDirectories(data_ / "cache/p1"));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "cache/b.png", "b"));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "cache/p1/a.mp4", "a"));
  // The entries were made in another order, p2 before p1, and come back sorted by path, although
  // directory iteration promises no order. The file inside p1 is missing from the list because
  // only one level is read.
  EXPECT_EQ(Storage::ListDirectory(data_ / "cache"),
            (std::vector<fs::path>{data_ / "cache/b.png", data_ / "cache/p1", data_ / "cache/p2"}));
  EXPECT_TRUE(Storage::ListDirectory(data_ / "nowhere").empty());

  EXPECT_TRUE(Storage::DeleteRecursive(data_ / "cache"));
  EXPECT_FALSE(Storage::Exists(data_ / "cache"));
  EXPECT_TRUE(Storage::DeleteRecursive(data_ / "cache"));  // already gone

  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "file", "x"));
  EXPECT_FALSE(Storage::CreateDirectories(data_ / "file/sub"));
}

TEST_F(StorageTest, CreationTimeOfANewFileIsNow) {
  EXPECT_FALSE(Storage::CreationTime(data_ / "none").has_value());
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "f", "x"));
  const auto created = Storage::CreationTime(data_ / "f");
  ASSERT_TRUE(created.has_value());
  const auto age = std::chrono::system_clock::now() - *created;
  // The absolute value also rejects a time far in the future, which would otherwise pass as a
  // negative age.
  EXPECT_LT(std::chrono::abs(age), std::chrono::minutes(1));
}

}  // namespace
