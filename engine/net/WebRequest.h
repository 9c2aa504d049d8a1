#pragma once
// One HTTP request, sent through the world's HttpClient and awaited from a timed task:
//
//   WebRequest request = WebRequest::Post(url, form);
//   co_await request.Send();
//   if (request.result() != WebResult::Success) Log(request.error());
//
// The request belongs to whoever holds it: destroying it (with the task that holds it, when the
// task's owner dies) aborts the transfer. Its URL and form are never written to the log, because they
// carry the project's signature.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace engine::net {

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,      // no connection, timeout, TLS failure, a transfer broken off mid-body
  ProtocolError,        // the server answered with an HTTP error status (400 and up)
  DataProcessingError,  // the reply broke a limit of ours (a body over its size cap)
};
const char* ToString(WebResult result);

struct WebRequestOptions {
  double connectTimeoutSeconds = 10.0;
  double timeoutSeconds = 30.0;          // the whole exchange, redirects included
  std::size_t maxBodyBytes = 1u << 20;   // larger replies fail with DataProcessingError, never truncated
  int maxRedirects = 5;
};

// URL-encoded form fields, sent in the order they were added.
class WebForm {
 public:
  void AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // application/x-www-form-urlencoded: unreserved characters as they are, space as '+', the rest %XX.
  std::string Encode() const;

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

struct WebRequestState;

class WebRequest {
 public:
  static WebRequest Get(std::string url, WebRequestOptions options = {});
  static WebRequest Post(std::string url, const WebForm& form, WebRequestOptions options = {});

  WebRequest() = default;
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;
  ~WebRequest();

  // Awaiting it resumes the task on the first frame after the request has ended.
  struct Awaiter {
    std::weak_ptr<WebRequestState> state;
    bool await_ready() const noexcept;
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
  };
  // Hands the request to the current world's client (once); `co_await request.Send()` waits for it.
  Awaiter Send();
  // Stops the transfer; the request ends as a ConnectionError "Request aborted".
  void Abort();
  // Aborts if still running and lets go of the reply.
  void Dispose();

  bool isDone() const;
  WebResult result() const;
  long responseCode() const;    // 0 when no HTTP reply arrived
  const std::string& error() const;  // empty on success; never holds the URL or the form
  const std::string& text() const;   // the body (also of an HTTP error reply)
  std::span<const std::uint8_t> bytes() const;

 private:
  std::shared_ptr<WebRequestState> state_;
};

}  // namespace engine::net
