/*
 * Checks how a JSON object with a "Data" array becomes a list of records, each key matched by name
 * through the record's Fields visitor. Absent keys keep the record's defaults and unknown keys are
 * ignored. Unusable text gives an empty list and one warning, while a bad field affects only
 * itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "kit/shared/JsonHelper.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using PelkoLabs::Shared::JsonHelper;

// The defaults of id and name are not 0 or empty, so an absent field can be told from one read as
// such.
struct Placement {
  int id = -1;
  std::string name = "none";
  bool active = false;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("active", active);
  }
};

TEST(JsonHelper, ReadsEveryElementFieldByFieldByName) {
  const auto list = JsonHelper::FromJson<Placement>(
      R"({"Data": [{"name": "MainMenu", "id": 4, "active": true, "extra": 1}, {"id": 7}]})");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 4);
  EXPECT_EQ(list[0].name, "MainMenu");
  EXPECT_TRUE(list[0].active);
  EXPECT_EQ(list[1].id, 7);
  EXPECT_EQ(list[1].name, "none");  // absent: the record's default
}

TEST(JsonHelper, EmptyListIsNotAnError) {
  LogCapture log;
  EXPECT_TRUE(JsonHelper::FromJson<Placement>(R"({"Data": []})").empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST(JsonHelper, BadInputGivesAnEmptyListAndAWarning) {
  // The key is case-sensitive, so "data" fails just as a bare array does.
  for (const char* text : {"", "Sorry, invalid signature", "[{\"id\": 1}]", "{\"data\": []}", "{\"Data\": 5}",
                           "{\"Data\": {\"id\": 1}}", "{\"Data\": [{\"id\": 1}"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_TRUE(JsonHelper::FromJson<Placement>(text).empty());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries().empty() ? LogLevel::Info : log.Entries()[0].level, LogLevel::Warning);
  }
}

TEST(JsonHelper, BadFieldInAnElementIsNamedInTheWarning) {
  LogCapture log;
  const auto list = JsonHelper::FromJson<Placement>(R"({"Data": [{"id": 1}, {"id": "two"}]})");
  ASSERT_EQ(list.size(), 2u);
  // The element stays in the list with its default id.
  EXPECT_EQ(list[1].id, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Data[1].id'"));
}

}  // namespace
