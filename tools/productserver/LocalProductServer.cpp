/*
 * Answers HTTP requests from configured routes and files, and spoils the reply where a fault is
 * set. A route's handler parses the form, has Answer check it and build the outcome, and passes
 * that to Send; the catch-all handlers give Send a file or a 404. Send is the one place that asks
 * for a fault, logs the request and fills in the response. Install has to run before requests
 * arrive, since it also stores the address that Answer puts into replies.
 */
#include "tools/productserver/LocalProductServer.h"

#include <sys/socket.h>
#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

namespace productserver {
namespace {

// Route replies go out under this type even when they hold JSON.
constexpr const char* kText = "text/html; charset=UTF-8";

std::string Now() {
  const auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty, or the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string ErrorPage(int status) {
  static const std::map<int, const char*> kReasons = {
      {400, "Bad Request"}, {403, "Forbidden"}, {404, "Not Found"}, {500, "Internal Server Error"},
      {502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"}};
  auto it = kReasons.find(status);
  const std::string reason = it != kReasons.end() ? it->second : "Error";
  return "<!DOCTYPE html>\n<html><head><title>" + std::to_string(status) + " " + reason + "</title></head><body><h1>" +
         std::to_string(status) + " " + reason + "</h1></body></html>\n";
}

// The "refuse" fault: shuts the request's own socket, found by its peer port, so that the client
// gets no byte of reply.
void DropConnection(const httplib::Request& req) {
  // Starts after the three standard streams. getpeername fails on closed numbers, plain files and
  // listening sockets, which are skipped.
  for (int fd = 3; fd < 65536; ++fd) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
    int port = -1;
    if (peer.ss_family == AF_INET) port = ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port);
    if (peer.ss_family == AF_INET6) port = ntohs(reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port);
    if (port == req.remote_port) {
      ::shutdown(fd, SHUT_RDWR);
      return;
    }
  }
}

}  // namespace

void LocalProductServer::Install(httplib::Server& server, std::string selfBase) {
  selfBase_ = std::move(selfBase);
  for (const Route& route : data_.routes) {
    // The handler keeps a reference to the route inside data_, so the route list must stay
    // unchanged while the server can call it.
    auto handler = [this, &route](const httplib::Request& req, httplib::Response& res) {
      const FormFields fields = route.method == "POST" ? ParseForm(req.body) : FormFields{};
      Send(req, res, route.path, Answer(route, fields), fields, kText);
    };
    if (route.method == "GET") server.Get(route.path, handler);
    else server.Post(route.path, handler);
  }
  // httplib tries handlers in the order they were added, so this catch-all must come after the
  // routes or it would hide their GET paths.
  server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    for (const FileRoot& root : data_.files) {
      // An empty prefix would match every path, so such a root is passed over.
      if (root.prefix.empty() || !req.path.starts_with(root.prefix)) continue;
      if (auto bytes = data_.ReadServedFile(root, req.path.substr(root.prefix.size()))) {
        const bool png = req.path.ends_with(".png");
        const bool mp4 = req.path.ends_with(".mp4");
        Send(req, res, req.path, {std::move(*bytes), "file"}, {},
             png ? "image/png" : mp4 ? "video/mp4" : req.path.ends_with(".jpg") ? "image/jpeg" : "application/octet-stream");
        return;
      }
    }
    Send(req, res, req.path, {ErrorPage(404), "not found", 404}, {}, kText);
  });
  server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    Send(req, res, req.path, {ErrorPage(404), "not found", 404}, ParseForm(req.body), kText);
  });
}

// Returns the refusal text, or an empty string when all the route's checks pass. The account is
// looked up first because the project check needs it as well: a project counts as known only
// within the account of the given signature.
std::string LocalProductServer::Checked(const Route& route, const FormFields& fields) const {
  auto refusal = [&](const std::string& check, const char* fallback) {
    auto it = route.refusals.find(check);
    return it != route.refusals.end() ? it->second : std::string(fallback);
  };
  const std::string signature = Field(fields, "Signature").value_or("");
  const Account* account = nullptr;
  // A missing Signature field reads as empty, and skipping accounts with an empty signature keeps
  // it from matching one.
  for (const Account& a : data_.accounts)
    if (!a.signature.empty() && a.signature == signature) account = &a;
  for (const std::string& check : route.checks) {
    if (check == "Signature" && !account) return refusal(check, "Signature mismatch");
    if (check == "ProjectId") {
      const std::string text = Field(fields, "ProjectId").value_or("");
      char* end = nullptr;
      const long id = std::strtol(text.c_str(), &end, 10);
      // The number must fill the whole field: "1042x" stops at the x and is refused.
      const bool known = !text.empty() && *end == '\0' && account &&
                         std::find(account->projects.begin(), account->projects.end(), id) != account->projects.end();
      if (!known) return refusal(check, "Sorry, no project found");
    }
  }
  return {};
}

