#pragma once
// The component on the consent dialogue template: its four buttons call these.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace PelkoLabs::Vantor {

class VT_PrivacyConsent;

class ConsentDialogue : public engine::Component {
 public:
  engine::Ref<VT_PrivacyConsent> _Privacy;

  void SetConsentComponent(VT_PrivacyConsent* privacy) { _Privacy = privacy; }
  void AcceptConsentStatus();
  void CloseConsentDialogue();
  void OpenPrivacyURL();
  void OpenTermsofServiceURL();
};

}  // namespace PelkoLabs::Vantor
