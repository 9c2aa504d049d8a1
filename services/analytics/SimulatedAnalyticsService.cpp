/*
 * Collects platform settings in slots, then records them and later events as JSON lines in a file.
 * Settings have to be made before Initialize, which writes them out once; events before it are
 * dropped. Lines pass through Append, which opens the file on first need, rotates it when the next
 * line would exceed the cap, and numbers what was written. A file error leads to Refuse, which
 * ends recording for the life of the object.
 */
#include "services/analytics/SimulatedAnalyticsService.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"

namespace services {
namespace {

using Json = nlohmann::ordered_json;

// Outside text (application names from the server, scene names) is cut to a bounded length, on
// a character boundary so the line stays valid UTF-8.
std::string Bounded(const std::string& text) {
  if (text.size() <= SimulatedAnalyticsService::kMaxTextLength) return text;
  // If a two-byte character fills bytes 255 and 256, text[256] is a continuation byte, so end
  // steps back to 255 and the whole character is left out.
  std::size_t end = SimulatedAnalyticsService::kMaxTextLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps only the part within the current second: 1234567 ms gives 567.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}

}  // namespace

SimulatedAnalyticsService::SimulatedAnalyticsService(std::filesystem::path folder, std::uintmax_t maxFileBytes)
    : folder_(std::move(folder)), maxFileBytes_(maxFileBytes) {}

SimulatedAnalyticsService::~SimulatedAnalyticsService() {
  if (file_) std::fclose(file_);
}

std::filesystem::path SimulatedAnalyticsService::FilePath() const {
  return (folder_.empty() ? engine::Storage::PersistentDataPath() : folder_) / kFileName;
}

// The pointer goes into slots_, so it must not be kept across AddPlatform or ClearPlatforms. Slots
// count from 0 in the order they were added.
SimulatedAnalyticsService::Slot* SimulatedAnalyticsService::SlotAt(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
    engine::Debug::LogWarning("Analytics: no platform in slot " + std::to_string(slot) + "; setting ignored.");
    return nullptr;
  }
  return &slots_[static_cast<std::size_t>(slot)];
}

void SimulatedAnalyticsService::ClearPlatforms() { slots_.clear(); }

void SimulatedAnalyticsService::AddPlatform(const std::string& platform) {
  Slot slot;
  slot.platform = Bounded(platform);
  slots_.push_back(std::move(slot));
}

void SimulatedAnalyticsService::SetBuild(int slot, const std::string& build) {
  if (Slot* s = SlotAt(slot)) s->build = Bounded(build);
}

void SimulatedAnalyticsService::SetGameKey(int slot, const std::string& gameKey) {
  // Only the presence of a key is kept, never its text; setting an empty key marks it missing
  // again.
  if (Slot* s = SlotAt(slot)) s->hasGameKey = !gameKey.empty();
}

void SimulatedAnalyticsService::SetSecretKey(int slot, const std::string& secretKey) {
  if (Slot* s = SlotAt(slot)) s->hasSecretKey = !secretKey.empty();
}

void SimulatedAnalyticsService::Initialize() {
  if (initialized_) return;
  // Must be set before Append below, which would otherwise drop the initialize line as too early.
  initialized_ = true;
  Json platforms = Json::array();
  for (const Slot& s : slots_)
    platforms.push_back({{"platform", s.platform},
                         {"build", s.build},
                         {"gameKey", s.hasGameKey ? "set" : "missing"},
                         {"secretKey", s.hasSecretKey ? "set" : "missing"}});
  Append(Json{{"event", "initialize"}, {"platforms", std::move(platforms)}});
}

void SimulatedAnalyticsService::StartMediationImpressionRevenue() {
  // Before the start this is skipped silently, without using up the one early-event warning in
  // Append.
  if (initialized_) Append(Json{{"event", "impressionRevenue"}, {"source", "mediation"}});
}

void SimulatedAnalyticsService::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                                    const std::string& progression02) {
  Json line{{"event", "progression"}, {"status", ToString(status)}, {"progression01", Bounded(progression01)}};
  if (!progression02.empty()) line["progression02"] = Bounded(progression02);
  Append(line);
}

void SimulatedAnalyticsService::NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                                           const std::string& placement) {
  Append(Json{{"event", "ad"},
              {"action", ToString(action)},
              {"adType", ToString(type)},
              {"sdkName", Bounded(sdkName)},
              {"placement", Bounded(placement)}});
}

bool SimulatedAnalyticsService::Append(const Json& body) {
  if (!initialized_) {
    // The service drops what comes before its start, as the real one does; said once.
    if (!warnedEarlyEvent_) engine::Debug::LogWarning("Analytics: an event came before the service started; dropped.");
    warnedEarlyEvent_ = true;
    return false;
  }
  if (refused_ || !Open()) return false;
  // Sequence and time go first, so that every line reads in the same order. Bytes that are not
  // UTF-8 are replaced, never a reason to lose the event.
  Json line{{"seq", sequence_ + 1}, {"time", UtcNow()}};
  line.update(body);
  const std::string prefix = line.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The extra 1 is the newline. With a cap of 100 and 90 bytes in the file, a 15-byte line needs
  // 106 and rotates first. An empty file takes a line of any length, since rotating would not
  // help.
  if (fileBytes_ > 0 && fileBytes_ + prefix.size() + 1 > maxFileBytes_) {
    Rotate();
    if (!Open()) return false;
  }
  // Flushing after each line passes it to the system at once, so earlier events survive if the
  // game crashes.
  if (std::fputs(prefix.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
    Refuse("cannot be written");
    return false;
  }
  fileBytes_ += prefix.size() + 1;
  ++sequence_;
  return true;
}

bool SimulatedAnalyticsService::Open() {
  if (file_) return true;
  const auto path = FilePath();
  std::error_code ec;
  // symlink_status looks at the link itself, not its target, so even a link to a regular file is
  // refused. A path that does not exist yet passes and is created by fopen.
  const auto status = std::filesystem::symlink_status(path, ec);
  // Only a regular file is appended to: a FIFO would block the game, a link could point anywhere.
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    Refuse("is not a regular file");
    return false;
  }
  if (!engine::Storage::CreateDirectories(path.parent_path())) {
    Refuse("has no folder");
    return false;
  }
  // "a" keeps the lines of earlier runs; "e" closes the descriptor in programs started through
  // exec.
  file_ = std::fopen(path.c_str(), "ae");
  if (!file_) {
    Refuse("cannot be opened");
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // Bytes from earlier runs count towards the cap; if the size cannot be read, counting starts at
  // 0.
  fileBytes_ = ec ? 0 : size;
  return true;
}

void SimulatedAnalyticsService::Rotate() {
  if (file_) std::fclose(file_);
  // A null file_ is what makes the next Open create a new file instead of returning early.
  file_ = nullptr;
  const auto path = FilePath();
  std::error_code ec;
  // On POSIX, rename replaces an existing ".1", so only one older file is kept. If it fails, the
  // current file is deleted instead, losing its lines but keeping to the cap.
  std::filesystem::rename(path, path.string() + ".1", ec);
  if (ec) std::filesystem::remove(path, ec);
  fileBytes_ = 0;
}

void SimulatedAnalyticsService::Refuse(const std::string& why) {
  // Never cleared, so Append gives up early from now on and this warning is not repeated.
  refused_ = true;
  if (file_) std::fclose(file_);
  file_ = nullptr;
  engine::Debug::LogWarning("Analytics: " + FilePath().string() + " " + why + "; events are not recorded.");
}

}  // namespace services
