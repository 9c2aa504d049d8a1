/*
 * Checks the process-wide values and helpers that the kit and the mediation code share: the
 * initial values, the prefixed log channels and the recognition of error replies. The values are
 * static, so each test depends on its own context to start from the initial ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "kit/shared/SharedUtils.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using PelkoLabs::Shared::SharedUtils;
namespace S = PelkoLabs::Shared;

// Each test's own context starts the shared values at their initial ones.
using SharedUtilsTest = gc_test::ContextTest;

// The project id starts at -1 here, while a new TBKSettings instance starts at 0;
// OverrideSharedData later copies the settings' value over this one.
TEST_F(SharedUtilsTest, InitialValues) {
  EXPECT_EQ(SharedUtils::ProjectID, -1);
  EXPECT_EQ(SharedUtils::Signature, "");
  EXPECT_FALSE(SharedUtils::EnableLogs);
  EXPECT_FALSE(SharedUtils::TestAds);
  EXPECT_EQ(SharedUtils::Brand, S::Brands::Kestrova);
  EXPECT_EQ(SharedUtils::Platform, S::Platforms::Google);
  EXPECT_EQ(SharedUtils::Category, S::ProjectCategory::Action);
  EXPECT_EQ(SharedUtils::GameOrientation, S::Orientation::Landscape);
}

TEST_F(SharedUtilsTest, ChannelsPrefixAndWriteAtInformationLevelOnlyWhileLogsAreEnabled) {
  struct Case {
    const char* name;
    std::function<void(std::string_view)> write;
    const char* prefix;
  };
  const Case cases[] = {
      {"ShowMessage_TBK", SharedUtils::ShowMessage_TBK, "Tobok: "},
      {"ShowWarning_TBK", SharedUtils::ShowWarning_TBK, "Tobok: "},
      {"ShowError_TBK", SharedUtils::ShowError_TBK, "Tobok: "},
      {"ShowMessage_VT", SharedUtils::ShowMessage_VT, "Vantor: "},
      {"ShowWarning_VT", SharedUtils::ShowWarning_VT, "Vantor: "},
      {"ShowError_VT", SharedUtils::ShowError_VT, "Vantor: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture per case keeps the entry count at one. The switch is turned off again below
    // because the previous case left it on.
    LogCapture log;
    SharedUtils::EnableLogs = false;
    c.write("quiet");
    EXPECT_TRUE(log.Entries().empty());
    SharedUtils::EnableLogs = true;
    c.write("hello");
    ASSERT_EQ(log.Entries().size(), 1u);
    // The warning and error channels are also expected at Info, so filtering the log by level will
    // not single them out.
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Entries()[0].text, std::string(c.prefix) + "hello");
  }
}

TEST_F(SharedUtilsTest, HasErrorTables) {
  struct Case {
    const char* reply;
    bool tbk;        // HasError_TBK(reply, false)
    bool tbkIgnore;  // HasError_TBK(reply, true)
    bool vt;         // HasError_VT(reply)
  };
  // Matching ignores case and looks for substrings. The word "failed" counts unless the ignore
  // flag is set, while "sorry", "invalid" and "mismatch" count regardless. So "failed and sorry"
  // is still an error with the flag set, and "fail" alone is never one.
  const Case cases[] = {
      {"", false, false, false},
      {"{\"Data\":[{\"id\":1}]}", false, false, false},
      {"failed", true, false, true},
      {"Connection FAILED", true, false, true},
      {"Sorry, no project", true, true, true},
      {"INVALID signature", true, true, true},
      {"Signature Mismatch", true, true, true},
      {"failed and sorry", true, true, true},
      {"fail", false, false, false},
      {"invalidated", true, true, true},  // a substring is enough
      {"sorr y", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    EXPECT_EQ(SharedUtils::HasError_TBK(c.reply, false), c.tbk);
    EXPECT_EQ(SharedUtils::HasError_TBK(c.reply, true), c.tbkIgnore);
    EXPECT_EQ(SharedUtils::HasError_VT(c.reply), c.vt);
  }
}

}  // namespace
