#pragma once
// A product server in memory for the house-ad tests: answers each path with a scripted outcome,
// serves creative files by address, and records every request (address and form) it was sent.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/PelkoAdsTransport.h"

namespace gc_test {

class ScriptedTransport : public PelkoLabs::PelkoAds::PelkoAdsTransport {
 public:
  using HttpOutcome = PelkoLabs::PelkoAds::HttpOutcome;
  using FormFields = PelkoLabs::PelkoAds::FormFields;

  struct Sent {
    std::string url;
    FormFields form;
    bool post = false;
    std::size_t maxBytes = 0;
  };

  static HttpOutcome Ok(std::string text) { return {HttpOutcome::Result::Success, 200, std::move(text), {}}; }
  static HttpOutcome Status(long status, std::string text) {
    return {HttpOutcome::Result::ProtocolError, status, std::move(text), "HTTP/1.1 " + std::to_string(status)};
  }
  static HttpOutcome Unreachable() {
    return {HttpOutcome::Result::ConnectionError, 0, {}, "Couldn't connect to server"};
  }
  static HttpOutcome Never() { return {}; }

  // Replies to POSTs whose address ends with `path`.
  std::map<std::string, HttpOutcome> replies;
  // Files served by GET, by full address; any other address is a 404.
  std::map<std::string, HttpOutcome> files;
  std::vector<Sent> sent;
  // While set, GETs stay in progress until Release() answers them (a slow server).
  bool holdGets = false;

  PelkoLabs::PelkoAds::ReplyPtr PostForm(const std::string& url, const FormFields& form,
                                         std::size_t maxBytes) override {
    sent.push_back({url, form, true, maxBytes});
    for (const auto& [path, outcome] : replies)
      if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0)
        return std::make_shared<Reply>(outcome);
    return std::make_shared<Reply>(Status(404, "Not Found"));
  }

  PelkoLabs::PelkoAds::ReplyPtr Get(const std::string& url, std::size_t maxBytes) override {
    sent.push_back({url, {}, false, maxBytes});
    auto reply = std::make_shared<Reply>(holdGets ? HttpOutcome{} : FileAt(url));
    if (holdGets) held_.emplace_back(url, reply);
    return reply;
  }

  // Answers the held GETs of `url`; returns how many there were.
  int Release(const std::string& url) {
    int n = 0;
    for (auto it = held_.begin(); it != held_.end();) {
      if (it->first != url) {
        ++it;
        continue;
      }
      it->second->answer = FileAt(url);
      it = held_.erase(it);
      ++n;
    }
    return n;
  }

  int GetCount() const {
    int n = 0;
    for (const Sent& s : sent) n += s.post ? 0 : 1;
    return n;
  }

 private:
  struct Reply : PelkoLabs::PelkoAds::PendingReply {
    explicit Reply(HttpOutcome o) : answer(std::move(o)) {}
    const HttpOutcome& outcome() override { return answer; }
    HttpOutcome answer;
  };

  HttpOutcome FileAt(const std::string& url) const {
    const auto it = files.find(url);
    return it != files.end() ? it->second : Status(404, "Not Found");
  }
  std::vector<std::pair<std::string, std::shared_ptr<Reply>>> held_;
};

}  // namespace gc_test
