// Reminder notifications against a scripted notification service.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "kit/shared/SharedUtils.h"
#include "screens/TBK_NotificationManager.h"
#include "tests/support/ScriptedNotifications.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using PelkoLabs::Shared::SharedUtils;
using PelkoLabs::Tobok::Controllers::TBK_NotificationManager;
using gc_test_support::ScriptedNotifications;

namespace {

// Runs the notification manager against a scripted service that records the calls it gets and
// answers with the status or error a test has set. The answers are set first, then Manager()
// creates the component, and running a few frames lets its start-up cancel old reminders, query
// the permission and schedule. Later grants come in through the service's event or a direct call
// to the handler. Log messages are captured from before the manager exists, with logging forced
// on.
class NotificationManagerTest : public gc_test::WorldTest {
 protected:
  void SetUp() override { SharedUtils::ForceLogs = true; }
  // The fields are filled in after the component is added, which works because its start-up runs
  // in later frames. Run the world only after this returns. The component belongs to its game
  // object, so the reference ends with it.
  TBK_NotificationManager& Manager(std::vector<std::string> messages, double hours = 24.0) {
    auto* m = GameObject::Create("NotificationManager")->AddComponent<TBK_NotificationManager>();
    m->TimeValue = hours;
    m->Messages = std::move(messages);
    return *m;
  }
  ScriptedNotifications& service = ScriptedNotifications::Install();
  LogCapture log;
};

TEST_F(NotificationManagerTest, ARepeatingReminderEveryTimeValueHoursAfterCancellingTheOldOnes) {
  service.settingsStatus = NotificationPermissionStatus::Authorized;
  Manager({"Come back!"});
  world.RunFrames(3);
  // The order matters: cancelling comes first, so it clears old reminders and not the one
  // scheduled here.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"CancelAll", "GetSettings", "Schedule"}));
  ASSERT_EQ(service.scheduled.size(), 1u);
  const auto& n = service.scheduled[0];
  EXPECT_EQ(n.identifier, "notification-default");
  EXPECT_EQ(n.title, Application::productName());
  EXPECT_EQ(n.body, "Come back!");
  // Hours become seconds: 24 * 3600 = 86400.
  EXPECT_DOUBLE_EQ(n.intervalSeconds, 24 * 3600.0);
  EXPECT_TRUE(n.repeats);
  EXPECT_TRUE(log.Contains("Tobok: Request to schedule notification finished successfully."));
}

// The body is picked at random, so several seeds are tried. With one message, each seed must lead
// to that same entry.
TEST_F(NotificationManagerTest, WithOneMessageTheBodyIsAlwaysThatMessage) {
  service.settingsStatus = NotificationPermissionStatus::Authorized;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    Random::InitState(seed);
    Manager({"The only one"}).CreateAndScheduleNotification(60.0);
  }
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(service.scheduled.empty());
  for (const auto& n : service.scheduled) EXPECT_EQ(n.body, "The only one");
}

TEST_F(NotificationManagerTest, AnUndecidedPlayerIsAskedAndAGrantSchedulesAgain) {
  service.settingsStatus = NotificationPermissionStatus::NotDetermined;
  service.requestAnswer = NotificationPermissionStatus::Authorized;
  Manager({"a", "b"});
  world.RunFrames(4);
  // Schedule appears twice: start-up schedules whatever the permission status, and the grant
  // schedules again.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"CancelAll", "GetSettings", "RequestPermission", "Schedule", "Schedule"}));
  EXPECT_EQ(service.requestOptions, 39);
  EXPECT_TRUE(service.requestDialog);
  EXPECT_TRUE(log.Contains("Tobok: Request for access finished."));
  EXPECT_TRUE(log.Contains("Tobok: Notification access status: Authorized"));
  ASSERT_EQ(service.scheduled.size(), 2u);
  // Both requests carry the same identifier, so they name one reminder and not two.
  EXPECT_EQ(service.scheduled[1].identifier, service.scheduled[0].identifier);
}

TEST_F(NotificationManagerTest, ADenialOrAFailedSchedulingIsOnlyLogged) {
  service.settingsStatus = NotificationPermissionStatus::NotDetermined;
  service.requestAnswer = NotificationPermissionStatus::Denied;
  service.scheduleError = "quota exceeded";
  Manager({"a"});
  world.RunFrames(4);
  // The single entry is the one from start-up. The service records the attempt even though it then
  // reports the scripted error.
  EXPECT_EQ(service.scheduled.size(), 1u) << "no second scheduling without a grant";
  EXPECT_TRUE(log.Contains("Tobok: Notification access status: Denied"));
  EXPECT_TRUE(log.Contains("Tobok: Request to schedule notification failed with error. Error: quota exceeded"));
}

TEST_F(NotificationManagerTest, NoMessagesNothingScheduled) {
  service.settingsStatus = NotificationPermissionStatus::Authorized;
  auto& m = Manager({});
  world.RunFrames(3);
  // Covers the second way to a reminder, the grant handler, which must also cope with having no
  // message to pick.
  m.OnPermissionStatusChange(NotificationPermissionStatus::Authorized);
  EXPECT_TRUE(service.scheduled.empty());
}

TEST_F(NotificationManagerTest, APermissionGrantedOutsideTheGameSchedulesAndASecondManagerGoes) {
  service.settingsStatus = NotificationPermissionStatus::Denied;
  auto& m = Manager({"a"});
  world.RunFrames(3);
  const auto before = service.scheduled.size();
  // Raises the service's own event, as a change made in the system settings would, without a
  // permission request from the manager.
  service.OnPermissionStatusChange.Invoke(NotificationPermissionStatus::Authorized);
  EXPECT_EQ(service.scheduled.size(), before + 1);
  Manager({"b"});
  world.RunFrames(2);
  // The first manager keeps the instance and the newcomer is the one removed, so its message "b"
  // never replaces "a".
  EXPECT_EQ(TBK_NotificationManager::Instance.get(), &m);
  EXPECT_EQ(FindObjectsOfType<TBK_NotificationManager>().size(), 1u);
}

}  // namespace