LocalProductServer::Outcome LocalProductServer::Answer(const Route& route, const FormFields& fields) const {
  if (std::string refused = Checked(route, fields); !refused.empty()) return {refused, "refused: " + refused};
  auto text = data_.ReadReply(route.reply);
  if (!text) return {ErrorPage(500), "reply file missing: " + route.reply, 500};
  // Done on the raw text before any parsing, so the address also reaches values deep inside the
  // JSON.
  std::string reply = ReplaceAll(std::move(*text), "{SERVER}", selfBase_);
  if (!route.replyByField.empty()) {
    // With exceptions turned off, a broken reply file parses to a discarded value, which is no
    // object and so ends in the refusal below.
    const auto j = nlohmann::json::parse(reply, nullptr, false);
    const std::string key = Field(fields, route.replyByField).value_or("");
    if (!j.is_object() || !j.contains(key)) {
      const std::string refused = "Sorry, nothing found for " + route.replyByField;
      return {refused, "refused: " + refused};
    }
    const auto& v = j[key];
    // A string is sent bare, without its JSON quotes; other values are sent as JSON.
    return {v.is_string() ? v.get<std::string>() : v.dump(), "reply"};
  }
  if (!route.filterByNumberedField.empty()) {
    // With "ProjectId" as the base name, ProjectId1=1102 adds 1102, while a plain ProjectId is no
    // longer than the base and is left out.
    std::set<long> asked;
    for (const auto& [name, value] : fields)
      if (name.size() > route.filterByNumberedField.size() && name.starts_with(route.filterByNumberedField))
        asked.insert(std::strtol(value.c_str(), nullptr, 10));
    // The ordered type keeps the members in the file's order when the reply is written out again.
    auto j = nlohmann::ordered_json::parse(reply, nullptr, false);
    if (j.is_object() && j.contains("Data") && j["Data"].is_array()) {
      auto& data = j["Data"];
      for (auto it = data.begin(); it != data.end();) {
        const bool keep = it->is_object() && it->contains("Project") && (*it)["Project"].is_number_integer() &&
                          asked.count((*it)["Project"].get<long>());
        // erase returns the element after the removed one, so the iterator stays valid.
        it = keep ? std::next(it) : data.erase(it);
      }
      reply = j.dump();
    }
  }
  return {reply, "reply"};
}

void LocalProductServer::Send(const httplib::Request& req, httplib::Response& res, const std::string& path,
                              Outcome outcome, const FormFields& fields, const char* contentType) {
  // A 404 takes no fault and does not use up a request of "fail:N".
  const std::optional<Fault> fault = outcome.status == 404 ? std::nullopt : faults_.Next(path);
  const std::string faultText = fault ? fault->mode + (fault->argument.empty() ? "" : ":" + fault->argument) : "";
  std::string body = std::move(outcome.reply);
  int status = outcome.status;
  if (fault) {
    const std::string& m = fault->mode;
    if (m == "refuse") {
      // Logged before the drop, so the line is there once the client sees the failure; status and
      // size are 0 because no reply goes out.
      Log(req, path, fields, 0, 0, outcome.note, faultText);
      DropConnection(req);
      res.status = 500;
      return;
    }
    // The log line is written after this wait, so its time is that of the answer and not of the
    // arrival.
    if (m == "delay") std::this_thread::sleep_for(std::chrono::duration<double>(std::strtod(fault->argument.c_str(), nullptr)));
    if (m == "status") {
      status = std::stoi(fault->argument);
      body = ErrorPage(status);
      contentType = kText;
    }
    if (m == "empty") body.clear();
    if (m == "body") body = fault->argument;
    if (m == "truncate") body.resize(body.size() / 2);
    if (m == "nonjson") body = "<html><body>Service temporarily unavailable</body></html>";
    // 2 << 20 is 2,097,152 bytes.
    if (m == "oversize") body.assign(2u << 20, 'x');
    if (m == "close" || m == "drip") {
      // The logged size is that of the whole body, not of what "close" will deliver.
      Log(req, path, fields, status, body.size(), outcome.note, faultText);
      // httplib calls the provider after Send has returned, so the body needs shared ownership to
      // outlive this function.
      auto shared = std::make_shared<std::string>(std::move(body));
      const bool close = m == "close";
      const long dripMs = close ? 0 : std::strtol(fault->argument.c_str(), nullptr, 10);
      res.status = status;
      // The full length is announced, which lets the client recognise a cut body as partial.
      res.set_content_provider(shared->size(), contentType,
                               [shared, close, dripMs](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (close) {
                                   const size_t half = shared->size() / 2;
                                   // For 120 bytes, the first call at offset 0 writes 60 and the
                                   // next, at offset 60, ends the transfer.
                                   if (offset >= half) return false;  // drops the connection mid-body
                                   sink.write(shared->data() + offset, half - offset);
                                   return true;
                                 }
                                 std::this_thread::sleep_for(std::chrono::milliseconds(dripMs));
                                 // One byte per call; httplib calls again with the next offset
                                 // until the announced length is reached.
                                 sink.write(shared->data() + offset, 1);
                                 return true;
                               });
      return;
    }
  }
  Log(req, path, fields, status, body.size(), outcome.note, faultText);
  res.status = status;
  res.set_content(std::move(body), contentType);
}

void LocalProductServer::Log(const httplib::Request& req, const std::string& path, const FormFields& fields, int status,
                             std::size_t bytes, const std::string& note, const std::string& fault) {
  nlohmann::ordered_json line;
  line["time"] = Now();
  line["method"] = req.method;
  line["path"] = path;
  auto list = nlohmann::ordered_json::array();
  for (const auto& [name, value] : fields) {
    if (name != "Signature") {
      list.push_back({name, value});
      continue;
    }
    // The signature is a secret: the log says only whether it was one the server knows.
    const bool known = std::any_of(data_.accounts.begin(), data_.accounts.end(),
                                   [&](const Account& a) { return !a.signature.empty() && a.signature == value; });
    list.push_back({name, known ? "(known)" : "(unknown)"});
  }
  line["fields"] = std::move(list);
  line["status"] = status;
  line["bytes"] = bytes;
  line["outcome"] = note;
  if (!fault.empty()) line["fault"] = fault;
  // The line is built before the lock is taken, which then covers only the write and keeps lines
  // of parallel requests from mixing.
  std::lock_guard lock(logMutex_);
  // Form values may hold invalid UTF-8, on which dump would throw by default; here the bad bytes
  // are replaced. endl flushes, so a reader sees the line at once.
  log_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

}  // namespace productserver
