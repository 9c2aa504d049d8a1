/*
 * Reads fault settings and deals them out request by request. ParseFault checks mode and argument
 * before a fault is stored, and FaultTable keeps a fault and a request count per path, both under
 * one mutex because requests may run in parallel.
 */
#include "tools/productserver/Faults.h"

#include <cstdlib>
#include <set>

namespace productserver {
namespace {

// Zero passes too. The whole text must be a number, and without allowFraction "2.5" fails because
// the cast makes it 2.
bool PositiveNumber(const std::string& s, bool allowFraction) {
  if (s.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || v < 0) return false;
  return allowFraction || v == static_cast<long>(v);
}

}  // namespace

bool ParseFault(const std::string& text, std::string& path, Fault& fault, std::string& error) {
  const auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0 || text[0] != '/') {
    error = "a fault is PATH=MODE[:ARG] with PATH starting with '/': " + text;
    return false;
  }
  path = text.substr(0, eq);
  const std::string rest = text.substr(eq + 1);
  // Only the first colon splits, so "body:a:b" keeps "a:b" as its argument.
  const auto colon = rest.find(':');
  fault.mode = rest.substr(0, colon);
  fault.argument = colon == std::string::npos ? "" : rest.substr(colon + 1);
  static const std::set<std::string> bare = {"refuse", "close", "empty", "truncate", "nonjson", "oversize"};
  if (bare.count(fault.mode)) return true;
  if (fault.mode == "body") return true;
  if ((fault.mode == "delay" && PositiveNumber(fault.argument, true)) ||
      ((fault.mode == "drip" || fault.mode == "fail") && PositiveNumber(fault.argument, false)))
    return true;
  if (fault.mode == "status" && PositiveNumber(fault.argument, false)) {
    const long code = std::strtol(fault.argument.c_str(), nullptr, 10);
    if (code >= 100 && code <= 599) return true;
  }
  error = "unknown fault mode or bad argument: " + rest;
  return false;
}

void FaultTable::Set(const std::string& path, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[path] = std::move(fault);
  // A new fault starts counting afresh, so "fail:N" again covers N requests.
  served_[path] = 0;
}

std::optional<Fault> FaultTable::Next(const std::string& path) {
  std::lock_guard lock(mutex_);
  const long n = served_[path]++;
  auto it = faults_.find(path);
  if (it == faults_.end()) return std::nullopt;
  if (it->second.mode == "fail") {
    if (n >= std::strtol(it->second.argument.c_str(), nullptr, 10)) return std::nullopt;
    // Handed out as a plain "status" fault, so the sender needs no case for "fail".
    return Fault{"status", "503"};
  }
  return it->second;
}

}  // namespace productserver
