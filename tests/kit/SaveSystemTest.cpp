/*
 * Exercises saving and loading in a temporary data folder. A save turns the live record in
 * SaveData::Instance into JSON, stores a SHA-256 digest of its hashed fields with it and writes
 * the file; a load recomputes that digest and either keeps the values or moves the file aside and
 * starts from defaults. The record, the data path and the failure state are shared by all calls,
 * so the fixture sets up a context and a new record for each test. A typical test saves, alters
 * the file, starts a log capture and then loads into a fresh record.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/storage/Storage.h"
#include "kit/SaveData.h"
#include "kit/TBK_SaveSystem.h"
#include "kit/shared/SharedUtils.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Storage;
using gc_test_support::TempDataDir;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Generic::PlaceableObjectData;
using PelkoLabs::Tobok::Generic::PlayerData;
using PelkoLabs::Tobok::Generic::SaveData;
using PelkoLabs::Tobok::Generic::TBK_SaveSystem;
using Json = nlohmann::ordered_json;

// Belongs to a digest mismatch alone; other damage has its own warning. Its absence is how the
// tests see that a file was accepted.
constexpr const char* kWarning = "Save file modification detected, Resetting your progress !";

class SaveSystemTest : public gc_test::ContextTest {
 protected:
  // The kit's own messages appear only with the switch on, and several tests count them. The new
  // record keeps values of an earlier test out.
  void SetUp() override {
    SharedUtils::EnableLogs = true;
    SaveData::Instance = std::make_shared<SaveData>();
  }

  // Asked for at each use, because some tests move the data folder halfway.
  std::string Path() const { return TBK_SaveSystem::GetSavePath(); }
  std::string FileText() const { return Storage::ReadAllText(Path()).value_or("<missing>"); }
  // Throws on text that is not JSON, so it suits only files known to be whole.
  Json FileJson() const { return Json::parse(FileText()); }
  // A failed ASSERT leaves only this helper; the calling test goes on.
  void WriteFile(const std::string& text) const { ASSERT_TRUE(Storage::WriteAllTextAtomic(Path(), text)); }
  // Rewrites the file but leaves the stored digest as it was unless the edit changes it, so a
  // changed hashed field no longer matches.
  void EditFile(const std::function<void(Json&)>& edit) const {
    Json j = FileJson();
    edit(j);
    WriteFile(j.dump(4));
  }

  // The record a player would have after a while.
  static void Play(SaveData& s) {
    // Each value set here differs from its default, so a field lost on the way shows up.
    // LastObjectId is 2, one past the highest id below, and a load therefore has no reason to
    // raise it.
    s.OwnedClub = true;
    // Quotes and a two-byte character make the name depend on correct escaping and UTF-8 handling.
    s.ClubName = "Pixel \"Palace\" \xC3\xA9";
    s.ClubWallTextureIndex = 3;
    s.PlaceablesList = {PlaceableObjectData(0, 1, 2, 10, {1.5f, 0, -3.25f}, {0, 0.70710677f, 0, 0.70710677f}),
                        PlaceableObjectData(1, 0, 4, 0, {0.1f, 0.2f, 0.3f}, {})};
    s.LastObjectId = 2;
    s.MusicVolume = 0.35f;
    s.SFXVolume = 0.8f;
    s.GraphicsQuality = 0;
    s.Level = 4;
    s.Coins = 1234;
    s.Gems = 17;
    s.PlayersData = {PlayerData(true), PlayerData(false), PlayerData(true)};
    s.PelkoAdsCounter = 5;
    s.PelkoAdsConditionalCounter = 2;
  }

  // Reads the file into a fresh record, as a new process would.
  static void LoadFresh() {
    // The swap matters: keys absent from the file leave the record's fields alone, so loading onto
    // a used record would keep old values.
    SaveData::Instance = std::make_shared<SaveData>();
    TBK_SaveSystem::LoadProgress();
  }

  // Leaves out hashOfSaveData, which holds a real digest once the defaults have been written.
  static void ExpectDefaults(const SaveData& s) {
    EXPECT_FALSE(s.OwnedClub);
    EXPECT_EQ(s.ClubName, "Club name will appear here!");
    EXPECT_EQ(s.ClubWallTextureIndex, 0);
    EXPECT_TRUE(s.PlaceablesList.empty());
    EXPECT_EQ(s.LastObjectId, 0);
    EXPECT_EQ(s.MusicVolume, 1.0f);
    EXPECT_EQ(s.SFXVolume, 1.0f);
    EXPECT_EQ(s.GraphicsQuality, 2);
    EXPECT_EQ(s.Level, 1);
    EXPECT_EQ(s.Coins, 25000);
    EXPECT_EQ(s.Gems, 0);
    EXPECT_TRUE(s.PlayersData.empty());
    EXPECT_EQ(s.PelkoAdsCounter, 0);
    EXPECT_EQ(s.PelkoAdsConditionalCounter, 0);
  }

  static bool IsLowerHexDigest(const std::string& s) {
    // SHA-256 gives 32 bytes, two hex digits each.
    return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
  }

  // Index of the first log entry containing text, or -1.
  static int IndexOf(const LogCapture& log, const std::string& text) {
    // Gives positions rather than a yes or no, so that tests can check the order of two messages.
    for (std::size_t i = 0; i < log.Entries().size(); ++i)
      if (log.Entries()[i].text.find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }

  // The test framework builds a new fixture object for each test, so no test sees another's files.
  TempDataDir data_;
};

// --- Record and projection ----------------------------------------------------------------------

TEST_F(SaveSystemTest, FullStateConstructorSetsElevenFieldsAndKeepsTheSettingsDefaults) {
  // Many neighbouring arguments are plain ints that the compiler would let trade places. The
  // numbers 7, 100, 3, 9, 4, 2 and 6 are all different, so a swap fails below.
  const SaveData s(7, 100, 3, {PlayerData(true)}, 9, 4, true, "Mine", 2, {PlaceableObjectData(5, 1, 1, 8, {}, {})}, 6);
  EXPECT_EQ(s.Level, 7);
  EXPECT_EQ(s.Coins, 100);
  EXPECT_EQ(s.Gems, 3);
  ASSERT_EQ(s.PlayersData.size(), 1u);
  EXPECT_TRUE(s.PlayersData[0].isUnlocked);
  EXPECT_EQ(s.PelkoAdsCounter, 9);
  EXPECT_EQ(s.PelkoAdsConditionalCounter, 4);
  EXPECT_TRUE(s.OwnedClub);
  EXPECT_EQ(s.ClubName, "Mine");
  EXPECT_EQ(s.ClubWallTextureIndex, 2);
  ASSERT_EQ(s.PlaceablesList.size(), 1u);
  EXPECT_EQ(s.PlaceablesList[0].id, 5);
  EXPECT_EQ(s.LastObjectId, 6);
  EXPECT_EQ(s.MusicVolume, 1.0f);
  EXPECT_EQ(s.SFXVolume, 1.0f);
  EXPECT_EQ(s.GraphicsQuality, 2);
  EXPECT_EQ(s.hashOfSaveData, "");
}

TEST_F(SaveSystemTest, HashedTextIsTheLiveRecordWithSettingsAndDigestAtTheirDefaults) {
  Play(*SaveData::Instance);
  // An old digest must not enter the hashed text, or the result would depend on the save before
  // it.
  SaveData::Instance->hashOfSaveData = "stale";
  const Json hashed = Json::parse(TBK_SaveSystem::SaveObjectJSON());
  Json expected = engine::ToJson(*SaveData::Instance);
  expected["MusicVolume"] = 1.0;
  expected["SFXVolume"] = 1.0;
  expected["GraphicsQuality"] = 2;
  expected["hashOfSaveData"] = "";
  EXPECT_EQ(hashed, expected);
  // The same text must come from serialising the projected record, so both routes to the hashed
  // form agree.
  EXPECT_EQ(TBK_SaveSystem::SaveObjectJSON(), engine::ToJsonText(SaveData::SaveObjectCreator()));
}

// A field added to the record must be put on one list or the other, or it would silently be left
// out of (or wrongly fed into) the digest.
TEST_F(SaveSystemTest, EveryFieldIsEitherHashedOrExcludedFromTheDigest) {
  std::vector<std::string> fields;
  // Fields takes any callable with a name and a reference. This one keeps only the names, so a new
  // field turns up here without a change to the test.
  auto collect = [&](std::string_view name, auto&) { fields.emplace_back(name); };
  SaveData record;
  record.Fields(collect);
  std::vector<std::string> decided(SaveData::kHashedFields.begin(), SaveData::kHashedFields.end());
  decided.insert(decided.end(), SaveData::kUnhashedFields.begin(), SaveData::kUnhashedFields.end());
  // Sorting makes the order of the lists irrelevant. A field on both lists appears twice in
  // decided and fails the comparison, as does one on neither.
  std::sort(fields.begin(), fields.end());
  std::sort(decided.begin(), decided.end());
  EXPECT_EQ(fields, decided) << "each field of the record is on exactly one of the two lists";

  // And the lists are what the digest does: an unhashed field never shows in the hashed text.
  Play(*SaveData::Instance);
  // After Play the volume and quality settings differ from their defaults, so finding the defaults
  // in the hashed text proves those fields were replaced.
  const Json live = engine::ToJson(*SaveData::Instance);
  const Json hashed = Json::parse(TBK_SaveSystem::SaveObjectJSON());
  const Json defaults = engine::ToJson(SaveData());
  for (std::string_view name : SaveData::kHashedFields)
    EXPECT_EQ(hashed[std::string(name)], live[std::string(name)]) << name;
  for (std::string_view name : SaveData::kUnhashedFields)
    EXPECT_EQ(hashed[std::string(name)], defaults[std::string(name)]) << name;
}

TEST_F(SaveSystemTest, HashGeneratorIsLowerCaseHexSha256OfTheUtf8Bytes) {
  struct Case {
    const char* text;
    const char* digest;
  };
  // The 56-byte text has no room for the padding in its first 64-byte block and needs a second
  // one. The last case shows that the two UTF-8 bytes are hashed, not the single character.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"\xC3\xA9", "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},  // "é" in UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(TBK_SaveSystem::HashGenerator(c.text), c.digest) << c.text;
}

TEST_F(SaveSystemTest, SavePathIsTheDataFolderAndTheFileName) {
  EXPECT_EQ(Path(), (data_.path() / "SavedGame.json").string());
}

// --- First run and round trip -------------------------------------------------------------------

TEST_F(SaveSystemTest, FirstRunCreatesTheDefaultFile) {
  LogCapture log;
  TBK_SaveSystem::LoadProgress();
  const Json j = FileJson();
  std::vector<std::string> keys;
  // The ordered JSON type keeps the file's key order, so the comparison below pins the order as
  // well as the names.
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"OwnedClub", "ClubName", "ClubWallTextureIndex", "PlaceablesList",
                                            "LastObjectId", "MusicVolume", "SFXVolume", "GraphicsQuality", "Level",
                                            "Coins", "Gems", "PlayersData", "PelkoAdsCounter",
                                            "PelkoAdsConditionalCounter", "hashOfSaveData"}));
  EXPECT_EQ(j["Level"], 1);
  EXPECT_EQ(j["Coins"], 25000);
  EXPECT_EQ(j["Gems"], 0);
  EXPECT_EQ(j["MusicVolume"], 1.0);
  EXPECT_EQ(j["SFXVolume"], 1.0);
  EXPECT_EQ(j["GraphicsQuality"], 2);
  EXPECT_EQ(j["ClubName"], "Club name will appear here!");
  EXPECT_EQ(j["PlaceablesList"], Json::array());
  EXPECT_EQ(j["PlayersData"], Json::array());
  const std::string digest = j["hashOfSaveData"];
  EXPECT_TRUE(IsLowerHexDigest(digest)) << digest;
  // Works after the digest has been stored, because the hashed text always has that field empty.
  EXPECT_EQ(digest, TBK_SaveSystem::HashGenerator(TBK_SaveSystem::SaveObjectJSON()));
  EXPECT_EQ(SaveData::Instance->hashOfSaveData, digest);

  // A first run reports the creation and nothing else; there is no additional loaded message.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Entries()[0].text, "Tobok: Game save file successfully created at: " + Path());
}

TEST_F(SaveSystemTest, FileIsThePrettyTextOfTheRecordWithItsDigest) {
  Play(*SaveData::Instance);
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  // The live record is compared with its digest included, so SaveProgress must also have stored
  // the digest in memory.
  EXPECT_EQ(FileText(), engine::ToJsonText(*SaveData::Instance));
  // The line breaks and four spaces are part of the search, which fixes the layout of the file.
  EXPECT_NE(FileText().find("\n    \"Coins\": 1234,\n"), std::string::npos);
  EXPECT_NE(FileText().find("\"MusicVolume\": 0.35,"), std::string::npos);  // shortest float form
  const Json j = FileJson();
  EXPECT_EQ(j["PlaceablesList"][0]["position"], Json::parse(R"({"x": 1.5, "y": 0.0, "z": -3.25})"));
  EXPECT_EQ(j["PlaceablesList"][1]["rotation"], Json::parse(R"({"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0})"));
  EXPECT_EQ(j["PlayersData"], Json::parse(R"([{"isUnlocked": true}, {"isUnlocked": false}, {"isUnlocked": true}])"));
}

TEST_F(SaveSystemTest, SaveThenLoadRestoresEveryField) {
  Play(*SaveData::Instance);
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  const std::string written = FileText();
  LogCapture log;
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  // Comparing the whole text covers every field at once, the digest too.
  EXPECT_EQ(engine::ToJsonText(*SaveData::Instance), written);
  const SaveData& s = *SaveData::Instance;
  EXPECT_EQ(s.ClubName, "Pixel \"Palace\" \xC3\xA9");
  // Exact equality is intended: the short text 0.35 must read back as the very same float.
  EXPECT_EQ(s.MusicVolume, 0.35f);
  ASSERT_EQ(s.PlaceablesList.size(), 2u);
  EXPECT_EQ(s.PlaceablesList[0].rotation.y, 0.70710677f);
  EXPECT_EQ(s.PlaceablesList[1].position.x, 0.1f);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "Tobok: Game save file successfully loaded from: " + Path());
}

TEST_F(SaveSystemTest, LoadingWhatWasJustWrittenAlwaysPasses) {
  // A fixed seed repeats the same values on every run of a build, so a failing round can be
  // reproduced.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> any(-1000.0f, 1000.0f);
  std::uniform_int_distribution<int> small(0, 20);
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    // Taken again in each round, because LoadFresh has replaced the record and the old reference
    // no longer refers to it. The lists come back from the file and grow by one entry a round.
    SaveData& s = *SaveData::Instance;
    // Runs from -5000 to 15000, so negative balances are covered too.
    s.Coins = small(rng) * 1000 - 5000;
    s.MusicVolume = any(rng) / 1000.0f;
    s.ClubName = "Club " + std::to_string(round);
    // The object gets the old value and LastObjectId moves one past it, which keeps a load from
    // raising the id.
    s.PlaceablesList.push_back(PlaceableObjectData(s.LastObjectId++, small(rng), small(rng), small(rng),
                                                   {any(rng), any(rng), any(rng)},
                                                   engine::Quaternion::Euler(any(rng), any(rng), any(rng))));
    s.PlayersData.push_back(PlayerData(small(rng) % 2 == 0));
    ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
    const std::string written = FileText();
    LogCapture log;
    LoadFresh();
    ASSERT_FALSE(log.Contains(kWarning));
    EXPECT_EQ(engine::ToJsonText(*SaveData::Instance), written);
  }
}

// A club of a thousand objects is hashed in many pieces as its text is written: the stored digest is
// still that of the whole hashed text, and a change far into it is caught.
TEST_F(SaveSystemTest, LargeSaveIsDigestedAsOneText) {
  SaveData& s = *SaveData::Instance;
  for (int i = 0; i < 1000; ++i)
    s.PlaceablesList.push_back(PlaceableObjectData(s.LastObjectId++, i % 3, i % 7, 10, {i * 0.5f, 0, -i * 0.25f},
                                                   engine::Quaternion::Euler(0, static_cast<float>(i), 0)));
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  const std::string hashed = TBK_SaveSystem::SaveObjectJSON();
  // Makes sure the text is long enough for hashing in pieces to matter.
  ASSERT_GT(hashed.size(), 200000u);
  EXPECT_EQ(FileJson()["hashOfSaveData"], TBK_SaveSystem::HashGenerator(hashed));
  {
    // The inner scope ends this capture before the next one begins, so the two loads are judged
    // apart.
    LogCapture log;
    LoadFresh();
    EXPECT_FALSE(log.Contains(kWarning));
    EXPECT_EQ(SaveData::Instance->PlaceablesList.size(), 1000u);
  }
  // A change from 10 to 9 in the last but one object, near the end of the list.
  EditFile([](Json& j) { j["PlaceablesList"][998]["remainingLife"] = 9; });
  LogCapture log;
  LoadFresh();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, kWarning));
  EXPECT_TRUE(SaveData::Instance->PlaceablesList.empty());
}

TEST_F(SaveSystemTest, NonFinitePositionDoesNotLoseProgress) {
  Play(*SaveData::Instance);
  // JSON has no number for NaN, so this value cannot come back as it was. The digest must still
  // match what is read, and the other fields must survive.
  SaveData::Instance->PlaceablesList[0].position.y = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  LogCapture log;
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Coins, 1234);
}

// --- Tamper check ---------------------------------------------------------------------------------

struct Edit {
  // Names the case in failure messages; apply changes the parsed file before it is written back.
  const char* name;
  std::function<void(Json&)> apply;
};

TEST_F(SaveSystemTest, EditOfAHashedFieldOrOfTheDigestResetsProgress) {
  // Each edit either changes the hashed text or spoils the digest. Removing Coins counts as a
  // change because the default 25000 takes the place of 1234, while a missing, empty or null
  // digest is never taken as a match.
  const Edit edits[] = {
      {"Coins", [](Json& j) { j["Coins"] = 999999; }},
      {"Gems", [](Json& j) { j["Gems"] = 18; }},
      {"Level", [](Json& j) { j["Level"] = 40; }},
      {"OwnedClub", [](Json& j) { j["OwnedClub"] = false; }},
      {"ClubName", [](Json& j) { j["ClubName"] = "Renamed"; }},
      {"ClubWallTextureIndex", [](Json& j) { j["ClubWallTextureIndex"] = 1; }},
      {"LastObjectId", [](Json& j) { j["LastObjectId"] = 3; }},
      {"PelkoAdsCounter", [](Json& j) { j["PelkoAdsCounter"] = 6; }},
      {"PelkoAdsConditionalCounter", [](Json& j) { j["PelkoAdsConditionalCounter"] = 0; }},
      {"placed object life", [](Json& j) { j["PlaceablesList"][0]["remainingLife"] = 99; }},
      {"placed object position", [](Json& j) { j["PlaceablesList"][1]["position"]["x"] = 0.5; }},
      {"placed object removed", [](Json& j) { j["PlaceablesList"].erase(1); }},
      {"player unlocked", [](Json& j) { j["PlayersData"][1]["isUnlocked"] = true; }},
      {"Coins of the wrong type", [](Json& j) { j["Coins"] = "lots"; }},
      {"Coins removed (not the default)", [](Json& j) { j.erase("Coins"); }},
      {"digest removed", [](Json& j) { j.erase("hashOfSaveData"); }},
      {"digest empty", [](Json& j) { j["hashOfSaveData"] = ""; }},
      {"digest null", [](Json& j) { j["hashOfSaveData"] = nullptr; }},
      {"digest upper case",
       [](Json& j) {
         // The digest has the same value in capitals, yet it is refused because it is compared as
         // text. The cast is needed since toupper accepts only values in the unsigned char range.
         std::string d = j["hashOfSaveData"];
         for (auto& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         j["hashOfSaveData"] = d;
       }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.name);
    // The previous case ended with a record of defaults, so each case starts with a new one and
    // fills it again.
    SaveData::Instance = std::make_shared<SaveData>();
    Play(*SaveData::Instance);
    ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
    EditFile(edit.apply);

    LogCapture log;
    LoadFresh();
    ExpectDefaults(*SaveData::Instance);
    EXPECT_EQ(log.Count(kWarning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kWarning));
    // The warning, then the loaded-from message.
    const int warning = IndexOf(log, kWarning);
    const int loaded = IndexOf(log, "Tobok: Game save file successfully loaded from: " + Path());
    // IndexOf gives -1 for a missing message, and any found index is greater than that. Without
    // this check the order test would pass with no warning at all.
    EXPECT_GE(warning, 0);
    EXPECT_GT(loaded, warning);
    // Nothing of the old file survives: it now holds the defaults and passes its own check.
    EXPECT_EQ(FileText(), engine::ToJsonText(*SaveData::Instance));
    EXPECT_EQ(FileJson()["Coins"], 25000);
    // The volume is not hashed, but a reset replaces the whole record, so the player's settings go
    // as well.
    EXPECT_EQ(FileJson()["MusicVolume"], 1.0);
    LogCapture again;
    // A second load shows that the replacement carries a valid digest and that the reset does not
    // repeat at each start.
    LoadFresh();
    EXPECT_FALSE(again.Contains(kWarning));
  }
}

TEST_F(SaveSystemTest, EditsThatDoNotChangeTheHashedTextAreAccepted) {
  // The settings are outside the digest and an unknown key is never read. The last case changes
  // nothing itself and relies on the compact rewrite below.
  const Edit edits[] = {
      {"MusicVolume", [](Json& j) { j["MusicVolume"] = 0.25; }},
      {"SFXVolume", [](Json& j) { j["SFXVolume"] = 0.0; }},
      {"GraphicsQuality", [](Json& j) { j["GraphicsQuality"] = 1; }},
      {"unknown key", [](Json& j) { j["Cheat"] = true; }},
      {"reformatted", [](Json&) {}},  // the check covers the values, not the file's layout
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.name);
    SaveData::Instance = std::make_shared<SaveData>();
    Play(*SaveData::Instance);
    ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
    EditFile(edit.apply);
    const Json edited = FileJson();
    WriteFile(edited.dump());  // compact, unlike what the system writes

    LogCapture log;
    LoadFresh();
    EXPECT_FALSE(log.Contains(kWarning));
    EXPECT_EQ(SaveData::Instance->Coins, 1234);
    // Values outside the digest are still taken from the file, so the edited settings are what the
    // game gets.
    EXPECT_EQ(SaveData::Instance->MusicVolume, edited["MusicVolume"].get<float>());
    EXPECT_EQ(SaveData::Instance->SFXVolume, edited["SFXVolume"].get<float>());
    EXPECT_EQ(SaveData::Instance->GraphicsQuality, edited["GraphicsQuality"].get<int>());
  }
}

TEST_F(SaveSystemTest, RemovingAKeyThatHoldsItsDefaultDoesNotReset) {
  Play(*SaveData::Instance);
  // With both at 0, an absent key and a stored one read the same and hash the same. Gems at 17
  // would have become 0 and failed the check.
  SaveData::Instance->Gems = 0;
  SaveData::Instance->ClubWallTextureIndex = 0;
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  EditFile([](Json& j) {
    j.erase("Gems");
    j.erase("ClubWallTextureIndex");
    j.erase("MusicVolume");
  });
  LogCapture log;
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Coins, 1234);
  EXPECT_EQ(SaveData::Instance->MusicVolume, 1.0f);  // absent: the fresh record's default
}

TEST_F(SaveSystemTest, FileWithoutDigestResetsEvenWhenTheRecordInMemoryHoldsAValidOne) {
  Play(*SaveData::Instance);
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());  // the live record now holds the right digest
  EditFile([](Json& j) { j.erase("hashOfSaveData"); });
  LogCapture log;
  // LoadFresh would hide the point here. The absent key leaves the field alone, so the loader must
  // not take the digest already in memory for the file's.
  TBK_SaveSystem::LoadProgress();  // onto the same record
  EXPECT_TRUE(log.Contains(LogLevel::Warning, kWarning));
  ExpectDefaults(*SaveData::Instance);
}

// --- Damaged, unreadable and odd files ---------------------------------------------------------

// Every damaged file: progress starts again from the defaults, the old bytes are kept aside, and the
// log says what was wrong; only a digest mismatch carries the modification warning.
TEST_F(SaveSystemTest, ADamagedFileIsMovedAsideAndTheLogSaysWhatWasWrong) {
  Play(*SaveData::Instance);
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  const std::string valid = FileText();
  std::string oneByteChanged = valid;
  // The text becomes 9234, still a valid number, so only the digest can show the change.
  oneByteChanged[valid.find("1234")] = '9';  // the coins
  std::string notUtf8 = valid;
  // The byte 0xFF never occurs in UTF-8, so parsing fails before any digest is compared.
  notUtf8[valid.find("Pixel")] = '\xFF';
  struct Case {
    const char* name;
    std::string text;
    const char* what;
  };
  // The binary case gives its length because it starts with a zero byte. The nested key replaces
  // the last two characters of a valid file and puts 65 arrays inside the outer object, past the
  // limit of 64. The cuts added afterwards all end before the closing brace.
  std::vector<Case> cases = {
      {"empty", "", "is empty"},
      {"blank", " \n\t ", "is empty"},
      {"garbage", "garbage", "is not JSON"},
      {"binary", std::string("\0\xFF\xFE{", 4), "is not JSON"},
      {"array", "[1, 2, 3]", "is not a JSON object"},
      {"null", "null", "is not a JSON object"},
      {"number", "42", "is not a JSON object"},
      {"string", "\"text\"", "is not a JSON object"},
      {"no digest", "{}", "does not match its digest"},
      {"one byte changed", oneByteChanged, "does not match its digest"},
      {"not UTF-8", notUtf8, "is not JSON"},
      {"deep", std::string(100000, '[') + std::string(100000, ']'), "is nested deeper than 64 levels"},
      {"deep in a key", valid.substr(0, valid.size() - 2) + ",\"x\":" + std::string(65, '[') +
                            std::string(65, ']') + "}",
       "is nested deeper than 64 levels"},
  };
  // Cut at bytes spread over the whole file, from the first to the last.
  for (std::size_t cut = 1; cut < valid.size() - 1; cut += valid.size() / 13)
    cases.push_back({"cut", valid.substr(0, cut), "is not JSON"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " (" + std::to_string(c.text.size()) + " bytes)");
    // Clears what earlier cases left, so that exactly one kept file can be expected; the save
    // itself stays until it is overwritten.
    for (const auto& old : Storage::ListDirectory(data_.path()))
      if (old.filename() != TBK_SaveSystem::kSaveFileName) std::filesystem::remove(old);
    WriteFile(c.text);
    LogCapture log;
    LoadFresh();
    ExpectDefaults(*SaveData::Instance);
    // Selects which of the two warnings is due; the other one must be absent.
    const bool digest = std::string(c.what) == "does not match its digest";
    EXPECT_EQ(log.Contains(LogLevel::Warning, kWarning), digest);
    EXPECT_EQ(log.Contains(LogLevel::Warning, TBK_SaveSystem::kDamagedWarning), !digest);
    const int said = IndexOf(log, std::string("the save file ") + c.what + "; it is kept as '");
    // Rules out -1, which the order check on the next line would otherwise accept.
    EXPECT_GE(said, 0);
    EXPECT_GT(IndexOf(log, "successfully loaded from"), said);
    EXPECT_EQ(FileText(), engine::ToJsonText(*SaveData::Instance)) << "a new save in its place";
    std::vector<std::filesystem::path> kept;
    for (const auto& p : Storage::ListDirectory(data_.path()))
      if (p.filename().string().starts_with(TBK_SaveSystem::kDamagedPrefix)) kept.push_back(p);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Storage::ReadAllText(kept[0]).value_or("<missing>"), c.text) << "the old bytes, untouched";
    EXPECT_TRUE(log.Contains(kept[0].string()));
    // The defaults were written successfully, so a damaged file does not count as a failed save.
    EXPECT_TRUE(TBK_SaveSystem::ProgressSaved());
  }
}

TEST_F(SaveSystemTest, AFileLargerThanTheCapIsMovedAsideUnread) {
  // The padding alone is as long as the cap, so the whole file exceeds it. The text is well-formed
  // JSON, so the size is what gets reported.
  WriteFile("{\"Coins\": 5, \"pad\": \"" + std::string(TBK_SaveSystem::kMaxSaveBytes, 'x') + "\"}");
  LogCapture log;
  LoadFresh();
  ExpectDefaults(*SaveData::Instance);
  EXPECT_TRUE(log.Contains("the save file is larger than 16 MiB; it is kept as"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, TBK_SaveSystem::kDamagedWarning));
}

TEST_F(SaveSystemTest, TheThreeNewestDamagedFilesAreKept) {
  for (int i = 0; i < 5; ++i) {
    // Overwrites the default save left by the previous load, so each round has a newly damaged
    // file to move aside.
    WriteFile("damaged " + std::to_string(i));
    LoadFresh();
  }
  std::vector<std::string> kept;
  for (const auto& p : Storage::ListDirectory(data_.path()))
    if (p.filename().string().starts_with(TBK_SaveSystem::kDamagedPrefix))
      kept.push_back(Storage::ReadAllText(p).value_or(""));
  // Rounds 0 and 1 have been dropped. The comparison also expects the directory listing to give
  // the kept files oldest first.
  EXPECT_EQ(kept, (std::vector<std::string>{"damaged 2", "damaged 3", "damaged 4"}));
}

// A file that is there but cannot be read is never replaced: not at start, not by any later save.
TEST_F(SaveSystemTest, ASaveThatCannotBeReadIsNeverOverwritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // Opening a FIFO for reading normally waits for a writer and would hang the start. A folder
  // exists under the right name but has no bytes to read.
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"folder", [](const std::string& p) { ASSERT_TRUE(Storage::CreateDirectories(p + "/inside")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Failure counts and messages that are given once belong to a run, so both cases need to start
    // from zero.
    engine::Context run;  // a run of its own
    SaveData::Instance = std::make_shared<SaveData>();
    // Removes whole trees, since the path may hold a folder with contents.
    std::filesystem::remove_all(Path());
    c.make(Path());
    // Looks at the entry itself without opening it or following a link, so it works on a FIFO too.
    const auto type = std::filesystem::symlink_status(Path()).type();
    LogCapture log;
    LoadFresh();  // returns: a FIFO is not opened for reading
    ExpectDefaults(*SaveData::Instance);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "save file unreadable"));
    EXPECT_EQ(log.Count("progress is not saved in this run"), 1);
    EXPECT_FALSE(log.Contains(kWarning));
    EXPECT_FALSE(TBK_SaveSystem::ProgressSaved());
    // Changing the balance saves by itself, so this is the first refused save and the explicit one
    // below the second. The load adds none, which gives the count of 2.
    SaveData::AddCoins(5);
    EXPECT_FALSE(TBK_SaveSystem::SaveProgress());
    EXPECT_EQ(std::filesystem::symlink_status(Path()).type(), type) << "left as it is";
    EXPECT_EQ(TBK_SaveSystem::Status().failedSaves, 2);
    EXPECT_EQ(TBK_SaveSystem::TakeScreenWarning(), TBK_SaveSystem::kNotSavedUnreadable);
    EXPECT_EQ(log.Count("save file unreadable"), 1) << "said once";
  }
}

TEST_F(SaveSystemTest, TemporaryFilesOfKilledWritesAreRemovedAtStart) {
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  const std::string saved = FileText();
  // The name has a leading dot, the save's file name, then .tmp. and two numbers. The cut-off
  // content is what an interrupted write might leave.
  for (const char* name : {".SavedGame.json.tmp.123.0", ".SavedGame.json.tmp.99999.7"})
    ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / name, "{\"Coins\": 1"));
  // Follows the same pattern for a different file name, so the clean-up has to leave it alone.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / ".other.tmp.1.0", "kept"));
  LoadFresh();
  std::vector<std::string> names;
  for (const auto& p : Storage::ListDirectory(data_.path())) names.push_back(p.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{".other.tmp.1.0", "SavedGame.json"}));
  EXPECT_EQ(FileText(), saved);
}

TEST_F(SaveSystemTest, LastObjectIdIsRaisedPastEverySavedId) {
  struct Case {
    std::vector<int> ids;
    int lastObjectId;
    int expected;
  };
  // The result is the larger of the saved value and the highest id plus one: ids 0, 7, 3 with 2
  // give 8, and -3 with -10 gives -2. With no objects 5 stays, and INT_MAX stays as it is because
  // adding one would overflow.
  const Case cases[] = {
      {{0, 1}, 2, 2}, {{0, 7, 3}, 2, 8}, {{}, 5, 5}, {{4}, 0, 5}, {{-3}, -10, -2}, {{INT_MAX}, 0, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.ids) + " last " + std::to_string(c.lastObjectId));
    SaveData::Instance = std::make_shared<SaveData>();
    for (int id : c.ids) SaveData::Instance->PlaceablesList.emplace_back(id, 0, 0, 1, engine::Vector3{}, engine::Quaternion{});
    SaveData::Instance->LastObjectId = c.lastObjectId;
    ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
    LogCapture log;
    LoadFresh();
    EXPECT_EQ(SaveData::Instance->LastObjectId, c.expected);
    // The warning appears exactly when the value was raised. The file was saved with the low value
    // and a digest to match, so this is no modification.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "LastObjectId"), c.expected != c.lastObjectId);
    EXPECT_FALSE(log.Contains(kWarning));
  }
}

TEST_F(SaveSystemTest, ResetWarningIsWrittenWhateverTheLogSwitchSays) {
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  WriteFile("{}");
  // Switched off only after the save, so that it governs just the messages of the load.
  SharedUtils::EnableLogs = false;
  LogCapture log;
  LoadFresh();
  ASSERT_EQ(log.Entries().size(), 2u);  // the kit's own messages are off
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Entries()[0].text, kWarning);
  EXPECT_EQ(log.Entries()[1].level, LogLevel::Warning);
  EXPECT_NE(log.Entries()[1].text.find("does not match its digest; it is kept as"), std::string::npos);
}

// --- Currency operations -----------------------------------------------------------------------

TEST_F(SaveSystemTest, CurrencyOperationsChangeTheLiveRecordAndSave) {
  struct Case {
    const char* name;
    std::function<void()> op;
    int coins;
    int gems;
  };
  // Each case starts from 25000 coins and 0 gems. A balance may go below zero: 25000 less 30000
  // gives -5000, and nothing is refused.
  const Case cases[] = {
      {"AddCoins", [] { SaveData::AddCoins(500); }, 25500, 0},
      {"RemoveCoins", [] { SaveData::RemoveCoins(300); }, 24700, 0},
      {"RemoveCoins beyond the balance", [] { SaveData::RemoveCoins(30000); }, -5000, 0},
      {"AddGems", [] { SaveData::AddGems(12); }, 25000, 12},
      {"RemoveGems beyond the balance", [] { SaveData::RemoveGems(3); }, 25000, -3},
      {"called through the instance", [] { SaveData::Instance->AddCoins(1); }, 25001, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With the old file gone, its presence after the operation proves that the operation saved by
    // itself.
    TBK_SaveSystem::DeleteProgress();
    SaveData::Instance = std::make_shared<SaveData>();
    c.op();
    EXPECT_EQ(SaveData::Instance->Coins, c.coins);
    EXPECT_EQ(SaveData::Instance->Gems, c.gems);
    ASSERT_TRUE(Storage::Exists(Path()));
    EXPECT_EQ(FileJson()["Coins"], c.coins);
    EXPECT_EQ(FileJson()["Gems"], c.gems);
    LogCapture log;
    LoadFresh();
    EXPECT_FALSE(log.Contains(kWarning));
    EXPECT_EQ(SaveData::Instance->Coins, c.coins);
    EXPECT_EQ(SaveData::Instance->Gems, c.gems);
  }
}

TEST_F(SaveSystemTest, BalancesSaturateInsteadOfWrapping) {
  // 25000 plus INT_MAX does not fit, so the sum stops at INT_MAX.
  SaveData::AddCoins(INT_MAX);
  EXPECT_EQ(SaveData::Instance->Coins, INT_MAX);
  // Five above the lowest value, less 10, would pass the end of the range and stops at INT_MIN.
  SaveData::Instance->Gems = INT_MIN + 5;
  SaveData::RemoveGems(10);
  EXPECT_EQ(SaveData::Instance->Gems, INT_MIN);
  // INT_MIN cannot be negated within an int, so the subtraction has to be done in a wider type or
  // with a check. The balance is already at the top and stays there.
  SaveData::RemoveCoins(INT_MIN);  // removing a negative amount adds it
  EXPECT_EQ(SaveData::Instance->Coins, INT_MAX);
}

// --- Saving in the background -----------------------------------------------------------------------

// Each change hands a copy to the worker; whatever copies were skipped, the file ends with the last.
TEST_F(SaveSystemTest, ABurstOfBackgroundSavesEndsWithTheLastStateOnDisk) {
  TBK_SaveSystem::SetBackgroundSaving(true);
  Play(*SaveData::Instance);
  for (int i = 0; i < 200; ++i) {
    // Saves once by itself, before the object's life changes, so every round hands over two states
    // and the second must win. The coins end at 1234 plus 200.
    SaveData::AddCoins(1);
    SaveData::Instance->PlaceablesList[0].remainingLife = i;
    ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  }
  SaveData::Instance->Coins = 7;  // changed after the last hand-over: not in the file
  // Waits for the worker; reading the file earlier could find an older state.
  TBK_SaveSystem::FinishPendingSave();
  EXPECT_EQ(FileJson()["Coins"], 1434);
  EXPECT_EQ(FileJson()["PlaceablesList"][0]["remainingLife"], 199);
  EXPECT_TRUE(TBK_SaveSystem::ProgressSaved());
  EXPECT_EQ(TBK_SaveSystem::Status().failedSaves, 0);
  LogCapture log;
  LoadFresh();  // the worker's digest is the one the loader checks
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Coins, 1434);
}

// Quitting ends the world's context: the write still waiting is done before it goes.
TEST_F(SaveSystemTest, TheEndOfTheContextWritesTheSavesStillPending) {
  {
    // Takes over as the current context until the block ends, and its end is what must write the
    // waiting save.
    engine::Context game;
    SaveData::Instance = std::make_shared<SaveData>();
    Play(*SaveData::Instance);
    TBK_SaveSystem::SetBackgroundSaving(true);
    for (int i = 0; i < 50; ++i) SaveData::AddCoins(1);
    // Changed after the last AddCoins, so only the explicit save below carries it. The coins reach
    // 1234 plus 50, or 1284.
    SaveData::Instance->Level = 5;
    TBK_SaveSystem::SaveProgress();
  }
  LogCapture log;
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  EXPECT_EQ(SaveData::Instance->Coins, 1284);
  EXPECT_EQ(SaveData::Instance->Level, 5);
}

TEST_F(SaveSystemTest, AFailedBackgroundWriteCountsAndIsToldOnce) {
  // A path cannot run through a regular file, so creating a folder below this one fails whatever
  // permissions the test runs with.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "blocker", "a file where the folder should be"));
  Storage::SetPersistentDataPath(data_ / "blocker/data");
  TBK_SaveSystem::SetBackgroundSaving(true);
  LogCapture log;
  EXPECT_TRUE(TBK_SaveSystem::SaveProgress()) << "handed over; the write fails later";
  // The failure is known only once the worker has tried, so the status is read after this wait.
  TBK_SaveSystem::FinishPendingSave();
  EXPECT_FALSE(TBK_SaveSystem::ProgressSaved());
  EXPECT_EQ(TBK_SaveSystem::Status().failedSaves, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "progress not saved: cannot create the persistent data folder"));
  EXPECT_EQ(TBK_SaveSystem::TakeScreenWarning(), TBK_SaveSystem::kNotSavedWriteFailed);

  // Switched off, saving is immediate again and its result is the return value.
  Storage::SetPersistentDataPath(data_.path());
  // From here a true result means written, where in background mode it meant only handed over.
  TBK_SaveSystem::SetBackgroundSaving(false);
  EXPECT_TRUE(TBK_SaveSystem::SaveProgress());
  EXPECT_TRUE(TBK_SaveSystem::ProgressSaved());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "progress saved again after 1 failed saves"));
}

// --- Deleting, missing record, failures -----------------------------------------------------------

TEST_F(SaveSystemTest, DeleteProgressRemovesTheFileOnly) {
  TBK_SaveSystem::DeleteProgress();  // nothing there: nothing happens
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "other.json", "{}"));
  Play(*SaveData::Instance);
  TBK_SaveSystem::DeleteProgress();
  EXPECT_FALSE(Storage::Exists(Path()));
  EXPECT_TRUE(Storage::Exists(data_ / "other.json"));
  EXPECT_EQ(SaveData::Instance->Coins, 1234);  // the record in memory is untouched
}

TEST_F(SaveSystemTest, MissingDataFolderIsCreatedOnSave) {
  // Three levels are missing, so the parent folders have to be created too.
  Storage::SetPersistentDataPath(data_ / "not/yet/there");
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  EXPECT_TRUE(Storage::Exists(data_ / "not/yet/there/SavedGame.json"));
}

TEST_F(SaveSystemTest, WithoutARecordSaveReportsAndLoadCreatesOne) {
  // Everything up to LoadProgress runs with no record: the save fails with an error, and AddCoins
  // neither makes a record nor writes a file.
  SaveData::Instance.reset();
  LogCapture log;
  EXPECT_FALSE(TBK_SaveSystem::SaveProgress());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no save record"));
  SaveData::AddCoins(5);  // no crash
  EXPECT_FALSE(Storage::Exists(Path()));
  TBK_SaveSystem::LoadProgress();
  ASSERT_TRUE(SaveData::Instance);
  ExpectDefaults(*SaveData::Instance);
  EXPECT_TRUE(Storage::Exists(Path()));
}

TEST_F(SaveSystemTest, FailedWriteIsAnErrorWithPathAndReasonAndTheGameGoesOn) {
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "blocker", "a file where the folder should be"));
  Storage::SetPersistentDataPath(data_ / "blocker/data");
  LogCapture log;
  TBK_SaveSystem::LoadProgress();  // first run, but nothing can be written
  EXPECT_FALSE(log.Contains("successfully created"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "blocker/data"));
  ASSERT_TRUE(SaveData::Instance);
  // Drops the error of the first failure, so the checks below see only what AddCoins logs.
  log.Clear();
  SaveData::AddCoins(10);
  // The change stays in memory although its save fails.
  EXPECT_EQ(SaveData::Instance->Coins, 25010);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "blocker/data")) << "reported once, not at every save";
  EXPECT_FALSE(log.Contains(LogLevel::Error, "progress not saved")) << "a full disk is reported once, then counted";
  // One failure comes from the first load, which could not create its file, and one from AddCoins.
  EXPECT_EQ(TBK_SaveSystem::Status().failedSaves, 2);
  EXPECT_FALSE(TBK_SaveSystem::ProgressSaved());
  EXPECT_EQ(TBK_SaveSystem::TakeScreenWarning(), TBK_SaveSystem::kNotSavedWriteFailed);
  EXPECT_EQ(TBK_SaveSystem::TakeScreenWarning(), "") << "once on screen";
}

// An unwritable folder fails every save of a day: one error for the run of failures, and one again
// only after a save has worked in between.
TEST_F(SaveSystemTest, ARunOfFailedSavesIsReportedOnce) {
  ASSERT_TRUE(Storage::WriteAllTextAtomic(data_ / "blocker", "a file where the folder should be"));
  struct Step {
    const char* folder;
    bool saved;
    int errors;  // errors logged by this save
  };
  // The first failure logs an error and the next two are silent. The success in between ends that
  // run, so the fifth save logs again and the sixth does not.
  const Step steps[] = {{"blocker/data", false, 1}, {"blocker/data", false, 0}, {"blocker/data", false, 0},
                        {"fine", true, 0},          {"blocker/data", false, 1}, {"blocker/data", false, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.folder);
    Storage::SetPersistentDataPath(data_ / step.folder);
    // A new capture for every save, so the count covers this one alone.
    LogCapture log;
    EXPECT_EQ(TBK_SaveSystem::SaveProgress(), step.saved);
    int errors = 0;
    for (const auto& entry : log.Entries()) errors += entry.level == LogLevel::Error;
    EXPECT_EQ(errors, step.errors);
    if (step.errors) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "TBK_SaveSystem: progress not saved: cannot create the persistent "
                                                "data folder"));
    }
  }
}

// A disk that fills up in the middle of a save: the earlier save stays whole and still loads.
TEST_F(SaveSystemTest, WriteFailingMidwayKeepsTheEarlierSave) {
  Play(*SaveData::Instance);
  ASSERT_TRUE(TBK_SaveSystem::SaveProgress());
  const std::string before = FileText();
  LogCapture log;
  {
    // Half the size of the existing file lets a write begin but not finish. The limit ends with
    // the block, before the file is read and loaded again.
    gc_test_support::FileSizeLimit limit(before.size() / 2);
    ASSERT_TRUE(limit.active());
    SaveData::AddCoins(1);
  }
  EXPECT_EQ(SaveData::Instance->Coins, 1235);
  EXPECT_TRUE(log.Contains(LogLevel::Error, Path()));
  // The bytes are unchanged, so the failed write never touched the save itself.
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(Storage::ListDirectory(data_.path()).size(), 1u);  // no temporary file left behind
  log.Clear();
  LoadFresh();
  EXPECT_FALSE(log.Contains(kWarning));
  // Memory had moved on to 1235, but the file still holds the last complete save.
  EXPECT_EQ(SaveData::Instance->Coins, 1234);
}

TEST_F(SaveSystemTest, UnreadableSaveIsAnErrorNotAModification) {
  // The nested folder also keeps the path from being removed as an empty directory, and its
  // presence at the end shows that nothing was deleted.
  ASSERT_TRUE(Storage::CreateDirectories(Path() + "/inside"));  // a folder where the file should be
  LogCapture log;
  LoadFresh();
  ASSERT_TRUE(SaveData::Instance);
  ExpectDefaults(*SaveData::Instance);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "save file unreadable"));
  EXPECT_FALSE(log.Contains(kWarning));
  // The defaults are in use only because nothing could be read, so the log must not claim a
  // successful load.
  EXPECT_FALSE(log.Contains("successfully loaded"));
  EXPECT_TRUE(Storage::Exists(Path() + "/inside"));  // nothing deleted
}

}  // namespace
