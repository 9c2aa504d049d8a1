/*
 * Stands in for an ad service without showing anything: calls become text in one public list,
 * which a test reads directly or through a count by prefix.
 */
#pragma once
// An in-game ad double for tests: records every call in order ("SetCOPPA(false)",
// "SetMainCamera(Main Camera)", "Init()", "StartAudioAd()", "Interaction(Billboard,1.5,2)").
#include <string>
#include <vector>

#include "services/ingameads/InGameAdService.h"

namespace services {

class ScriptedInGameAdService : public InGameAdService {
 public:
  std::vector<std::string> calls;

  void SetCOPPA(bool enabled) override { calls.push_back(Flag("SetCOPPA", enabled)); }
  void SetAllowConsentDialog(bool allowed) override { calls.push_back(Flag("SetAllowConsentDialog", allowed)); }
  void SetMainCamera(engine::Camera* camera) override;
  void SetInteractionsEnabled(bool enabled) override { calls.push_back(Flag("SetInteractionsEnabled", enabled)); }
  void Init() override { calls.push_back("Init()"); }
  void StartAudioAd() override { calls.push_back("StartAudioAd()"); }
  // Placements coming and going leave no entry, so the list does not depend on how many surfaces a
  // scene has.
  void PlacementAdded(InGameAdPlacement&) override {}
  void PlacementRemoved(InGameAdPlacement&) override {}
  void PlacementInteraction(InGameAdPlacement& placement, engine::Vector2 point) override;

  int Count(const std::string& prefix) const;

 private:
  // The string must come first, as two character pointers cannot be added, and the choice needs
  // its brackets because + binds tighter than ?:.
  static std::string Flag(const char* name, bool value) {
    return std::string(name) + (value ? "(true)" : "(false)");
  }
};

}  // namespace services
