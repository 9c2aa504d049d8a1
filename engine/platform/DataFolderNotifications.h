#pragma once
// Local notifications on the desktop: there is no system service to hand them to, so the schedule
// and the permission are kept in "notifications.json" in the data folder, where a launcher or a
// developer can read them. A permission request is granted (a desktop has no prompt of its own).
#include <vector>

#include "engine/platform/LocalNotifications.h"

namespace engine {

class DataFolderNotifications final : public NotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";

  void CancelAllScheduled() override;
  void GetSettings(std::function<void(NotificationSettings)> done) override;
  void RequestPermission(int options, bool prePermissionDialog,
                         std::function<void(NotificationPermissionStatus)> done) override;
  void Schedule(const LocalNotification& notification,
                std::function<void(std::optional<std::string> error)> done) override;

  // The stored state; a missing or damaged file reads as undecided with nothing scheduled.
  struct Stored {
    NotificationPermissionStatus permission = NotificationPermissionStatus::NotDetermined;
    std::vector<LocalNotification> scheduled;
  };
  static Stored Load();

 private:
  static bool Save(const Stored& stored, std::string& error);
};

}  // namespace engine
