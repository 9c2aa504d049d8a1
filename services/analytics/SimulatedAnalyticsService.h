#pragma once
// The analytics service the game runs on: this desktop has no analytics backend, so every event
// becomes one JSON line appended to "analytics.jsonl" in the data folder, a record a developer can
// read and a test can check. Keys are never written (only whether a slot has one); text fields are
// cut to a fixed length, and the file is rotated to "analytics.jsonl.1" when it reaches its cap.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/analytics/AnalyticsService.h"

namespace services {

class SimulatedAnalyticsService : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
  static constexpr std::size_t kMaxTextLength = 256;

  // The folder of the file (empty: the data folder at the first write) and its cap.
  explicit SimulatedAnalyticsService(std::filesystem::path folder = {}, std::uintmax_t maxFileBytes = kMaxFileBytes);
  ~SimulatedAnalyticsService() override;
  SimulatedAnalyticsService(const SimulatedAnalyticsService&) = delete;
  SimulatedAnalyticsService& operator=(const SimulatedAnalyticsService&) = delete;

  void ClearPlatforms() override;
  void AddPlatform(const std::string& platform) override;
  void SetBuild(int slot, const std::string& build) override;
  void SetGameKey(int slot, const std::string& gameKey) override;
  void SetSecretKey(int slot, const std::string& secretKey) override;
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void StartMediationImpressionRevenue() override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                           const std::string& progression02 = {}) override;
  void NewAdEvent(AnalyticsAdAction action, AnalyticsAdType type, const std::string& sdkName,
                  const std::string& placement) override;

  std::filesystem::path FilePath() const;
  std::uint64_t linesWritten() const { return sequence_; }

 private:
  struct Slot {
    std::string platform;
    std::string build;
    bool hasGameKey = false;
    bool hasSecretKey = false;
  };
  Slot* SlotAt(int slot);
  // Appends one line: the body's fields after the sequence number and time; false when dropped.
  bool Append(const nlohmann::ordered_json& body);
  bool Open();
  void Rotate();
  void Refuse(const std::string& why);

  std::filesystem::path folder_;
  std::uintmax_t maxFileBytes_;
  std::vector<Slot> slots_;
  bool initialized_ = false;
  bool warnedEarlyEvent_ = false;
  std::FILE* file_ = nullptr;
  std::uintmax_t fileBytes_ = 0;
  bool refused_ = false;  // the file could not be opened or written: events are dropped, said once
  std::uint64_t sequence_ = 0;
};

}  // namespace services
