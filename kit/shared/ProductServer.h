#pragma once
// The product server: the one place that knows its paths and how they join its base address, and the
// outside addresses of a run (the product server's base, the connectivity-check page, the region
// check), with the limits every request to them carries.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace PelkoLabs::Shared {

struct ServerAddresses {
  // Ends in a slash; every endpoint path is appended to it.
  std::string ProductServerURL = "https://products.pelkolabs.example/";
  // Any always-reachable public page of an outside party.
  std::string ConnectivityCheckURL = "https://www.google.com/";
  // Tells whether a request comes from the EEA.
  std::string RegionCheckURL = "https://adservice.google.com/getconfig/pubvendors";
  double ConnectTimeoutSeconds = 10.0;
  double RequestTimeoutSeconds = 30.0;
  // The product server's replies are short texts; creatives set their own cap.
  std::size_t MaxReplyBytes = 1u << 20;
};

class ProductServer {
 public:
  // Project sync (kit)
  static constexpr const char* kFetchProject = "/tbk/fetchproject.php";
  static constexpr const char* kFetchAdPlacements = "/tbk/fetchadplacements.php";
  // Mediation
  static constexpr const char* kFetchServerAdIds = "/vt/fetchServerAdIds.php";
  static constexpr const char* kFetchPrivacyURL = "/vt/fetchPrivacyURL.php";
  static constexpr const char* kIntervalAdConfig = "/pelkoads/scripts/adconfig.php";
  // Cross-promotion
  static constexpr const char* kFetchBaseURLs = "utilities/fetchBaseURLs.php";
  static constexpr const char* kFetchCrossPromoProjects = "pelkoads/scripts/fetchcpproject.php";
  static constexpr const char* kFetchCrossPromoAdUrls = "pelkoads/scripts/fetchcpadurl.php";
  // Creative files live under the base address that kFetchBaseURLs returns, then this folder.
  static constexpr const char* kCreativesFolder = "pelkoads/ads/";
  // What `--server` points the connectivity check and the region check at on that server.
  static constexpr const char* kConnectivityPath = "/connectivity";
  static constexpr const char* kRegionCheckPath = "/getconfig/pubvendors";

  // The run's addresses (shipped values unless changed), held by the current context.
  static ServerAddresses& Addresses();
  static void ResetAddresses();
  // Points every outside address of the run at one server (for tests and development).
  static void PointAllAt(std::string_view serverURL);
  // No outside address at all: every request fails at once as a connection error.
  static void GoOffline();

  // base + path with exactly one slash between them, whatever each side brings.
  static std::string Join(std::string_view base, std::string_view path);
  // An endpoint of the product server.
  static std::string URL(std::string_view path);
  // Timeouts and body cap for a request to one of the run's addresses.
  static engine::net::WebRequestOptions RequestOptions();
};

}  // namespace PelkoLabs::Shared
