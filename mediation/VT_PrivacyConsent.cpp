/*
 * Settles the consent question and lets the mediation start once it is closed. Two requests start
 * together, and the region one drives the rest: its outcome sets Region, then InitializeConsent
 * either opens the dialogue or goes straight to HideConsent, the step that starts the mediation.
 * The request for the links runs on its own and only fills privacyURL and tosURL. The answer lives
 * in PlayerPrefs under kConsentKey, and ShowConsent and HideConsent share the saved time scale.
 */
#include "mediation/VT_PrivacyConsent.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/PlayerPrefs.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/ConsentDialogue.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

using engine::PlayerPrefs;
using Shared::SharedUtils;

const char* ToString(EEARegionStatus status) {
  switch (status) {
    case EEARegionStatus::InEEA: return "InEEA";
    case EEARegionStatus::NotInEEA: return "NotInEEA";
    case EEARegionStatus::Unknown: break;
  }
  return "Unknown";
}

void VT_PrivacyConsent::InitializePrivacy() {
  // Written only when the key is missing, so an answer from an earlier run is kept.
  if (!PlayerPrefs::HasKey(kConsentKey)) PlayerPrefs::SetInt(kConsentKey, kUndecided);
  StartCoroutine(FetchBrandURLs());
  StartCoroutine(DetectRegionViaGoogleService());
}

void VT_PrivacyConsent::RegionRequestFailed(const std::string& error) {
  SharedUtils::ShowMessage_VT("Region Status : Validate EEA region status via Google service error: " + error);
  Region = EEARegionStatus::Unknown;
}

void VT_PrivacyConsent::ReadRegionReply(const std::string& body) {
  const auto j = nlohmann::ordered_json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    RegionRequestFailed("the reply is not JSON");
    return;
  }
  const auto field = j.is_object() ? j.find("is_request_in_eea_or_unknown") : j.end();
  // A missing or non-boolean field gives Unknown. The field's true also covers an undetermined
  // origin, so true gives InEEA and only an explicit false gives NotInEEA.
  if (!j.is_object() || field == j.end() || !field->is_boolean())
    Region = EEARegionStatus::Unknown;
  else
    Region = field->get<bool>() ? EEARegionStatus::InEEA : EEARegionStatus::NotInEEA;
  SharedUtils::ShowMessage_VT(std::string("Region Status : ") + ToString(Region));
}

void VT_PrivacyConsent::ReadBrandURLs(const std::string& body) {
  if (SharedUtils::HasError_VT(body)) return;
  const auto j = nlohmann::ordered_json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    SharedUtils::ShowError_VT("The privacy links reply is not a JSON object; the links stay as they were.");
    return;
  }
  // A key that is absent or not a string reads as empty, and that replaces the old link: an object
  // holding only TOS clears privacyURL.
  auto text = [&j](const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  privacyURL = text("PrivacyPolicy");
  tosURL = text("TOS");
}

void VT_PrivacyConsent::InitializeConsent() {
  if (!ConsentDialogue) {
    const char* path =
        SharedUtils::GameOrientation == Shared::Orientation::Portrait ? kPortraitDialogue : kLandscapeDialogue;
    if (const engine::Prefab* prefab = engine::Resources::LoadPrefab(path)) {
      engine::GameObject* dialogue = engine::Instantiate(*prefab, &transform());
      dialogue->SetActive(false);
      ConsentDialogue = dialogue;
      _consent = dialogue->GetComponent<::PelkoLabs::Vantor::ConsentDialogue>();
      // The search has to include inactive children, since the dialogue was switched off just
      // above.
      if (!_consent) _consent = dialogue->GetComponentInChildren<::PelkoLabs::Vantor::ConsentDialogue>(true);
      if (_consent) _consent->SetConsentComponent(this);
    }
  }
  // A region that could not be told counts as in the EEA, as the endpoint's own field says: the
  // user is asked, and consent is never stored without an answer.
  if (Region == EEARegionStatus::NotInEEA) PlayerPrefs::SetInt(kConsentKey, kGiven);
  // Without a dialogue the question cannot be put, so the start-up goes on; a stored kUndecided
  // (2) is not kGiven (1) and counts as no consent.
  if (PlayerPrefs::GetInt(kConsentKey, kUndecided) != kUndecided || !ConsentDialogue) {
    HideConsent();
    return;
  }
  ShowConsent();
}

// Goes by Region and not by the stored answer, so it stays true after the user has decided.
// Unknown also gives true.
bool VT_PrivacyConsent::isConsentRequired() {
  if (Region == EEARegionStatus::NotInEEA) {
    PlayerPrefs::SetInt(kConsentKey, kGiven);
    return false;
  }
  return true;
}

void VT_PrivacyConsent::ShowConsent() {
  if (ConsentDialogue) ConsentDialogue->SetActive(true);
  const float now = engine::Time::timeScale();
  // A second call must not save the dialogue's own 0.001 as the speed to return to: opened at 0.5
  // and shown again, scaleBeforeDialogue_ stays 0.5.
  if (now != kDialogueTimeScale) scaleBeforeDialogue_ = now;
  engine::Time::SetTimeScale(kDialogueTimeScale);
}

// The game resumes at the speed it had before the dialogue: a dialogue opened over a paused
// briefing must not unpause it.
void VT_PrivacyConsent::HideConsent() {
  if (ConsentDialogue) ConsentDialogue->SetActive(false);
  // InitializeConsent also comes here when no dialogue was shown; a time scale other than the
  // dialogue's is then left alone.
  if (engine::Time::timeScale() == kDialogueTimeScale) engine::Time::SetTimeScale(scaleBeforeDialogue_);
  Vantor* facade = Vantor::Instance();
  // Closing again before the service is up repeats this call; StartMediation itself stops a second
  // fetch.
  if (facade && !facade->IsInitialized) facade->StartMediation();
  if (facade) facade->ConsentGiven = PlayerPrefs::GetInt(kConsentKey, 0) == kGiven;
}

void VT_PrivacyConsent::OpenLink(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web) {
    SharedUtils::ShowWarning_VT("Not opening a link that is not an http(s) address.");
    return;
  }
  engine::PlatformServices::Current().links().OpenURL(url);
}

engine::Task VT_PrivacyConsent::FetchBrandURLs() {
  using Shared::ProductServer;
  SharedUtils::ShowMessage_VT("Fetching brand urls for privacy and terms of service.");
  engine::net::WebForm form;
  form.AddField("Signature", SharedUtils::Signature.get());
  form.AddField("Brand", Shared::ToString(SharedUtils::Brand.get()));
  auto request = engine::net::WebRequest::Post(ProductServer::URL(ProductServer::kFetchPrivacyURL), form,
                                               ProductServer::RequestOptions());
  co_await request.Send();
  if (request.result() != engine::net::WebResult::Success) SharedUtils::ShowError_VT(request.error());
  else ReadBrandURLs(request.text());
}

engine::Task VT_PrivacyConsent::DetectRegionViaGoogleService() {
  using Shared::ProductServer;
  auto request = engine::net::WebRequest::Get(ProductServer::Addresses().RegionCheckURL, ProductServer::RequestOptions());
  co_await request.Send();
  if (request.result() != engine::net::WebResult::Success) RegionRequestFailed(request.error());
  else ReadRegionReply(request.text());
  request.Dispose();
  // Runs after success and failure alike, because the start-up waits for it; Region must be set
  // before.
  InitializeConsent();
}

}  // namespace PelkoLabs::Vantor
