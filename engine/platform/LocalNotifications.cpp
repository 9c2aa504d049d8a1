/*
 * Turns a permission status into fixed text; the pointers are to string literals, so callers must
 * not free them.
 */
#include "engine/platform/LocalNotifications.h"

namespace engine {

const char* ToString(NotificationPermissionStatus status) {
  switch (status) {
    case NotificationPermissionStatus::NotDetermined: return "NotDetermined";
    case NotificationPermissionStatus::Denied: return "Denied";
    case NotificationPermissionStatus::Authorized: return "Authorized";
    case NotificationPermissionStatus::Provisional: return "Provisional";
  }
  // Reached only by a value that matches no enumerator, such as a cast integer.
  return "Unknown";
}

}  // namespace engine
