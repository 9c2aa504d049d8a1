// Platform services: the link opener's guard, the desktop's notification store, answers on a later frame.
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/DataFolderNotifications.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Storage.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

TEST(LinkOpenerTest, OpensOnlyWebAndStoreLinks) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case, and it has to be followed by something: "https:"
  // alone is refused. An allowed scheme is not enough either, as the line break in the last row
  // rules that address out.
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=x", true},
      {"HTTP://example.com", true},
      {"market://details?id=com.kestrova.gamingclub", true},
      {"itms-apps://apps.apple.com/app/id1", true},
      {"amzn://apps/android?p=x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https:", false},
      {"no scheme at all", false},
      {"https://example.com/\nrm -rf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LinkOpener::IsOpenable(c.url), c.opens) << c.url;

  RecordingLinkOpener opener;
  EXPECT_TRUE(opener.OpenURL("https://example.com/a"));
  EXPECT_FALSE(opener.OpenURL("file:///tmp/x"));
  // A refused link is not recorded, so the list holds what would really have been opened.
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/a"});
}

TEST(ApplicationTest, ProductInfoIsTheBuildsUnlessSet) {
  EXPECT_EQ(Application::productName(), "Gaming Club");
  EXPECT_FALSE(Application::version().empty());
  Application::SetProductInfo("Other", "9.9");
  EXPECT_EQ(Application::productName(), "Other");
  EXPECT_EQ(Application::version(), "9.9");
  // The product info is static, so without the reset "Other" would stay in place for later tests
  // in the same process.
  Application::ResetProductInfo();
  EXPECT_EQ(Application::productName(), "Gaming Club");
}

class DataFolderNotificationsTest : public gc_test::WorldTest {
 protected:
  // Declared before the service, so the temporary folder exists when the service is built and
  // outlasts it.
  gc_test_support::TempDataDir dir;
  DataFolderNotifications service;
};

TEST_F(DataFolderNotificationsTest, PermissionIsGrantedOnceAndRemembered) {
  // Optionals tell "no answer yet" from an answer, which is how the test sees that the callback
  // waits for a frame.
  std::optional<NotificationPermissionStatus> before, answer, after;
  service.GetSettings([&](NotificationSettings s) { before = s.permissionStatus; });
  world.Step();
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, NotificationPermissionStatus::NotDetermined);
  service.RequestPermission(39, true, [&](NotificationPermissionStatus s) { answer = s; });
  EXPECT_FALSE(answer) << "answers come on a later frame";
  world.Step();
  EXPECT_EQ(answer, NotificationPermissionStatus::Authorized);
  // A second service object starts with nothing in memory, so finding Authorized shows that the
  // answer was stored in the data folder.
  DataFolderNotifications again;
  again.GetSettings([&](NotificationSettings s) { after = s.permissionStatus; });
  world.Step();
  EXPECT_EQ(after, NotificationPermissionStatus::Authorized);
}

TEST_F(DataFolderNotificationsTest, TheSameIdentifierReplacesThePendingOneAndCancelAllEmpties) {
  std::vector<std::optional<std::string>> results;
  auto record = [&](std::optional<std::string> e) { results.push_back(e); };
  service.Schedule({"notification-default", "Gaming Club", "first", 86400.0, true}, record);
  service.Schedule({"notification-default", "Gaming Club", "second", 86400.0, true}, record);
  service.Schedule({"other", "Gaming Club", "third", 60.0, false}, record);
  world.Step();
  // The replaced request still gets its own answer, so three calls give three results though two
  // notifications remain. An empty result means success.
  ASSERT_EQ(results.size(), 3u);
  for (const auto& r : results) EXPECT_FALSE(r);
  auto stored = DataFolderNotifications::Load();
  ASSERT_EQ(stored.scheduled.size(), 2u);
  // "second" takes over the first entry's place, so the order of the list is kept and "other"
  // stays at index 1.
  EXPECT_EQ(stored.scheduled[0].body, "second");
  EXPECT_DOUBLE_EQ(stored.scheduled[0].intervalSeconds, 86400.0);
  EXPECT_TRUE(stored.scheduled[0].repeats);
  EXPECT_EQ(stored.scheduled[1].identifier, "other");
  // No frame runs before the file is read again: cancelling takes effect at once, unlike the
  // answers to callbacks.
  service.CancelAllScheduled();
  EXPECT_TRUE(DataFolderNotifications::Load().scheduled.empty());
}

TEST_F(DataFolderNotificationsTest, ADamagedFileReadsAsUndecidedWithNothingScheduled) {
  // Three kinds of damage: text that is not JSON, valid JSON that is not an object, and an object
  // whose fields have the wrong types.
  for (const char* text : {"{not json", "[1,2,3]", "{\"permission\": 7, \"scheduled\": \"x\"}"}) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // Load reads it.
    std::ofstream(dir / DataFolderNotifications::kFileName) << text;
    auto stored = DataFolderNotifications::Load();
    EXPECT_EQ(stored.permission, NotificationPermissionStatus::NotDetermined) << text;
    EXPECT_TRUE(stored.scheduled.empty()) << text;
  }
}

TEST_F(DataFolderNotificationsTest, AFailedWriteIsReportedAsTheSchedulingError) {
  // The parent folder does not exist, so the file cannot be created there.
  Storage::SetPersistentDataPath(dir / "missing" / "deeper");
  std::optional<std::string> error;
  // Needed besides `error`, because an empty `error` could mean success or a callback that never
  // ran.
  bool answered = false;
  service.Schedule({"notification-default", "t", "b", 1.0, true}, [&](std::optional<std::string> e) {
    answered = true;
    error = e;
  });
  world.Step();
  ASSERT_TRUE(answered);
  EXPECT_TRUE(error);
}

TEST(PlatformServicesTest, TheWorldHasARecordingOpenerUntilTheWindowInstallsItsOwn) {
  World world;
  EXPECT_TRUE(Application::OpenURL("https://example.com/"));
  // The cast gives null if another kind of opener is installed, and the assertion stops the test
  // before the pointer is used.
  auto* rec = dynamic_cast<RecordingLinkOpener*>(&PlatformServices::Current().links());
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->opened().size(), 1u);
}

}  // namespace
