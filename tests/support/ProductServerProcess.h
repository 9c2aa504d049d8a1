#pragma once
// Runs the local product server (gc-product-server) for one test: on 127.0.0.1 at a free port, with
// the fault modes given, its request log in a temporary file; stopped when the object goes.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace gc_test_support {

class ProductServerProcess {
 public:
  // faults: "PATH=MODE[:ARG]" each, as the server's --fault takes them.
  explicit ProductServerProcess(std::vector<std::string> faults = {});
  ~ProductServerProcess();
  ProductServerProcess(const ProductServerProcess&) = delete;
  ProductServerProcess& operator=(const ProductServerProcess&) = delete;

  // Starts it and waits (at most 10 s) for its port; false when it did not come up.
  bool Start();
  void Stop();
  // "http://127.0.0.1:PORT", no trailing slash.
  const std::string& base() const { return base_; }
  // The request log so far, one object per request, in order.
  std::vector<nlohmann::json> RequestLog() const;
  // Only the requests of one path.
  std::vector<nlohmann::json> Requests(const std::string& path) const;

  static const char* SignatureOfTheSampleProject();

 private:
  std::vector<std::string> faults_;
  std::string logPath_;
  std::string base_;
  int pid_ = -1;
};

}  // namespace gc_test_support
