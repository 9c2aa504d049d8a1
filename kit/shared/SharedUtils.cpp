/*
 * Writes the two prefixed log channels and searches server replies for error words. The six Show
 * functions differ only in their prefix and meet in one helper, which drops the message unless a
 * log switch is on. Both HasError functions share one word search and differ in how "failed"
 * counts.
 */
#include "kit/shared/SharedUtils.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"

namespace PelkoLabs::Shared {
namespace {

void Channel(std::string_view prefix, std::string_view message) {
  if (!SharedUtils::EnableLogs && !SharedUtils::ForceLogs) return;
  std::string line;
  line.reserve(prefix.size() + message.size());
  line.append(prefix).append(message);
  engine::Debug::Log(line);
}

bool HasErrorWord(std::string_view query, bool testFailed) {
  std::string lower(query);
  // Going through unsigned char matters: std::tolower is undefined for negative char values, which
  // non-ASCII bytes can be.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // With testFailed off, "Request failed" is no error, but "Failed: invalid id" still is, through
  // the loop below.
  if (testFailed && lower.find("failed") != std::string::npos) return true;
  for (std::string_view word : {"sorry", "invalid", "mismatch"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

void SharedUtils::ShowMessage_TBK(std::string_view message) { Channel("Tobok: ", message); }
void SharedUtils::ShowWarning_TBK(std::string_view message) { Channel("Tobok: ", message); }
void SharedUtils::ShowError_TBK(std::string_view message) { Channel("Tobok: ", message); }
void SharedUtils::ShowMessage_VT(std::string_view message) { Channel("Vantor: ", message); }
void SharedUtils::ShowWarning_VT(std::string_view message) { Channel("Vantor: ", message); }
void SharedUtils::ShowError_VT(std::string_view message) { Channel("Vantor: ", message); }

bool SharedUtils::HasError_TBK(std::string_view query, bool ignore) { return HasErrorWord(query, !ignore); }
bool SharedUtils::HasError_VT(std::string_view query) { return HasErrorWord(query, true); }

}  // namespace PelkoLabs::Shared
