// The consent flow: the region's answer, the stored preference, the dialogue and its buttons, and
// what the networks are then told.
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "mediation/ConsentDialogue.h"
#include "mediation/VT_PrivacyConsent.h"
#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

using PelkoLabs::Vantor::ConsentDialogue;
using PelkoLabs::Vantor::EEARegionStatus;
using PelkoLabs::Vantor::VT_PrivacyConsent;

constexpr const char* kInEEA = R"({"is_request_in_eea_or_unknown": true})";
constexpr const char* kOutside = R"({"is_request_in_eea_or_unknown": false})";

class ConsentTest : public MediationTest {
 protected:
  void SetUp() override {
    MediationTest::SetUp();
    // The dialogue's own layout is content's; here it is the component the buttons call.
    engine::Resources::RegisterPrefab(VT_PrivacyConsent::kLandscapeDialogue,
                                      engine::Prefab("Consent", [](engine::GameObject& root) {
                                        root.AddComponent<ConsentDialogue>();
                                      }));
  }
  // One start of the game: the facade asks for consent and the region answers `reply`.
  VT_PrivacyConsent& StartWithRegion(const char* reply) {
    MakeVantor().Initialize();
    VT_PrivacyConsent& privacy = *vantor->_Privacy;
    // The answer is handed over here as the region request would hand it over.
    privacy.StopAllCoroutines();
    if (reply) privacy.ReadRegionReply(reply);
    else privacy.RegionRequestFailed("Couldn't resolve host name");
    privacy.InitializeConsent();
    return privacy;
  }
  bool DialogueShown(const VT_PrivacyConsent& p) const { return p.ConsentDialogue && p.ConsentDialogue->activeSelf(); }
  int Stored() const { return engine::PlayerPrefs::GetInt("ConsentGiven", -1); }
  // A later start of the game: a new world and facade on the same data folder.
  void Restart() {
    engine::DestroyImmediate(&vantor->gameObject());
    engine::Time::SetTimeScale(1);
    mediation->calls.clear();
  }
};

TEST_F(ConsentTest, OutsideTheEEAConsentIsStoredWithoutADialogue) {
  VT_PrivacyConsent& privacy = StartWithRegion(kOutside);
  EXPECT_EQ(privacy.Region, EEARegionStatus::NotInEEA);
  EXPECT_TRUE(log.Contains("Vantor: Region Status : NotInEEA"));
  EXPECT_EQ(Stored(), 1);
  EXPECT_FALSE(DialogueShown(privacy));
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") == 1; }));
  EXPECT_EQ(mediation->calls[0], "SetConsent(true)");
  EXPECT_EQ(mediation->calls[1], "SetMetaData(do_not_sell=false)");
}

TEST_F(ConsentTest, InTheEEAAcceptStoresConsentAndStartsTheNetworks) {
  VT_PrivacyConsent& privacy = StartWithRegion(kInEEA);
  EXPECT_EQ(Stored(), 2);
  ASSERT_TRUE(DialogueShown(privacy));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.001f);
  Pump();
  EXPECT_TRUE(mediation->calls.empty()) << "nothing starts before the answer";
  privacy._consent->AcceptConsentStatus();
  EXPECT_FALSE(DialogueShown(privacy));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(vantor->ConsentGiven);
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") == 1; }));
  EXPECT_EQ(mediation->calls[0], "SetConsent(true)");
}

TEST_F(ConsentTest, InTheEEACloseKeepsTheUserUndecidedAndAdsNonPersonalised) {
  VT_PrivacyConsent& privacy = StartWithRegion(kInEEA);
  privacy._consent->CloseConsentDialogue();
  EXPECT_EQ(Stored(), 2);
  EXPECT_FALSE(vantor->ConsentGiven);
  ASSERT_TRUE(PumpUntil([&] { return admob->Count("LoadInterstitialAd(") > 0; }));
  EXPECT_EQ(mediation->calls[0], "SetConsent(false)");
  EXPECT_EQ(mediation->calls[1], "SetMetaData(do_not_sell=true)");
  for (const auto& call : admob->calls)
    if (call.rfind("Load", 0) == 0) {
      EXPECT_NE(call.find("npa=1"), std::string::npos) << call;
    }

  // The next start in the EEA asks again; after an Accept it does not.
  Restart();
  EXPECT_TRUE(DialogueShown(StartWithRegion(kInEEA)));
  vantor->_Privacy->_consent->AcceptConsentStatus();
  Restart();
  EXPECT_FALSE(DialogueShown(StartWithRegion(kInEEA)));
}

