/*
 * Sends each log entry through Debug::Write to stderr, to the log file and to the registered
 * sinks, all held in one state shared by the whole process. The level helpers only pick a level.
 * LogCapture is a sink tied to an object's lifetime: it registers on construction, gathers entries
 * as they are written and unregisters on destruction.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::ofstream file;
  bool verbose = false;
  bool toStderr = false;
  // Ids count up from 1 and are not handed out again, so a stale id can't remove a later sink.
  int nextSink = 1;
  std::map<int, Debug::Sink> sinks;
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose: return "verbose";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Debug::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  // An attached sink gets verbose entries even while verbose is off; the inner check then keeps
  // them from stderr and the file. Without sinks the entry is dropped before its text is copied.
  if (level == LogLevel::Verbose && !s.verbose && s.sinks.empty()) return;
  LogEntry entry{level, std::string(message)};
  if (level != LogLevel::Verbose || s.verbose) {
    if (s.toStderr) {
      std::cerr << '[' << ToString(level) << "] " << entry.text << '\n';
    }
    if (s.file.is_open()) {
      s.file << '[' << ToString(level) << "] " << entry.text << '\n';
      // Flushed per entry, so that the lines before a crash don't stay behind in the stream's
      // buffer.
      s.file.flush();
    }
  }
  // Copy: a sink may remove itself while being called.
  auto sinks = s.sinks;
  for (auto& [id, sink] : sinks) sink(entry);
}

void Debug::Log(std::string_view m) { Write(LogLevel::Info, m); }
void Debug::LogWarning(std::string_view m) { Write(LogLevel::Warning, m); }
void Debug::LogError(std::string_view m) { Write(LogLevel::Error, m); }
void Debug::LogVerbose(std::string_view m) { Write(LogLevel::Verbose, m); }

// An open stream refuses a second open(), so the earlier file is closed first. When the new path
// fails, no file is open any more, and the error reaches only stderr (if enabled) and the sinks.
bool Debug::OpenLogFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.file.open(path, std::ios::app);
  if (!s.file.is_open()) {
    LogError("Cannot open log file '" + path + "'");
    return false;
  }
  return true;
}

void Debug::CloseLogFile() { State().file.close(); }
void Debug::SetVerbose(bool verbose) { State().verbose = verbose; }
void Debug::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

int Debug::AddSink(Sink sink) {
  LogState& s = State();
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Debug::RemoveSink(int id) { State().sinks.erase(id); }

LogCapture::LogCapture() {
  // The sink holds this object's address, so the object must stay in place and unregister before
  // it dies.
  sink_ = Debug::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (const auto& e : entries_)
    if (e.level == level && e.text.find(text) != std::string::npos) return true;
  return false;
}

// Counts entries, not occurrences: one entry holding the text twice adds 1. An empty text matches
// every entry.
int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& e : entries_)
    if (e.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
