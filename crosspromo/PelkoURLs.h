#pragma once
// The base address of every creative file: at first the product server's own "pelkoads/ads/",
// replaced at start-up by the address the server names.
#include <string>

#include "engine/core/Context.h"
#include "kit/shared/ProductServer.h"

namespace PelkoLabs::PelkoAds {

class PelkoURLs {
 public:
  // Held by the current context.
  static inline engine::ContextValue<std::string> AD_BASE;

  // Back to the initial value, under the run's product server.
  static void ResetAdBase() { AD_BASE = Shared::ProductServer::URL(Shared::ProductServer::kCreativesFolder); }
};

}  // namespace PelkoLabs::PelkoAds
