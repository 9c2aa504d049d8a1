// The reply of the server ad-id fetch: read into the settings in memory, its error words and "No
// Data", replies that do not read, and secrets kept out of the log.
#include <string>

#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

// A reply is two JSON documents separated by a newline: the first carries the banner and timer
// values, the second one row per identifier, told apart by `Network`. The spaces around the first
// key are deliberate, as the stored value must come out trimmed. The secret row is there to be
// searched for in the log.
constexpr const char* kReply =
    R"({"Data":[{"Platform":"Google","BannerSize":1,"BannerPosition":1,"AdTimer":45}]})"
    "\n"
    R"({"Data":[{"Platform":"Google","Network":"ISKey","AdKey":" server-key "},)"
    R"({"Platform":"Google","Network":"AdmobAppId","AdKey":"ca-app-pub-1~2"},)"
    R"({"Platform":"Google","Network":"AdmobInterstitialid","AdKey":"ca-app-pub-1/3"},)"
    R"({"Platform":"Google","Network":"GASecretKey","AdKey":"s3cr3t-value"}]})";

// The text is handed straight to the reader, so no request is involved. The timer of 45 must
// arrive in two places, the settings and the facade's own `adTimer`.
TEST_F(MediationTest, AReadableReplyOverridesTheSettingsInMemory) {
  MakeVantor().ReadMediationReply(kReply);
  const auto& s = VTSettings::Instance();
  EXPECT_EQ(s.MEDKEY_Google, "server-key");
  EXPECT_EQ(s.AdmobIDs_Google.AppID, "ca-app-pub-1~2");
  EXPECT_EQ(s.AdmobIDs_Google.AdUnits.InterstitialId, "ca-app-pub-1/3");
  EXPECT_EQ(s.BannerPosition, 1);
  EXPECT_FLOAT_EQ(s.TimerValue, 45);
  EXPECT_FLOAT_EQ(vantor->adTimer, 45);
  EXPECT_TRUE(log.Contains("Vantor: Mediation data fetched from server !"));
  EXPECT_FALSE(log.Contains("s3cr3t-value"));
}

// `logged` is a part of the expected message, not the whole line.
struct ReplyCase {
  const char* name;
  std::string reply;
  const char* logged;
};

class UnusableReply : public MediationTest, public ::testing::WithParamInterface<ReplyCase> {};

// Every one keeps the shipped identifiers, and the networks still start with them.
TEST_P(UnusableReply, KeepsTheShippedValuesAndStillStartsTheNetworks) {
  // Both values are read before the reply is, so the comparison holds for whatever identifiers the
  // settings ship with.
  const std::string key = VTSettings::GetMediationKey_Google();
  const std::string unit = VTSettings::Instance().AdmobIDs_Google.AdUnits.InterstitialId;
  MakeVantor().ReadMediationReply(GetParam().reply);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
  EXPECT_EQ(VTSettings::GetMediationKey_Google(), key);
  EXPECT_EQ(VTSettings::Instance().AdmobIDs_Google.AdUnits.InterstitialId, unit);
  EXPECT_FALSE(log.Contains("s3cr3t-value")) << "a secret in the reply never reaches the log";
  // The service must receive the kept key, not merely find it unchanged in the settings.
  vantor->InitializeMediation();
  EXPECT_EQ(mediation->Count("Init(" + key + ")"), 1);
}

// Invalid puts a complete, readable reply behind the error line, so the error has to win over the
// data. Failed expects its text in the log with the key's value masked as `***`. OneLine is valid
// JSON but lacks the second document, and RowsNotObjects has two valid documents whose rows are
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Replies, UnusableReply,
    ::testing::Values(
        ReplyCase{"Invalid", std::string("Invalid signature\n") + kReply, "Vantor: Invalid signature"},
        ReplyCase{"Failed", R"(Failed: {"Network":"GASecretKey","AdKey":"s3cr3t-value"})",
                  R"("AdKey":"***")"},
        ReplyCase{"NoData", "No Data", "Vantor: Mediation data is not available on the server for this project!"},
        ReplyCase{"OneLine", R"({"Data":[]})", "could not be read"},
        ReplyCase{"NotJson", "<html>502</html>\n<html>", "could not be read"},
        ReplyCase{"RowsNotObjects", "{\"Data\":[1]}\n{\"Data\":[2]}", "could not be read"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gc_mediation_test
