/*
 * Drives the settings command in-process: each test writes an asset, passes an argument list to
 * RunSettingsCommand, and checks the exit code, the two captured output streams and the file on
 * disk. The expected codes are 0 for success, 1 for an operation that failed and 2 for a command
 * line that could not be understood. The command works on the loaded settings of the current
 * context, so a test that swaps the asset halfway has to start a new context before running again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "kit/SettingsCommand.h"
#include "kit/settings/TBKSettings.h"
#include "tests/kit/TBKSettingsFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace PelkoLabs::Tobok::Settings {
namespace {

class SettingsCommandTest : public settings_test::TBKSettingsFixture {
 protected:
  // The length must stay within the 35 to 55 characters that ValidateSignature accepts, and the
  // show test expects exactly 37 in its output.
  static constexpr const char* kSignature = "abcd-0123456789-0123456789-0123456789";  // 37 characters

  // Only the Google record is written, so the other stores keep their new-instance records and a
  // copy from Google is visible. Brand 1 is Dunmarsh, which the show test looks for.
  void WriteValidAsset(int platform = 0) {
    WriteAsset(std::string(R"({"UserSignature": ")") + kSignature + R"(", "ProjectID": 9, "Platform": )" +
               std::to_string(platform) + R"(, "ProjectData_Google": {"ProjectName": "Club", "Brand": 1,
               "Category": 12, "BundleIdentifier": "com.dunmarsh.club", "Version": "1.2", "BuildCode": 3}})");
  }

  // Both streams are emptied first, so the whole-string comparisons after a call see that run's
  // output alone.
  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    return RunSettingsCommand(args, out_, err_);
  }

  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SettingsCommandTest, BadUsageExitsTwoWithAUsageLine) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"check", "extra"},
      {"set-players"},
      {"set-players", "abc"},
      {"set-players", "0"},
      {"set-players", "-2"},
      {"set-players", "4x"},
      {"set-players", "3", "4"},
      {"validate-signature", "a", "b"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args[0] + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err_.str().find("usage: gamingclub settings"), std::string::npos);
    EXPECT_EQ(out_.str(), "");
  }
  // The asset was never written in this test, so its existence would mean that a rejected command
  // line had saved something.
  EXPECT_FALSE(std::filesystem::exists(AssetFile())) << "bad usage must not touch the asset";
}

TEST_F(SettingsCommandTest, CheckPassesOrPrintsTheFailureAndExitsOne) {
  WriteValidAsset();
  EXPECT_EQ(Run({"check"}), 0);
  EXPECT_EQ(out_.str(), "Build prechecks passed for Google (TESTING).\n");

  // Settings are loaded once per context. Without a new one the second check would still use the
  // first asset and pass.
  NewContext();
  // Name and version are present, so the absent build code, which reads as 0, is the first check
  // to fail. The absent project id does not matter in the TESTING stage.
  WriteAsset(R"({"ProjectData_Google": {"ProjectName": "Club", "Version": "1.2"}})");
  EXPECT_EQ(Run({"check"}), 1);
  EXPECT_EQ(err_.str(), "Project build code is 0. You must enter a valid build code for Google in TBK Settings.\n");
}

TEST_F(SettingsCommandTest, SetPlayersWritesTheAsset) {
  WriteValidAsset();
  EXPECT_EQ(Run({"set-players", "5"}), 0);
  EXPECT_EQ(TBKSettings::GetTotalPlayers(), 5);
  EXPECT_EQ(LoadAssetAgain().TotalPlayers, 5);
  // ProjectID was not edited, so finding 9 shows that the rewrite carried the other values along.
  EXPECT_EQ(LoadAssetAgain().ProjectID, 9);
}

TEST_F(SettingsCommandTest, ResetAndCopyGoogleWriteTheAsset) {
  WriteValidAsset(/*Apple*/ 1);
  EXPECT_EQ(Run({"copy-google"}), 0);
  EXPECT_EQ(out_.str(), "Copied the Google project record to Apple.\n");
  EXPECT_EQ(LoadAssetAgain().ProjectData_Apple.BundleIdentifier, "com.dunmarsh.club");

  EXPECT_EQ(Run({"reset"}), 0);
  EXPECT_EQ(LoadAssetAgain().ProjectData_Google, ProjectInfo{});
  EXPECT_EQ(LoadAssetAgain().ProjectData_Apple, ProjectInfo{});
}

TEST_F(SettingsCommandTest, WritingCommandsExitOneWhenTheAssetCannotBeRead) {
  WriteAsset("not json");
  const std::vector<std::vector<std::string>> commands = {{"reset"}, {"set-players", "4"}};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(Run(args), 1);
    EXPECT_NE(err_.str().find("could not write"), std::string::npos);
  }
  // The file must survive a refused write byte for byte, because it may hold settings that a
  // person can still repair.
  EXPECT_EQ(ReadAsset(), "not json");
}

TEST_F(SettingsCommandTest, FailedWriteExitsOneAndKeepsTheOldAsset) {
  WriteValidAsset();
  const std::string shipped = ReadAsset();
  int code = 0;
  {
    // The limit covers only the command, so the failure happens while the new asset is being
    // written and not in the test's own setup.
    gc_test_support::FileSizeLimit limit(256);  // the rewritten asset is far larger
    code = Run({"set-players", "6"});
  }
  EXPECT_EQ(code, 1);
  EXPECT_NE(err_.str().find("could not write"), std::string::npos);
  EXPECT_EQ(ReadAsset(), shipped);
  // A default-constructed directory_iterator is the end iterator, so this counts the folder's
  // entries. The asset itself is the one expected.
  const auto entries = std::distance(std::filesystem::directory_iterator(AssetFile().parent_path()), {});
  EXPECT_EQ(entries, 1) << "no temporary file may be left behind";
}

TEST_F(SettingsCommandTest, ValidateSignatureUsesTheAssetsOrTheGivenOne) {
  WriteValidAsset();
  EXPECT_EQ(Run({"validate-signature"}), 0);
  EXPECT_EQ(out_.str(), "Signature is valid.\n");
  EXPECT_EQ(Run({"validate-signature", "short"}), 1);
  EXPECT_EQ(err_.str(), "Please provide a valid user signature !\n");
  EXPECT_EQ(Run({"validate-signature", ""}), 1);
  EXPECT_EQ(err_.str(), "Please provide your user signature !\n");
}

TEST_F(SettingsCommandTest, ShowPrintsTheSettingsWithoutTheSignature) {
  WriteValidAsset();
  EXPECT_EQ(Run({"show"}), 0);
  const std::string text = out_.str();
  EXPECT_NE(text.find("platform: Google, stage: TESTING, brand: Dunmarsh"), std::string::npos) << text;
  EXPECT_NE(text.find("\"ProjectID\": 9"), std::string::npos) << text;
  EXPECT_NE(text.find("(37 characters)"), std::string::npos) << text;
  EXPECT_EQ(text.find(kSignature), std::string::npos) << "the signature is a credential";
}

}  // namespace
}  // namespace PelkoLabs::Tobok::Settings
