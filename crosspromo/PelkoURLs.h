#pragma once
// Where the house-ad system's requests go: the product server's base address (a setting, with a
// trailing slash) and AD_BASE, the base of every creative file, which the start-up may replace.
#include <string>

#include "engine/core/Context.h"

namespace PelkoLabs::PelkoAds {

class PelkoURLs {
 public:
  static constexpr const char* kAdsFolder = "pelkoads/ads/";
  static constexpr const char* kFetchBaseURLs = "utilities/fetchBaseURLs.php";
  static constexpr const char* kFetchProjects = "pelkoads/scripts/fetchcpproject.php";
  static constexpr const char* kFetchAdUrls = "pelkoads/scripts/fetchcpadurl.php";

  // Held by the current context.
  static inline engine::ContextValue<std::string> SERVER_BASE;
  static inline engine::ContextValue<std::string> AD_BASE;

  // Sets the product server and puts AD_BASE back to its initial value under it.
  static void SetServerBase(std::string base) {
    SERVER_BASE = std::move(base);
    AD_BASE = SERVER_BASE.get() + kAdsFolder;
  }
};

}  // namespace PelkoLabs::PelkoAds
