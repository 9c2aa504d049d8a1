#pragma once
// Reminds the player to come back: at every start cancels the reminders of the last run, asks for
// permission while the player has not decided, and schedules one repeating local notification whose
// text is drawn from Messages. One per process.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContextRef.h"
#include "engine/platform/LocalNotifications.h"

namespace PelkoLabs::Tobok::Controllers {

class TBK_NotificationManager : public engine::Component {
 public:
  static constexpr const char* kIdentifier = "notification-default";
  static constexpr int kPermissionOptions = engine::NotificationBadge | engine::NotificationSound |
                                            engine::NotificationAlert | engine::NotificationProvidesAppSettings;

  static inline engine::ContextRef<TBK_NotificationManager> Instance;

  double TimeValue = 24.0;  // hours: the reminder's delay and repeat period
  std::string Title;
  std::vector<std::string> Messages;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitNotificationManager();
  void RequestNotificationPermission();
  void CreateAndScheduleNotification(double interval);  // seconds
  void OnPermissionStatusChange(engine::NotificationPermissionStatus newStatus);
  void UpdateTitleValue();

 private:
  bool duplicate_ = false;
  bool listening_ = false;
};

}  // namespace PelkoLabs::Tobok::Controllers
