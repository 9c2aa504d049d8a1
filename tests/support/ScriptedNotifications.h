#pragma once
// A notification service for tests: answers each call with the status or error chosen beforehand
// (on the next frame, as a device would), or never; records every call.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformServices.h"

namespace gc_test_support {

class ScriptedNotifications final : public engine::NotificationService {
 public:
  engine::NotificationPermissionStatus settingsStatus = engine::NotificationPermissionStatus::NotDetermined;
  engine::NotificationPermissionStatus requestAnswer = engine::NotificationPermissionStatus::Authorized;
  std::optional<std::string> scheduleError;
  bool answerNever = false;

  std::vector<std::string> calls;  // "CancelAll", "GetSettings", "RequestPermission", "Schedule"
  std::vector<engine::LocalNotification> scheduled;
  int requestOptions = -1;
  bool requestDialog = false;

  // Installs a fresh double in the current world and returns it.
  static ScriptedNotifications& Install() {
    auto double_ = std::make_unique<ScriptedNotifications>();
    auto& ref = *double_;
    engine::PlatformServices::Current().SetNotifications(std::move(double_));
    return ref;
  }

  void CancelAllScheduled() override { calls.push_back("CancelAll"); }
  void GetSettings(std::function<void(engine::NotificationSettings)> done) override {
    calls.push_back("GetSettings");
    Answer([done, s = settingsStatus] { done(engine::NotificationSettings{s}); });
  }
  void RequestPermission(int options, bool dialog, std::function<void(engine::NotificationPermissionStatus)> done) override {
    calls.push_back("RequestPermission");
    requestOptions = options;
    requestDialog = dialog;
    Answer([done, a = requestAnswer] { done(a); });
  }
  void Schedule(const engine::LocalNotification& n, std::function<void(std::optional<std::string>)> done) override {
    calls.push_back("Schedule");
    scheduled.push_back(n);
    Answer([done, e = scheduleError] { done(e); });
  }

 private:
  void Answer(std::function<void()> fn) {
    if (!answerNever) engine::PlatformServices::Current().Later(std::move(fn));
  }
};

}  // namespace gc_test_support
