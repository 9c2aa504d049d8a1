#pragma once
// Fault modes per path, for tests: how the server misbehaves on one endpoint.
//   refuse          drop the connection without a byte of reply
//   close           send the headers and half the body, then drop the connection
//   delay:S         wait S seconds, then answer normally
//   drip:MS         send the reply one byte every MS milliseconds
//   status:CODE     answer CODE with an HTML error page
//   empty           an empty 200 reply
//   body:TEXT       TEXT instead of the reply (e.g. a refusal such as "Signature mismatch")
//   truncate        the first half of the reply, as a complete transfer
//   nonjson         a text that is not JSON
//   oversize        a 2 MiB body
//   fail:N          "status:503" for the first N requests, then normal answers
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace productserver {

struct Fault {
  std::string mode;
  std::string argument;
};

// "PATH=MODE[:ARG]"; false with a reason for an unknown mode or a bad argument.
bool ParseFault(const std::string& text, std::string& path, Fault& fault, std::string& error);

class FaultTable {
 public:
  void Set(const std::string& path, Fault fault);
  // The fault for this request of the path (counts requests, so "fail:N" wears off).
  std::optional<Fault> Next(const std::string& path);

 private:
  std::mutex mutex_;
  std::map<std::string, Fault> faults_;
  std::map<std::string, long> served_;
};

}  // namespace productserver
