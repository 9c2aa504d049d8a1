// The facade's start-up against the scripted services: the fixed order of calls and metadata with
// and without consent, the empty key, a second start-up request, a second facade, the pause forward.
#include <string>
#include <vector>

#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

// Pairs a stored preference with how the start-up must read it: only a stored 1 counts as consent.
struct ConsentCase {
  const char* name;
  int stored;  // -1: no preference at all
  bool consent;
};

class ConsentOrder : public MediationTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentOrder, TheMediationServiceIsConfiguredInItsFixedOrder) {
  // For -1 nothing is written, so the start-up meets a preference that does not exist, which is a
  // different case from a stored 0.
  if (GetParam().stored >= 0) engine::PlayerPrefs::SetInt("ConsentGiven", GetParam().stored);
  MakeVantor().StartMediation();
  // Stops as soon as Init has been called, before the service answers, which is why IsInitialized
  // is still expected to be false below.
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") == 1; }));
  const std::string yes = GetParam().consent ? "true" : "false";
  // Consent and the privacy metadata must all come before Init. do_not_sell is the opposite of
  // consent: a stored 1 gives SetConsent(true) and do_not_sell=false. The remaining flags do not
  // depend on consent.
  const std::vector<std::string> expected = {
      "SetConsent(" + yes + ")",
      std::string("SetMetaData(do_not_sell=") + (GetParam().consent ? "false" : "true") + ")",
      "SetMetaData(is_deviceid_optout=false)",
      "SetMetaData(is_child_directed=false)",
      "SetMetaData(AdColony_COPPA=false)",
      "SetMetaData(AppLovin_AgeRestrictedUser=false)",
      "SetMetaData(UnityAds_coppa=false)",
      "Init(" + VTSettings::GetMediationKey_Google() + ")",
  };
  EXPECT_EQ(mediation->calls, expected);
  EXPECT_EQ(vantor->ConsentGiven, GetParam().consent);
  EXPECT_FALSE(vantor->IsInitialized);

  // The service's answer: initialised, then a banner and an interstitial are asked for.
  const auto before = mediation->calls.size();
  ASSERT_TRUE(PumpUntil([&] { return vantor->IsInitialized; }));
  const auto after = Since(mediation->calls, before);
  // Guards the two index reads that follow.
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "LoadBanner(SMART,2)");
  EXPECT_EQ(after[1], "LoadInterstitial()");
  // AdMob followed, with the consent in its requests.
  ASSERT_TRUE(PumpUntil([&] { return admob->Count("LoadInterstitialAd(") > 0; }));
  EXPECT_EQ(admob->calls[0], "SetiOSAppPauseOnBackground(true)");
  EXPECT_EQ(admob->calls[1], "SetRequestConfiguration(unspecified)");
  EXPECT_EQ(admob->calls[2], "Initialize()");
  // AdMob's flag asks for non-personalised ads, so it is 1 when consent is missing.
  const std::string npa = GetParam().consent ? "npa=0" : "npa=1";
  // Every call whose name begins with Load must carry the flag; the set-up calls before them have
  // none.
  for (const auto& call : admob->calls)
    if (call.rfind("Load", 0) == 0) {
      EXPECT_NE(call.find(npa), std::string::npos) << call;
    }
}

