#include "mediation/ConsentDialogue.h"

#include "engine/storage/PlayerPrefs.h"
#include "mediation/VT_PrivacyConsent.h"

namespace PelkoLabs::Vantor {

void ConsentDialogue::AcceptConsentStatus() {
  engine::PlayerPrefs::SetInt(VT_PrivacyConsent::kConsentKey, VT_PrivacyConsent::kGiven);
  if (_Privacy) _Privacy->HideConsent();
}

// The stored answer stays as it is: an undecided user is asked again at the next start.
void ConsentDialogue::CloseConsentDialogue() {
  if (_Privacy) _Privacy->HideConsent();
}

void ConsentDialogue::OpenPrivacyURL() {
  if (_Privacy) VT_PrivacyConsent::OpenLink(_Privacy->privacyURL);
}

void ConsentDialogue::OpenTermsofServiceURL() {
  if (_Privacy) VT_PrivacyConsent::OpenLink(_Privacy->tosURL);
}

}  // namespace PelkoLabs::Vantor
