#pragma once
// The house-ad system's requests on the engine's HTTP client (TLS verified, timeouts, body caps).
#include "crosspromo/PelkoAdsTransport.h"

namespace PelkoLabs::PelkoAds {

class EngineHttpTransport final : public PelkoAdsTransport {
 public:
  ReplyPtr PostForm(const std::string& url, const FormFields& form, std::size_t maxBytes) override;
  ReplyPtr Get(const std::string& url, std::size_t maxBytes) override;
};

}  // namespace PelkoLabs::PelkoAds