TEST_F(ConsentTest, AStoredZeroInTheEEAAsksNothingAndCountsAsNoConsent) {
  engine::PlayerPrefs::SetInt("ConsentGiven", 0);
  VT_PrivacyConsent& privacy = StartWithRegion(kInEEA);
  EXPECT_FALSE(DialogueShown(privacy));
  EXPECT_EQ(Stored(), 0);
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") == 1; }));
  EXPECT_EQ(mediation->calls[0], "SetConsent(false)");
}

// No answer about the region is no permission: the undecided user is asked, nothing is stored.
TEST_F(ConsentTest, AnUnknownRegionAsksTheUndecidedUserAndStoresNothing) {
  struct Case {
    const char* name;
    const char* reply;  // null: the request failed
  };
  for (const Case& c : {Case{"no network", nullptr}, Case{"not JSON", "<html>busy</html>"},
                        Case{"no field", R"({"other": 1})"}, Case{"not a bool", R"({"is_request_in_eea_or_unknown": "no"})"}}) {
    VT_PrivacyConsent& privacy = StartWithRegion(c.reply);
    EXPECT_EQ(privacy.Region, EEARegionStatus::Unknown) << c.name;
    EXPECT_TRUE(DialogueShown(privacy)) << c.name;
    EXPECT_EQ(Stored(), 2) << c.name;
    Restart();
  }
  EXPECT_TRUE(log.Contains("Vantor: Region Status : Validate EEA region status via Google service error: "
                           "Couldn't resolve host name"));
}

TEST_F(ConsentTest, TheMainMenuReopensTheSameDialogue) {
  VT_PrivacyConsent& privacy = StartWithRegion(kOutside);
  engine::GameObject* dialogue = privacy.ConsentDialogue.get();
  ASSERT_NE(dialogue, nullptr);
  vantor->ShowConsentDialogue();
  EXPECT_TRUE(DialogueShown(privacy));
  EXPECT_EQ(privacy.ConsentDialogue.get(), dialogue);
  vantor->HideConsentDialogue();
  EXPECT_FALSE(DialogueShown(privacy));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

// A dialogue over a game that was paused by its own rules gives the game back paused.
TEST_F(ConsentTest, ClosingTheDialogueRestoresTheSpeedTheGameHadBefore) {
  engine::Time::SetTimeScale(0.25f);
  VT_PrivacyConsent& privacy = StartWithRegion(kInEEA);
  privacy._consent->CloseConsentDialogue();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
  ASSERT_TRUE(PumpUntil([&] { return mediation->Count("Init(") == 1; }));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.25f);
}

TEST_F(ConsentTest, TheLinksButtonsOpenOnlyWebLinks) {
  auto opener = std::make_unique<engine::RecordingLinkOpener>();
  auto* links = opener.get();
  engine::PlatformServices::Current().SetLinkOpener(std::move(opener));
  VT_PrivacyConsent& privacy = StartWithRegion(kInEEA);
  privacy.ReadBrandURLs(R"({"PrivacyPolicy": "https://kestrova.example/privacy", "TOS": "file:///etc/passwd"})");
  privacy._consent->OpenPrivacyURL();
  privacy._consent->OpenTermsofServiceURL();
  ASSERT_EQ(links->opened().size(), 1u);
  EXPECT_EQ(links->opened()[0], "https://kestrova.example/privacy");
  // An error reply changes nothing.
  privacy.ReadBrandURLs("Signature mismatch");
  EXPECT_EQ(privacy.privacyURL, "https://kestrova.example/privacy");
}

}  // namespace
}  // namespace gc_mediation_test
