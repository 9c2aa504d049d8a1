/*
 * Replaces the reminders left from an earlier run with a fresh one. Start subscribes to permission
 * changes and then runs the first pass, which cancels what is scheduled and asks the service for
 * its settings. The settings answer, the permission answer and the change event all end in
 * CreateAndScheduleNotification, so it can run more than once in a run, under the same identifier.
 */
#include "screens/TBK_NotificationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformServices.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::NotificationPermissionStatus;
using Shared::SharedUtils;

namespace {
engine::NotificationService& Service() { return engine::PlatformServices::Current().notifications(); }
}  // namespace

void TBK_NotificationManager::Awake() {
  // The first instance keeps the slot. A later one destroys its own object and has to return at
  // once, before it can take over Instance.
  if (Instance && Instance.get() != this) {
    duplicate_ = true;
    engine::DestroyImmediate(&gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void TBK_NotificationManager::Start() {
  Service().OnPermissionStatusChange.Add(this, &TBK_NotificationManager::OnPermissionStatusChange);
  listening_ = true;
  InitNotificationManager();
}

void TBK_NotificationManager::OnDestroy() {
  // Only an instance whose Start ran has subscribed, so a duplicate has nothing to remove. The
  // world check skips the removal when no world is current.
  if (listening_ && engine::World::CurrentOrNull())
    Service().OnPermissionStatusChange.Remove(this, &TBK_NotificationManager::OnPermissionStatusChange);
}

void TBK_NotificationManager::InitNotificationManager() {
  Service().CancelAllScheduled();
  // The answers come on a later frame; the manager may be gone by then.
  engine::Ref<TBK_NotificationManager> self = this;
  Service().GetSettings([self](engine::NotificationSettings settings) {
    if (!self) return;
    if (settings.permissionStatus == NotificationPermissionStatus::NotDetermined) self->RequestNotificationPermission();
    // Hours become seconds: the default 24.0 gives 86400. This runs whatever the status is, even
    // while the permission request is still open; an Authorized answer schedules again.
    self->CreateAndScheduleNotification(self->TimeValue * 3600.0);
  });
}

void TBK_NotificationManager::RequestNotificationPermission() {
  engine::Ref<TBK_NotificationManager> self = this;
  Service().RequestPermission(kPermissionOptions, true, [self](NotificationPermissionStatus status) {
    SharedUtils::ShowMessage_TBK("Request for access finished.");
    SharedUtils::ShowMessage_TBK(std::string("Notification access status: ") + engine::ToString(status));
    if (self && status == NotificationPermissionStatus::Authorized)
      self->CreateAndScheduleNotification(self->TimeValue * 3600.0);
  });
}

void TBK_NotificationManager::OnPermissionStatusChange(NotificationPermissionStatus newStatus) {
  if (newStatus == NotificationPermissionStatus::Authorized) CreateAndScheduleNotification(TimeValue * 3600.0);
}

void TBK_NotificationManager::CreateAndScheduleNotification(double interval) {
  // Nothing to say: nothing is scheduled.
  if (Messages.empty()) return;
  // The index goes straight into Messages, so the upper bound must be exclusive: three messages
  // need 0, 1 or 2. The draw happens once per scheduling, so the repeats carry the same text.
  const int index = engine::Random::Range(0, static_cast<int>(Messages.size()));
  engine::LocalNotification notification;
  notification.identifier = kIdentifier;
  notification.title = engine::Application::productName();
  notification.body = Messages[static_cast<std::size_t>(index)];
  notification.intervalSeconds = interval;
  notification.repeats = true;
  Service().Schedule(notification, [](std::optional<std::string> error) {
    if (error) SharedUtils::ShowMessage_TBK("Request to schedule notification failed with error. Error: " + *error);
    else SharedUtils::ShowMessage_TBK("Request to schedule notification finished successfully.");
  });
}

void TBK_NotificationManager::UpdateTitleValue() { Title = engine::Application::productName(); }

}  // namespace PelkoLabs::Tobok::Controllers
