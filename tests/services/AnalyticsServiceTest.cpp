// The simulated analytics service: one JSON line per event in the data folder, secrets never written,
// outside text bounded, a file that cannot be written never stopping the game.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "services/analytics/SimulatedAnalyticsService.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

namespace {

using services::AnalyticsAdAction;
using services::AnalyticsAdType;
using services::ProgressionStatus;
using services::SimulatedAnalyticsService;
using Json = nlohmann::ordered_json;

// Gives each test its own data folder and log capture. The tests drive the service through its
// public calls, then judge it by the file it left in that folder, read back either as parsed lines
// or as raw text.
class AnalyticsServiceTest : public gc_test::ContextTest {
 protected:
  // Json::parse throws on a line that is not valid JSON, so reading the file back is already a
  // check that each event stayed on one line. A file that cannot be opened gives an empty list.
  // ordered_json keeps the fields in the order they have in the file.
  std::vector<Json> Lines(const std::filesystem::path& file) const {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  std::vector<Json> Lines() const { return Lines(dataDir / SimulatedAnalyticsService::kFileName); }
  // The raw characters, for checks that must also see text outside the expected fields.
  static std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  gc_test_support::TempDataDir dataDir;
  engine::LogCapture log;
};

TEST_F(AnalyticsServiceTest, EachEventIsOneLineWithItsFieldsInOrder) {
  SimulatedAnalyticsService service;
  service.ClearPlatforms();
  service.AddPlatform("Android");
  // Index 0 means the platform added just above; the list was cleared first, so Android is the
  // only entry and the expected array has one element.
  service.SetBuild(0, "1.4");
  service.SetGameKey(0, "gk-123");
  service.SetSecretKey(0, "very-secret");
  service.Initialize();
  service.NewProgressionEvent(ProgressionStatus::Start, "GamePlay", "3");
  // Only one progression part is given here, so its line must lack "progression02" altogether, not
  // hold an empty string.
  service.NewProgressionEvent(ProgressionStatus::Complete, "3");
  service.NewAdEvent(AnalyticsAdAction::Show, AnalyticsAdType::OfferWall, "pelkoadnativevideo", "Tower Town");

  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "initialize");
  // The keys appear only as the word "set": the file tells that they were configured, not what
  // they are.
  EXPECT_EQ(lines[0]["platforms"].dump(),
            R"([{"platform":"Android","build":"1.4","gameKey":"set","secretKey":"set"}])");
  EXPECT_EQ(lines[1]["event"], "progression");
  EXPECT_EQ(lines[1]["status"], "Start");
  EXPECT_EQ(lines[1]["progression01"], "GamePlay");
  EXPECT_EQ(lines[1]["progression02"], "3");
  EXPECT_FALSE(lines[2].contains("progression02"));
  EXPECT_EQ(lines[2]["status"], "Complete");
  // The comparison starts at "event" because the time before it differs on each run. Comparing the
  // dumped text checks the order of the fields as well, and the closing brace shows that nothing
  // follows the placement.
  EXPECT_EQ(lines[3].dump().substr(lines[3].dump().find("\"event\"")),
            R"("event":"ad","action":"Show","adType":"OfferWall","sdkName":"pelkoadnativevideo","placement":"Tower Town"})");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Numbering starts at 1 with the initialize line, so index 0 has seq 1 and the ad event at
    // index 3 has seq 4.
    EXPECT_EQ(lines[i]["seq"], i + 1);
    // Only the length of the time can be checked, 24 characters: a UTC time with milliseconds.
    EXPECT_EQ(lines[i]["time"].get<std::string>().size(), std::string("2026-12-24T13:18:08.123Z").size());
  }
  const std::string text = Text(dataDir / SimulatedAnalyticsService::kFileName);
  EXPECT_EQ(text.find("very-secret"), std::string::npos);
  EXPECT_EQ(text.find("gk-123"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, EventsBeforeTheStartAreDroppedWithOneWarning) {
  SimulatedAnalyticsService service;
  service.NewProgressionEvent(ProgressionStatus::Start, "MainMenu");
  service.NewProgressionEvent(ProgressionStatus::Start, "LevelSelection");
  // Two events were dropped but the warning came once, so a game that never starts the service
  // does not fill its log.
  EXPECT_EQ(log.Count("an event came before the service started"), 1);
  service.Initialize();
  service.NewProgressionEvent(ProgressionStatus::Fail, "2");
  const auto lines = Lines();
  // The initialize line and the Fail event. The two early events are not held back and written
  // after the start.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["progression01"], "2");
}

TEST_F(AnalyticsServiceTest, LongAndBrokenOutsideTextIsBoundedAndStillValidJson) {
  SimulatedAnalyticsService service;
  service.Initialize();
  // A name from the server: 1000 two-byte characters, then bytes that are not UTF-8.
  std::string name;
  // Each round adds one character of two bytes, 2000 bytes in all.
  for (int i = 0; i < 1000; ++i) name += "\xC3\xA9";
  service.NewAdEvent(AnalyticsAdAction::Clicked, AnalyticsAdType::Banner, "pelkoadicon", name);
  // A raw line break here would split the event over two lines, and the second part would look
  // like an event of its own. The bytes FF and FE cannot occur in UTF-8, and nlohmann's dump
  // throws on such bytes unless told to replace or ignore them.
  service.NewProgressionEvent(ProgressionStatus::Start, std::string("bad\xFF\xFE") + "\n{\"x\":1}");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  const std::string placement = lines[1]["placement"];
  EXPECT_LE(placement.size(), SimulatedAnalyticsService::kMaxTextLength);
  // The cut may give up one byte to avoid halving a character: a limit of 255 would leave 254
  // bytes, a limit of 256 all 256.
  EXPECT_GE(placement.size(), SimulatedAnalyticsService::kMaxTextLength - 1);
  EXPECT_EQ(placement.size() % 2, 0u) << "cut on a character boundary";
  // Just the readable start is fixed; what becomes of the broken bytes is left open.
  EXPECT_EQ(lines[2]["progression01"].get<std::string>().rfind("bad", 0), 0u);
}

TEST_F(AnalyticsServiceTest, AFullFileIsRotatedSoItStaysBounded) {
  constexpr std::uintmax_t cap = 2000;
  SimulatedAnalyticsService service({}, cap);
  service.Initialize();
  // With the initialize line this makes 101 lines of roughly 100 bytes each, about five times the
  // cap, so the file has to roll over several times.
  for (int i = 0; i < 100; ++i) service.NewProgressionEvent(ProgressionStatus::Start, std::to_string(i));
  const auto file = dataDir / SimulatedAnalyticsService::kFileName;
  const auto old = dataDir / (std::string(SimulatedAnalyticsService::kFileName) + ".1");
  EXPECT_LE(std::filesystem::file_size(file), cap);
  EXPECT_LE(std::filesystem::file_size(old), cap);
  const auto newest = Lines(file);
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(newest.back()["progression01"], "99");
  EXPECT_EQ(newest.back()["seq"], 101);
  // The sequence number runs on across a rotation: if the old file ends with seq 80, the new one
  // must begin with 81.
  EXPECT_EQ(Lines(old).back()["seq"].get<int>() + 1, newest.front()["seq"].get<int>()) << "no event lost between files";
}

TEST_F(AnalyticsServiceTest, WhatIsNotARegularFileIsLeftAloneAndTheGameGoesOn) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. They return void,
    // which ASSERT_EQ needs; a failed one leaves the lambda, not the test.
    void (*make)(const std::filesystem::path&);
  };
  // Opening a fifo for writing normally blocks until someone reads it, which would hang the game;
  // a followed link would send the events to another file.
  const Case cases[] = {
      {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dataDir / SimulatedAnalyticsService::kFileName;
    // Clears what the previous case made: remove_all takes a folder as well, and removes a link
    // itself, not its target.
    std::filesystem::remove_all(file);
    c.make(file);
    SimulatedAnalyticsService service;
    service.Initialize();
    service.NewProgressionEvent(ProgressionStatus::Start, "1");
    service.NewProgressionEvent(ProgressionStatus::Start, "2");
    EXPECT_EQ(service.linesWritten(), 0u);
    // The log is shared by all rounds, so the expected count is the case's index plus one: 1, 2,
    // 3. Two events in each round still add a single message.
    EXPECT_EQ(log.Count("is not a regular file; events are not recorded."), &c - cases + 1);
  }
}

TEST_F(AnalyticsServiceTest, LinesOfAnEarlierRunAreKept) {
  {
    // The inner scope destroys the first service before the second one starts, as between two runs
    // of the game.
    SimulatedAnalyticsService first;
    first.Initialize();
    first.NewProgressionEvent(ProgressionStatus::Start, "1");
  }
  SimulatedAnalyticsService second;
  second.Initialize();
  second.NewProgressionEvent(ProgressionStatus::Fail, "1");
  const auto lines = Lines();
  // Each run writes its own initialize line, so the events of the two runs stand at indexes 1 and
  // 3.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1]["status"], "Start");
  EXPECT_EQ(lines[3]["status"], "Fail");
}

}  // namespace
