#pragma once
// An in-process HTTP server for a test: cpp-httplib on 127.0.0.1 at a free port, listening on its own
// thread from construction until destruction. Routes are added before Start().
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace gc_test_support {

class LocalHttpServer {
 public:
  LocalHttpServer();
  // An HTTPS server with a freshly made self-signed certificate (no client trusts it).
  static std::unique_ptr<LocalHttpServer> SelfSignedTls();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Binds a free port and starts listening; false when no port could be bound.
  bool Start();
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" (or https), no trailing slash.
  std::string base() const;

 private:
  explicit LocalHttpServer(std::unique_ptr<httplib::Server> server, bool tls);
  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = -1;
  std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then released).
int UnusedLocalPort();

}  // namespace gc_test_support
