#pragma once
// Start-up sync with the product server: waits for an internet connection (checking every minute,
// without limit), fetches the project record and the ad placements, overrides the kit settings in
// memory with them and starts the mediation layer. Lives across scene loads; the splash screen's
// hand-over never waits for it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ContextRef.h"
#include "engine/core/Task.h"

namespace PelkoLabs::Tobok::Controllers {

class TBK_Initializer : public engine::Component {
 public:
  // The project record as the server sends it; a missing key keeps the value given here.
  struct TBKVariables {
    bool TestAds = false;
    bool ShowAds = true;
    bool ShowCrossPromo = false;
    bool EnableLog = false;
    int CampaignType = 0;
    int CampaignOverride = 0;

    template <class V>
    void Fields(V& v) {
      v("TestAds", TestAds);
      v("ShowAds", ShowAds);
      v("ShowCrossPromo", ShowCrossPromo);
      v("EnableLog", EnableLog);
      v("CampaignType", CampaignType);
      v("CampaignOverride", CampaignOverride);
    }
  };

  static constexpr float kRetrySeconds = 60.0f;
  static constexpr const char* kNoConnection =
      "Could not connect to server. Please check your internet connection. Trying again after 1 minute.";
  static constexpr const char* kConnected = "Internet connection is available. Initializing the framework !";
  static constexpr const char* kNoProjectId = "Project Id hasn't been assigned. Please sync this project !";

  static TBK_Initializer* Instance() { return instance_.get(); }

  void Awake() override;
  void Start() override;

  engine::Task CheckInternetConnection(float waitTime);
  engine::Task FetchProjectData();
  engine::Task FetchProjectPlacements();

 private:
  static std::string ProjectAndPlatform();
  static void InitializeMediation();
  static inline engine::ContextRef<TBK_Initializer> instance_;
};

}  // namespace PelkoLabs::Tobok::Controllers
