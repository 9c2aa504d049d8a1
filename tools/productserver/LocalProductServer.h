#pragma once
// The local product server: answers the routes of its data folder, checks signature and project,
// applies the fault modes set for a path and writes one JSON line per request to its log.
#include <httplib.h>

#include <mutex>
#include <ostream>
#include <string>

#include "tools/productserver/Faults.h"
#include "tools/productserver/FormFields.h"
#include "tools/productserver/ServerData.h"

namespace productserver {

class LocalProductServer {
 public:
  LocalProductServer(ServerData data, std::ostream& log) : data_(std::move(data)), log_(log) {}

  FaultTable& faults() { return faults_; }
  // Installs the handlers; `selfBase` ("http://127.0.0.1:PORT") replaces "{SERVER}" in replies.
  void Install(httplib::Server& server, std::string selfBase);

 private:
  struct Outcome {
    std::string reply;
    std::string note;  // for the log: "reply", "refused: ...", "not found"
    int status = 200;
  };
  Outcome Answer(const Route& route, const FormFields& fields) const;
  std::string Checked(const Route& route, const FormFields& fields) const;
  void Send(const httplib::Request& req, httplib::Response& res, const std::string& path, Outcome outcome,
            const FormFields& fields, const char* contentType);
  void Log(const httplib::Request& req, const std::string& path, const FormFields& fields, int status,
           std::size_t bytes, const std::string& note, const std::string& fault);

  ServerData data_;
  std::ostream& log_;
  std::mutex logMutex_;
  FaultTable faults_;
  std::string selfBase_;
};

}  // namespace productserver
