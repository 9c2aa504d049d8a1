#pragma once
// Engine log: Debug::Log / LogWarning / LogError go to stderr and, when opened, to a log file.
// Tests attach a LogCapture to read exactly what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Verbose, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // Engine diagnostics (scene loads, asset lookups); shown only with --verbose.
  static void LogVerbose(std::string_view message);

  static void Write(LogLevel level, std::string_view message);

  // Opens (appends to) a log file; returns false and logs an error when it cannot be opened.
  static bool OpenLogFile(const std::string& path);
  static void CloseLogFile();
  static void SetVerbose(bool verbose);
  // Off by default in tests so that runs stay quiet; the app turns it on.
  static void SetStderrEnabled(bool enabled);

  using Sink = std::function<void(const LogEntry&)>;
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

const char* ToString(LogLevel level);

// Collects every log entry written while it is alive.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;                  // substring of any entry
  bool Contains(LogLevel level, std::string_view text) const;  // substring, at that level
  int Count(std::string_view text) const;                      // entries containing text
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sink_ = -1;
};

}  // namespace engine
