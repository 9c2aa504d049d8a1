#pragma once
// The house-ad system's way to the product server: form POSTs and file GETs whose outcome a timed
// task waits for. The game runs on the engine's HTTP client (EngineHttpTransport); tests may script
// the outcomes.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace PelkoLabs::PelkoAds {

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOutcome {
  // ProtocolError: an HTTP error status; DataProcessingError: a body over its size cap.
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
  Result result = Result::InProgress;
  long status = 0;
  std::string text;   // the body (also of an error page)
  std::string error;  // why the request failed; empty on success

  bool done() const { return result != Result::InProgress; }
  bool failed() const { return done() && result != Result::Success; }
};

// A request in flight; its outcome reads InProgress until the request has ended.
class PendingReply {
 public:
  virtual ~PendingReply() = default;
  virtual const HttpOutcome& outcome() = 0;
  bool done() { return outcome().done(); }
};
using ReplyPtr = std::shared_ptr<PendingReply>;

// Largest bodies accepted: replies are text, creatives images or videos.
inline constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxImageBytes = std::size_t{8} << 20;
inline constexpr std::size_t kMaxVideoBytes = std::size_t{64} << 20;

class PelkoAdsTransport {
 public:
  virtual ~PelkoAdsTransport() = default;
  // The request ends on a later frame, never during the call; a body larger than `maxBytes` ends it
  // as a failure, never cut short.
  virtual ReplyPtr PostForm(const std::string& url, const FormFields& form, std::size_t maxBytes) = 0;
  virtual ReplyPtr Get(const std::string& url, std::size_t maxBytes) = 0;
};

}  // namespace PelkoLabs::PelkoAds
