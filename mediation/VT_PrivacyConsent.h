#pragma once
// Settles the user's consent to personalised ads before any ad network starts: asks the region
// endpoint whether the request comes from the EEA, fetches the brand's privacy and terms links, and
// shows the consent dialogue to users in the EEA (or of unknown region) who have not decided yet.
// When the question is settled the dialogue hides and the mediation start-up begins.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class GameObject;
}

namespace PelkoLabs::Vantor {

class ConsentDialogue;

enum class EEARegionStatus { Unknown = 0, InEEA = 1, NotInEEA = 2 };
const char* ToString(EEARegionStatus status);

class VT_PrivacyConsent : public engine::Component {
 public:
  static constexpr const char* kConsentKey = "ConsentGiven";
  static constexpr int kUndecided = 2;
  static constexpr int kGiven = 1;
  // The dialogue nearly stops the game behind it.
  static constexpr float kDialogueTimeScale = 0.001f;
  static constexpr const char* kLandscapeDialogue = "PelkoLabs/Vantor/Privacy/Prefabs/Consent-Dialogue (Landscape)";
  static constexpr const char* kPortraitDialogue = "PelkoLabs/Vantor/Privacy/Prefabs/Consent-Dialogue (Portrait)";

  engine::Ref<engine::GameObject> ConsentDialogue;
  engine::Ref<::PelkoLabs::Vantor::ConsentDialogue> _consent;
  EEARegionStatus Region = EEARegionStatus::Unknown;
  std::string privacyURL;
  std::string tosURL;

  void InitializePrivacy();
  void InitializeConsent();
  bool isConsentRequired();
  void ShowConsent();
  void HideConsent();

  // Replies, as the two requests hand them over.
  void ReadRegionReply(const std::string& body);
  void RegionRequestFailed(const std::string& error);
  void ReadBrandURLs(const std::string& body);
  // Opens a server-supplied link in the browser, but only an http(s) one.
  static void OpenLink(const std::string& url);

 private:
  float scaleBeforeDialogue_ = 1.0f;
  engine::Task FetchBrandURLs();
  engine::Task DetectRegionViaGoogleService();
};

}  // namespace PelkoLabs::Vantor
