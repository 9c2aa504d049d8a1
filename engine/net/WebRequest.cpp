/*
 * Builds GET and POST requests, encodes their forms and lets a task wait for the reply. The
 * outcome lives in a shared WebRequestState: Send hands it to the HttpClient, which fills it in,
 * and the accessors here read it. Awaiters hold only a weak reference, so they never keep a
 * disposed request alive. A WebRequest without a state reads as done, with a ConnectionError.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequestState.h"

namespace engine::net {
namespace {

const std::string kEmpty;

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

void AppendEncoded(std::string& out, const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  // Taken as unsigned so that bytes above 127 give valid kHex indices: 0xE9 splits into 14 and 9
  // and becomes %E9. Multi-byte text is encoded byte by byte.
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

std::shared_ptr<WebRequestState> NewState(std::string url, bool post, WebRequestOptions options) {
  auto s = std::make_shared<WebRequestState>();
  s->url = std::move(url);
  s->post = post;
  s->options = options;
  return s;
}

}  // namespace

const char* ToString(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "InProgress";
    case WebResult::Success: return "Success";
    case WebResult::ConnectionError: return "ConnectionError";
    case WebResult::ProtocolError: return "ProtocolError";
    case WebResult::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

std::string WebForm::Encode() const {
  std::string out;
  for (const auto& [name, value] : fields_) {
    // Every field writes at least its '=', so out is empty only before the first one: a=1 and b="x
    // y" give a=1&b=x+y.
    if (!out.empty()) out += '&';
    AppendEncoded(out, name);
    out += '=';
    AppendEncoded(out, value);
  }
  return out;
}

WebRequest WebRequest::Get(std::string url, WebRequestOptions options) {
  WebRequest r;
  r.state_ = NewState(std::move(url), false, options);
  return r;
}

WebRequest WebRequest::Post(std::string url, const WebForm& form, WebRequestOptions options) {
  WebRequest r;
  r.state_ = NewState(std::move(url), true, options);
  r.state_->formBody = form.Encode();
  return r;
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    // Without this the client's own share would let the old transfer run on with nobody holding
    // the request.
    Dispose();
    state_ = std::move(other.state_);
  }
  return *this;
}

WebRequest::~WebRequest() { Dispose(); }

WebRequest::Awaiter WebRequest::Send() {
  // Start sets the sent flag, so a repeated Send only returns another awaiter on the same
  // transfer.
  if (state_ && !state_->sent) World::Current().GetSystem<HttpClient>().Start(state_);
  return Awaiter{state_};
}

void WebRequest::Abort() {
  // A finished request keeps its result and reply.
  if (!state_ || state_->done) return;
  if (state_->client) state_->client->Abort(*state_);
  state_->done = true;
  state_->result = WebResult::ConnectionError;
  state_->error = "Request aborted";
}

void WebRequest::Dispose() {
  Abort();
  state_.reset();
}

bool WebRequest::isDone() const { return !state_ || state_->done; }
WebResult WebRequest::result() const { return state_ ? state_->result : WebResult::ConnectionError; }
long WebRequest::responseCode() const { return state_ ? state_->responseCode : 0; }
const std::string& WebRequest::error() const { return state_ ? state_->error : kEmpty; }
const std::string& WebRequest::text() const { return state_ ? state_->body : kEmpty; }

std::span<const std::uint8_t> WebRequest::bytes() const {
  if (!state_) return {};
  return {reinterpret_cast<const std::uint8_t*>(state_->body.data()), state_->body.size()};
}

bool WebRequest::Awaiter::await_ready() const noexcept {
  auto s = state.lock();
  // An expired state counts as ready too; otherwise a task awaiting a disposed request would never
  // resume.
  return !s || s->done;
}

void WebRequest::Awaiter::await_suspend(Task::Handle h) const {
  // The state is shared, so the wait stays valid even if the request object is moved meanwhile.
  std::weak_ptr<WebRequestState> weak = state;
  WaitUntil{[weak] {
    auto s = weak.lock();
    return !s || s->done;
  }}.await_suspend(h);
}

}  // namespace engine::net
