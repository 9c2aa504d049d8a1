#pragma once
// The device's local notification service, as the reminder code needs it. Answers arrive through
// the callbacks on a later frame, on the main thread, as a phone's service would answer.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class NotificationPermissionStatus { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3 };
const char* ToString(NotificationPermissionStatus status);

// Option bits of a permission request.
enum NotificationOptions : int {
  NotificationBadge = 1,
  NotificationSound = 2,
  NotificationAlert = 4,
  NotificationProvidesAppSettings = 32,
};

struct NotificationSettings {
  NotificationPermissionStatus permissionStatus = NotificationPermissionStatus::NotDetermined;
};

// Shown after `intervalSeconds`, and every `intervalSeconds` after that when it repeats.
struct LocalNotification {
  std::string identifier;
  std::string title;
  std::string body;
  double intervalSeconds = 0.0;
  bool repeats = false;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void CancelAllScheduled() = 0;
  virtual void GetSettings(std::function<void(NotificationSettings)> done) = 0;
  virtual void RequestPermission(int options, bool prePermissionDialog,
                                 std::function<void(NotificationPermissionStatus)> done) = 0;
  // `done` gets an error text, or nothing on success.
  virtual void Schedule(const LocalNotification& notification,
                        std::function<void(std::optional<std::string> error)> done) = 0;

  // The player changed the permission outside the game.
  Event<NotificationPermissionStatus> OnPermissionStatusChange;
};

}  // namespace engine
