/*
 * Turns the engine's web requests into replies that the caller polls. Each call starts its
 * transfer at once and returns a shared reply, which owns the request. The first poll after the
 * transfer has ended copies the result into the reply.
 */
#include "crosspromo/EngineHttpTransport.h"

#include "engine/net/WebRequest.h"
#include "kit/shared/ProductServer.h"

namespace PelkoLabs::PelkoAds {
namespace {

using engine::net::WebRequest;
using engine::net::WebResult;

// Holds the request (letting go of it aborts the transfer) and reads its outcome once it has ended.
class EngineReply final : public PendingReply {
 public:
  explicit EngineReply(WebRequest request) : request_(std::move(request)) { request_.Send(); }

  // Until the request is done this returns the unfinished outcome. The first call after that fills
  // it, and later calls return the stored copy without touching the request.
  const HttpOutcome& outcome() override {
    if (outcome_.done() || !request_.isDone()) return outcome_;
    switch (request_.result()) {
      case WebResult::Success: outcome_.result = HttpOutcome::Result::Success; break;
      case WebResult::ProtocolError: outcome_.result = HttpOutcome::Result::ProtocolError; break;
      case WebResult::DataProcessingError: outcome_.result = HttpOutcome::Result::DataProcessingError; break;
      case WebResult::ConnectionError:
      // A running request has already returned above; listing InProgress here still gives it a
      // failed result.
      case WebResult::InProgress: outcome_.result = HttpOutcome::Result::ConnectionError; break;
    }
    outcome_.status = request_.responseCode();
    outcome_.text = request_.text();
    outcome_.error = request_.error();
    // Status, text and error are copied out first, as the request is not read again after this.
    request_.Dispose();
    return outcome_;
  }

 private:
  WebRequest request_;
  HttpOutcome outcome_;
};

// The product server's timeouts, with the cap of what is fetched.
engine::net::WebRequestOptions WithCap(std::size_t maxBytes) {
  // Only the body cap differs per call; the other options stay as shared.
  engine::net::WebRequestOptions options = Shared::ProductServer::RequestOptions();
  options.maxBodyBytes = maxBytes;
  return options;
}

}  // namespace

ReplyPtr EngineHttpTransport::PostForm(const std::string& url, const FormFields& form, std::size_t maxBytes) {
  engine::net::WebForm web;
  for (const auto& [name, value] : form) web.AddField(name, value);
  return std::make_shared<EngineReply>(WebRequest::Post(url, web, WithCap(maxBytes)));
}

ReplyPtr EngineHttpTransport::Get(const std::string& url, std::size_t maxBytes) {
  return std::make_shared<EngineReply>(WebRequest::Get(url, WithCap(maxBytes)));
}

}  // namespace PelkoLabs::PelkoAds
