/*
 * Checks that integer preferences act as a write-through store over one JSON file in the
 * persistent data folder. The fixture's temporary folder gives each test a file of its own, and
 * the tests look at it from two sides: through the PlayerPrefs calls, and through the raw JSON
 * read back with Storage. Reload drops the values held in memory, so what is read after it must
 * have come from disk. PlayerPrefs is static state, so the data path in force at the moment of a
 * call decides which file is used.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "tests/support/TempDataDir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Storage;
using gc_test_support::TempDataDir;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // Reads the disk directly, past the values in memory. A missing file gives JSON null, and the
  // false argument turns parse exceptions off, so malformed text gives a discarded value; neither
  // equals an object, so the comparison fails instead of throwing.
  nlohmann::json FileJson() const {
    const auto text = Storage::ReadAllText(PlayerPrefs::FilePath());
    if (!text) return nullptr;
    return nlohmann::json::parse(*text, nullptr, false);
  }
  TempDataDir data_;
};

TEST_F(PlayerPrefsTest, AbsentKeyGivesTheDefault) {
  EXPECT_FALSE(PlayerPrefs::HasKey("ConsentGiven"));
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven"), 0);
  EXPECT_FALSE(Storage::Exists(PlayerPrefs::FilePath()));  // reading creates nothing
}

TEST_F(PlayerPrefsTest, ValuesAreWrittenThroughAndSurviveAReload) {
  PlayerPrefs::SetInt("ConsentGiven", 1);
  PlayerPrefs::SetInt("Negative", -7);
  EXPECT_EQ(FileJson(), nlohmann::json::parse(R"({"ConsentGiven": 1, "Negative": -7})"));
  // Without this the checks below could be answered from memory and would pass even if nothing had
  // reached the file.
  PlayerPrefs::Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("ConsentGiven"));
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Negative"), -7);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreSaved) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::DeleteKey("a");
  // No Save call comes before this, so the deletion itself must have written the file.
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  // DeleteAll leaves a file with an empty object in it; for a missing file FileJson would give
  // null.
  EXPECT_EQ(FileJson(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, InvalidFileWarnsOnceStartsEmptyAndIsRepairedByTheNextSet) {
  for (const char* text : {"not json {", "", "[1, 2, 3]", "\xFF\xFE"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Storage::WriteAllTextAtomic(PlayerPrefs::FilePath(), text));
    PlayerPrefs::Reload();
    // Starts after Reload, so the single warning counted below has to come from the first read;
    // the two reads after it must stay silent.
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("ConsentGiven"));
    EXPECT_EQ(PlayerPrefs::GetInt("Other", 5), 5);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a valid preferences file"));
    PlayerPrefs::SetInt("ConsentGiven", 1);
    EXPECT_EQ(FileJson(), nlohmann::json::parse(R"({"ConsentGiven": 1})"));
  }
}

TEST_F(PlayerPrefsTest, EntriesThatAreNotIntegersAreSkipped) {
  // 99999999999 is a whole number but above 2147483647, the largest 32-bit int, so it is skipped
  // like the string and the 1.5. That makes three messages, while the good entry still loads.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(PlayerPrefs::FilePath(),
                                          R"({"good": 3, "text": "x", "float": 1.5, "huge": 99999999999})"));
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("text"));
  EXPECT_FALSE(PlayerPrefs::HasKey("float"));
  EXPECT_FALSE(PlayerPrefs::HasKey("huge"));
  EXPECT_EQ(log.Count("not an integer"), 3);
}

TEST_F(PlayerPrefsTest, UnwritableFolderLogsAnErrorAndKeepsTheValueInMemory) {
  // A regular file in the middle of the path makes the folder impossible to create, even for a
  // user whom folder permissions would not stop.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "blocker", "a file where the folder should be"));
  Storage::SetPersistentDataPath(data_ / "blocker/data");
  LogCapture log;
  PlayerPrefs::SetInt("ConsentGiven", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("ConsentGiven", 2), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "blocker/data"));
  log.Clear();
  PlayerPrefs::Save();  // still impossible: reported again, no crash
  EXPECT_TRUE(log.Contains(LogLevel::Error, "blocker/data"));
}

TEST_F(PlayerPrefsTest, SaveWritesWhatAnEarlierFailedWriteLost) {
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "later", "file for now"));
  Storage::SetPersistentDataPath(data_ / "later");
  {
    LogCapture quiet;
    PlayerPrefs::SetInt("k", 4);  // the data path is a file: fails
  }
  // With the file gone the folder can be created. Save must then write the value from memory
  // although nothing was set since the failure.
  ASSERT_TRUE(Storage::DeleteRecursive(data_ / "later"));
  PlayerPrefs::Save();
  EXPECT_EQ(FileJson(), nlohmann::json::parse(R"({"k": 4})"));
}

TEST_F(PlayerPrefsTest, EachDataFolderHasItsOwnPreferences) {
  PlayerPrefs::SetInt("k", 1);
  {
    // Moves the data path to a fresh folder, so the same key is absent here without any Reload.
    TempDataDir other;
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("k", 2);
  }
  Storage::SetPersistentDataPath(data_.path());
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
}

}  // namespace
