/*
 * Decides from the scheme whether a link may be opened, and provides an opener that records
 * accepted links without launching anything.
 */
#include "engine/platform/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"

namespace engine {

bool LinkOpener::IsOpenable(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  // Makes "HTTPS:" match "https". The unsigned char parameter matters, as tolower is undefined for
  // negative values.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  static const char* kSchemes[] = {"http", "https", "market", "itms-apps", "amzn"};
  // The whole scheme must match, so "httpx" is not taken for "http".
  const bool known = std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](const char* s) { return scheme == s; });
  // Nothing after the scheme, or control characters, is no link.
  const bool clean = url.size() > colon + 1 &&
                     std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  return known && clean;
}

bool RecordingLinkOpener::OpenURL(const std::string& url) {
  // The check comes before recording, so opened() holds only links that passed it.
  if (!IsOpenable(url)) {
    Debug::LogWarning("Refused to open a link that is not a web or store address");
    return false;
  }
  opened_.push_back(url);
  return true;
}

}  // namespace engine
