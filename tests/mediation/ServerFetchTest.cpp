// The start-up's requests against the local product server (gc-product-server on 127.0.0.1 at a
// free port): the ad ids and banner values override the settings in memory, each fault keeps the
// shipped ones and the networks still start; the region check and the privacy links.
#include <string>

#include "tests/mediation/MediationFixture.h"
#include "mediation/VT_PrivacyConsent.h"
#include "tests/support/ProductServerProcess.h"

namespace gc_mediation_test {
namespace {

using PelkoLabs::Shared::ProductServer;

// The base set-up points every address at a closed port, and `StartServer` redirects them to the
// local process. It therefore has to run before `Fetch` or `Initialize`, or the requests fail at
// once.
class ServerFetchTest : public MediationTest {
 protected:
  void SetUp() override {
    MediationTest::SetUp();
    SharedUtils::ProjectID = 1042;
    SharedUtils::Signature = gc_test_support::ProductServerProcess::SignatureOfTheSampleProject();
  }
  // If the process does not start, the addresses stay on the closed port and the caller's
  // `ASSERT_TRUE` ends the test. Each fault is written as path=fault, for example
  // `/vt/fetchServerAdIds.php=status:500`.
  bool StartServer(std::vector<std::string> faults = {}) {
    server = std::make_unique<gc_test_support::ProductServerProcess>(std::move(faults));
    if (!server->Start()) return false;
    ProductServer::PointAllAt(server->base());
    return true;
  }
  // StartMediation, then frames until the networks have been started.
  void Fetch() {
    // The AdMob adapter appearing is the sign that the networks were started, which happens after
    // a good reply and a bad one alike. `ASSERT_TRUE` needs a function that returns void, hence no
    // result here.
    MakeVantor().StartMediation();
    ASSERT_TRUE(PumpUntil([&] { return vantor->AdMob() != nullptr; }, 40.0));
  }
  // Owned by the fixture, so the process outlasts the test body and its recorded requests can
  // still be read after the fetch.
  std::unique_ptr<gc_test_support::ProductServerProcess> server;
};

// The new key must reach the mediation service's `Init`, which shows that the networks start only
// after the reply has been read.
TEST_F(ServerFetchTest, TheServersIdsAndBannerValuesOverrideTheSettingsInMemory) {
  ASSERT_TRUE(StartServer());
  Fetch();
  EXPECT_TRUE(log.Contains("Vantor: Mediation data fetched from server !"));
  EXPECT_EQ(VTSettings::GetMediationKey_Google(), "1c2d3e4f5");
  EXPECT_FLOAT_EQ(VTSettings::GetAdTimer(), 30);
  EXPECT_FLOAT_EQ(vantor->adTimer, 30);
  EXPECT_EQ(mediation->Count("Init(1c2d3e4f5)"), 1);
  const auto requests = server->Requests("/vt/fetchServerAdIds.php");
  // This has to be an assertion that stops the test, since the next line indexes the first
  // request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].dump().find("0f9e8d7c6b5a"), std::string::npos);
  EXPECT_FALSE(log.Contains("0f3bd25ef392b94cbfaacca7890fc178daf86136")) << "the analytics secret stays out of the log";
}

struct FaultCase {
  const char* name;
  const char* fault;
  const char* logged;
};

class ServerFault : public ServerFetchTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ServerFault, KeepsTheShippedIdsAndStillStartsTheNetworks) {
  // Read before the fetch, so that a value changed by the faulty reply would show up in both
  // comparisons below.
  const std::string shipped = VTSettings::GetMediationKey_Google();
  ASSERT_TRUE(StartServer({std::string("/vt/fetchServerAdIds.php=") + GetParam().fault}));
  Fetch();
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().logged;
  EXPECT_EQ(VTSettings::GetMediationKey_Google(), shipped);
  EXPECT_EQ(mediation->Count("Init(" + shipped + ")"), 1);
}

// Refused, Status500 and Oversize look only for the facade's log prefix, while the others name the
// message. The two `body:` faults are answered with the server's error words, and NotJson and
// Truncated both end as a reply that could not be read.
INSTANTIATE_TEST_SUITE_P(
    Faults, ServerFault,
    ::testing::Values(FaultCase{"Refused", "refuse", "Vantor: "},
                      FaultCase{"Status500", "status:500", "Vantor: "},
                      FaultCase{"Invalid", "body:Invalid Signature", "Vantor: Invalid Signature"},
                      FaultCase{"NoData", "body:No Data", "Mediation data is not available on the server"},
                      FaultCase{"NotJson", "nonjson", "could not be read"},
                      FaultCase{"Truncated", "truncate", "could not be read"},
                      FaultCase{"Oversize", "oversize", "Vantor: "}),
    [](const auto& info) { return std::string(info.param.name); });

// `Initialize` is used instead of `StartMediation` so that the region check runs first. Outside
// the EEA the consent is stored as 1 with no answer from the player, and the networks then start.
TEST_F(ServerFetchTest, TheRegionAndTheLinksComeFromTheServer) {
  ASSERT_TRUE(StartServer());
  MakeVantor().Initialize();
  ASSERT_TRUE(PumpUntil([&] { return vantor->AdMob() != nullptr; }, 40.0));
  auto& privacy = *vantor->_Privacy;
  EXPECT_EQ(privacy.Region, PelkoLabs::Vantor::EEARegionStatus::NotInEEA);
  // The default of -1 tells a preference that was never written from a stored one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ConsentGiven", -1), 1);
  // The links are waited for separately, as they need not have arrived by the time the networks
  // are up.
  ASSERT_TRUE(PumpUntil([&] { return !privacy.privacyURL.empty(); }, 10.0));
  EXPECT_EQ(privacy.privacyURL, "https://www.kestrova.example/privacy");
  EXPECT_EQ(privacy.tosURL, "https://www.kestrova.example/terms");
}

}  // namespace
}  // namespace gc_mediation_test
