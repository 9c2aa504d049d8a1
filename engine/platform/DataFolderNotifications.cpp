/*
 * Keeps the notification permission and schedule in a JSON file instead of calling a system
 * service. No state is held in memory: each operation loads the file, changes the copy and saves
 * it whole if needed. Results go back through PlatformServices::Later, so a callback never runs
 * inside the call that was given it. Nothing here displays a notification.
 */
#include "engine/platform/DataFolderNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/platform/PlatformServices.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr std::size_t kMaxScheduled = 64;

Storage::Path FilePath() { return Storage::PersistentDataPath() / DataFolderNotifications::kFileName; }

// A missing key or a value of another type reads as an empty string, so one bad field does not
// lose the entry.
std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

DataFolderNotifications::Stored DataFolderNotifications::Load() {
  Stored stored;
  std::error_code ec;
  const auto path = FilePath();
  if (!std::filesystem::is_regular_file(path, ec)) return stored;
  // file_size runs before ec is read, so a failed size query also ends here.
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes || ec) {
    Debug::LogWarning("The notification schedule is too large; starting from an empty one");
    return stored;
  }
  auto text = Storage::ReadAllText(path);
  if (!text) return stored;
  // A depth fault leaves j null, and with exceptions turned off a syntax error gives a discarded
  // value. Neither is an object, so both reach the warning below.
  const nlohmann::json j =
      JsonDepthFault(*text).empty() ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object()) {
    Debug::LogWarning("The notification schedule is damaged; starting from an empty one");
    return stored;
  }
  if (auto p = j.find("permission"); p != j.end() && p->is_number_integer()) {
    const int v = p->get<int>();
    // Other values name no status, so the default NotDetermined stays.
    if (v >= 0 && v <= 3) stored.permission = static_cast<NotificationPermissionStatus>(v);
  }
  if (auto list = j.find("scheduled"); list != j.end() && list->is_array()) {
    for (const auto& n : *list) {
      // Entries after the first 64 usable ones are ignored, which keeps the list within the limit
      // Schedule applies.
      if (!n.is_object() || stored.scheduled.size() >= kMaxScheduled) continue;
      LocalNotification ln;
      ln.identifier = Text(n, "identifier");
      ln.title = Text(n, "title");
      ln.body = Text(n, "body");
      if (auto i = n.find("intervalSeconds"); i != n.end() && i->is_number()) ln.intervalSeconds = i->get<double>();
      if (auto r = n.find("repeats"); r != n.end() && r->is_boolean()) ln.repeats = r->get<bool>();
      stored.scheduled.push_back(std::move(ln));
    }
  }
  return stored;
}

bool DataFolderNotifications::Save(const Stored& stored, std::string& error) {
  nlohmann::ordered_json j;
  j["permission"] = static_cast<int>(stored.permission);
  j["scheduled"] = nlohmann::ordered_json::array();
  for (const auto& n : stored.scheduled)
    j["scheduled"].push_back({{"identifier", n.identifier},
                              {"title", n.title},
                              {"body", n.body},
                              {"intervalSeconds", n.intervalSeconds},
                              {"repeats", n.repeats}});
  return Storage::WriteAllTextAtomic(FilePath(), j.dump(2), error);
}

void DataFolderNotifications::CancelAllScheduled() {
  Stored stored = Load();
  // Returning here avoids writing a file when there is nothing to clear.
  if (stored.scheduled.empty()) return;
  stored.scheduled.clear();
  std::string error;
  // There is no callback to carry the error, so it can only be logged.
  if (!Save(stored, error)) Debug::LogWarning("Could not clear the notification schedule: " + error);
}

void DataFolderNotifications::GetSettings(std::function<void(NotificationSettings)> done) {
  NotificationSettings settings{Load().permission};
  // The settings are captured by value because the callback runs after this method has returned.
  // An empty std::function would throw when called, hence the check.
  PlatformServices::Current().Later([done = std::move(done), settings] {
    if (done) done(settings);
  });
}

void DataFolderNotifications::RequestPermission(int /*options*/, bool /*prePermissionDialog*/,
                                                std::function<void(NotificationPermissionStatus)> done) {
  Stored stored = Load();
  // Only an undecided permission is granted; a stored Denied or Provisional is kept and reported
  // as it is.
  if (stored.permission == NotificationPermissionStatus::NotDetermined) {
    stored.permission = NotificationPermissionStatus::Authorized;
    std::string error;
    if (!Save(stored, error)) Debug::LogWarning("Could not store the notification permission: " + error);
  }
  const auto status = stored.permission;
  PlatformServices::Current().Later([done = std::move(done), status] {
    if (done) done(status);
  });
}

void DataFolderNotifications::Schedule(const LocalNotification& notification,
                                       std::function<void(std::optional<std::string>)> done) {
  Stored stored = Load();
  std::optional<std::string> result;
  if (notification.identifier.empty()) {
    result = "A notification needs an identifier";
  } else {
    // The same identifier replaces the pending one, as the phones' services do.
    std::erase_if(stored.scheduled, [&](const LocalNotification& n) { return n.identifier == notification.identifier; });
    // Runs after the erase above, so replacing one of 64 entries leaves 63 and drops nothing. A
    // 65th identifier pushes out the front entry, the one scheduled longest ago, since new ones go
    // to the back.
    if (stored.scheduled.size() >= kMaxScheduled) stored.scheduled.erase(stored.scheduled.begin());
    stored.scheduled.push_back(notification);
    std::string error;
    // The caller learns of a failed save through done; the file is the only store, so the change
    // is then lost.
    if (!Save(stored, error)) result = error;
  }
  PlatformServices::Current().Later([done = std::move(done), result] {
    if (done) done(result);
  });
}

}  // namespace engine