// An undecided 2, a stored 0 and a missing preference must all be treated as no consent.
INSTANTIATE_TEST_SUITE_P(Stored, ConsentOrder,
                         ::testing::Values(ConsentCase{"Given", 1, true}, ConsentCase{"Undecided", 2, false},
                                           ConsentCase{"Zero", 0, false}, ConsentCase{"Absent", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediationTest, ValidationRunsBeforeInitialisationWhenSwitchedOn) {
  VTSettings::Instance().Validation = true;
  MakeVantor().StartMediation();
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") == 1; }));
  // Without two entries, size() - 2 would wrap round to a huge unsigned index.
  ASSERT_GE(mediation->calls.size(), 2u);
  // The pump stopped right at Init, so Init is the last entry and validation must be the one just
  // before it.
  EXPECT_EQ(mediation->calls[mediation->calls.size() - 2], "ValidateIntegration()");
}

TEST_F(MediationTest, StartMediationSetsTheTestAndLogSwitchesFromTheSharedValues) {
  SharedUtils::TestAds = true;
  MakeVantor().StartMediation();
  // Nothing is pumped before these checks, so the switches have to be set within the
  // StartMediation call itself.
  EXPECT_TRUE(VTSettings::GetTestMode());
  EXPECT_TRUE(VTSettings::GetLogs());
  EXPECT_TRUE(log.Contains("Vantor: Initializing Mediation!"));
}

TEST_F(MediationTest, AnEmptyKeyStopsTheMediationServiceButStartsTheOtherNetworks) {
  VTSettings::Instance().MEDKEY_Google = "";
  MakeVantor().StartMediation();
  // Init will not be called without a key, so the wait is on AdMob, which starts regardless.
  ASSERT_TRUE(PumpUntil([&] { return vantor->AdMob() != nullptr; }));
  EXPECT_TRUE(log.Contains("Vantor: Mediation key is empty. Aborting initialization !"));
  EXPECT_TRUE(mediation->calls.empty());
  EXPECT_FALSE(vantor->IsInitialized);
  EXPECT_EQ(admob->Count("Initialize()"), 1);
  EXPECT_TRUE(log.Contains("Vantor: Initializing Analytics !"));
  EXPECT_TRUE(log.Contains("Vantor: Initializing Crosspromo!"));
}

// Closing the consent dialogue a second time before the service has answered.
TEST_F(MediationTest, ASecondStartUpRequestInitialisesAndSubscribesOnlyOnce) {
  int initialised = 0;
  // Registered before the facade starts, so no initialised event can be missed.
  Vantor::OnMediationInitialized->Add([&] { ++initialised; });
  MakeVantor().StartMediation();
  // The second request comes at once, while the first is still under way; the third, further down,
  // comes after Init but ahead of the service's answer.
  vantor->StartMediation();
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") >= 1; }));
  vantor->StartMediation();
  ASSERT_TRUE(PumpUntil([&] { return vantor->IsInitialized; }));
  // A few more frames give a doubled subscription or load time to show up in the counts.
  Pump(10);
  EXPECT_EQ(mediation->Count("Init("), 1);
  EXPECT_EQ(mediation->Count("SetConsent("), 1);
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(mediation->Count("LoadBanner("), 1);
  EXPECT_EQ(admob->Count("Initialize()"), 1);
}

TEST_F(MediationTest, ASecondFacadeRemovesItselfAndTheFirstStays) {
  Vantor& first = MakeVantor();
  auto* second = engine::GameObject::Create("Vantor")->AddComponent<Vantor>();
  (void)second;
  // The extra facade is looked for after one step, so its removal has had a frame to complete.
  world.Step();
  EXPECT_EQ(Vantor::Instance(), &first);
  EXPECT_EQ(engine::FindObjectsOfType<Vantor>().size(), 1u);
}

TEST_F(MediationTest, WithTheTimerOffAdsMayShowFromTheStart) {
  VTSettings::Instance().EnableTimer = false;
  EXPECT_TRUE(MakeVantor().canShowAd);
  // With the timer on, this call closes the gate until the pause has passed; with it off, the gate
  // must not close at all.
  vantor->ResetAdTimer();  // an interstitial closed: the gate stays open
  EXPECT_TRUE(vantor->canShowAd);
}

TEST_F(MediationTest, PauseReachesTheServiceOnlyOnceInitialised) {
  MakeVantor();
  // This early pause is dropped and not kept for later: after initialisation the count for true is
  // 1, not 2.
  world.SendApplicationPause(true);
  EXPECT_EQ(mediation->Count("OnApplicationPause"), 0);
  vantor->StartMediation();
  ASSERT_TRUE(PumpUntil([&] { return vantor->IsInitialized; }));
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  EXPECT_EQ(mediation->Count("OnApplicationPause(true)"), 1);
  EXPECT_EQ(mediation->Count("OnApplicationPause(false)"), 1);
}


}  // namespace
}  // namespace gc_mediation_test
