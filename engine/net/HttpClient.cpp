/*
 * Runs HTTP transfers on libcurl's multi interface, blocking only in the pacing wait on a virtual
 * clock. Start sets up an easy handle from the shared request state and adds it; Poll drives the
 * transfers, and Collect passes each completed one to Finish for its result and then to Remove,
 * which frees the handle. running_ holds a share of each state, so the raw pointers given to
 * libcurl stay valid while a transfer is in flight.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/net/WebRequestState.h"

namespace engine::net {
namespace {

double RealNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Rounds to the nearest millisecond but never below 1, because libcurl reads a zero timeout as its
// default or as no limit: 2.5 s gives 2500, 0.0004 s gives 1.
long Millis(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0 + 0.5)); }

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* s = static_cast<WebRequestState*>(user);
  const size_t n = size * count;
  // Checked before appending, so the body never exceeds the cap: with a cap of 100 and 90 bytes
  // held, a chunk of 10 fits and one of 11 ends the transfer.
  if (s->body.size() + n > s->options.maxBodyBytes) {
    s->overCap = true;
    return CURL_WRITEFUNC_ERROR;
  }
  s->body.append(data, n);
  return n;
}

// Keeps the last status line (after redirects, the final one) for the error text.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* s = static_cast<WebRequestState*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    s->statusLine.assign(line);
    s->body.clear();  // a redirect's own body is not the reply
  }
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Each easy handle must leave the multi handle before either is freed. A state can outlive the
  // client through its WebRequest, so it is marked done, which ends any wait, and its client
  // pointer is cleared.
  for (auto& s : running_) {
    curl_multi_remove_handle(multi_, s->easy);
    curl_easy_cleanup(s->easy);
    s->easy = nullptr;
    s->client = nullptr;
    s->done = true;
    s->result = WebResult::ConnectionError;
    s->error = "Request aborted";
  }
  running_.clear();
  curl_multi_cleanup(multi_);
}

void HttpClient::Start(const std::shared_ptr<WebRequestState>& s) {
  s->sent = true;
  CURL* e = curl_easy_init();
  if (!e) {
    s->done = true;
    s->result = WebResult::ConnectionError;
    s->error = "Cannot create a request";
    return;
  }
  s->easy = e;
  s->client = this;
  curl_easy_setopt(e, CURLOPT_URL, s->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(s->options.maxRedirects));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(s->options.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(s->options.timeoutSeconds));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s->options.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, s.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, s.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, s.get());
  if (s->post) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s->formBody.size()));
    // libcurl keeps this pointer without copying the data, so formBody must stay unchanged until
    // the handle is removed. Setting it also makes the request a POST.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, s->formBody.c_str());
  }
  // Both clocks are measured from the moment the client leaves idle; requests joining later share
  // that origin.
  if (running_.empty()) {
    paceGameStart_ = world().clock().Now();
    paceRealStart_ = RealNow();
  }
  running_.push_back(s);
  curl_multi_add_handle(multi_, e);
}

void HttpClient::Abort(WebRequestState& s) {
  // Skips requests that were never started or have already ended, whose handle is null.
  if (s.client != this) return;
  Remove(s);
}

void HttpClient::Remove(WebRequestState& s) {
  curl_multi_remove_handle(multi_, s.easy);
  curl_easy_cleanup(s.easy);
  s.easy = nullptr;
  s.client = nullptr;
  // Erasing drops the client's share; the caller still holds one.
  auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& p) { return p.get() == &s; });
  if (it != running_.end()) running_.erase(it);
}

void HttpClient::Poll() {
  if (running_.empty()) return;
  int still = 0;
  curl_multi_perform(multi_, &still);
  Collect();
  if (!running_.empty() && !pacingOff_ && world().virtualClock()) Pace();
}

void HttpClient::Pace() {
  // Game time elapsed minus real time elapsed: 0.5 s against 0.2 s leaves 0.3 s to wait.
  const double ahead = (world().clock().Now() - paceGameStart_) - (RealNow() - paceRealStart_);
  if (ahead <= 0.0) return;
  const double until = RealNow() + ahead;
  while (!running_.empty()) {
    const double left = until - RealNow();
    if (left <= 0.0) break;
    // Returns early on socket activity, so transfers keep moving during the wait, and the loop
    // ends as soon as the last one finishes.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(Millis(left)), nullptr);
    int still = 0;
    curl_multi_perform(multi_, &still);
    Collect();
  }
}

void HttpClient::Collect() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequestState* s = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&s));
    if (!s) continue;
    const int code = msg->data.result;
    // Keep the request alive while it is finished and taken off the list.
    auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& p) { return p.get() == s; });
    if (it == running_.end()) continue;
    std::shared_ptr<WebRequestState> keep = *it;
    // Finish reads the response code from the easy handle, so it has to run before Remove frees
    // it.
    Finish(*s, code);
    Remove(*s);
  }
}

void HttpClient::Finish(WebRequestState& s, int curlCode) {
  curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.responseCode);
  s.done = true;
  // Tested before the general error branch, because a write refused by OnBody also arrives as a
  // curl error and would be reported as a ConnectionError.
  if (s.overCap || curlCode == CURLE_FILESIZE_EXCEEDED) {
    s.result = WebResult::DataProcessingError;
    s.error = "Reply is larger than " + std::to_string(s.options.maxBodyBytes) + " bytes";
    s.body.clear();
  } else if (curlCode != CURLE_OK) {
    s.result = WebResult::ConnectionError;
    // The library's generic text for the code: unlike its detailed message it never quotes the URL.
    s.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
  } else if (s.responseCode >= 400) {
    s.result = WebResult::ProtocolError;
    s.error = s.statusLine.empty() ? "HTTP error " + std::to_string(s.responseCode) : s.statusLine;
  } else {
    s.result = WebResult::Success;
  }
}

}  // namespace engine::net
