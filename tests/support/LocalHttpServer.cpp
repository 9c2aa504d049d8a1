/*
 * Runs a cpp-httplib server on a thread of its own so that a test can talk to it over a real
 * socket. Both public ways to make one end in the private constructor, which sets the connection
 * options. Start binds on the caller's thread, then hands the accept loop to the new thread, and
 * the destructor stops that loop before joining.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace gc_test_support {

LocalHttpServer::LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>(), false) {}

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server, bool tls)
    : server_(std::move(server)), tls_(tls) {
  // One request per connection: a client's idle keep-alive connection would hold the server's
  // shutdown for the keep-alive timeout.
  server_->set_keep_alive_max_count(1);
  server_->set_tcp_nodelay(true);
}

std::unique_ptr<LocalHttpServer> LocalHttpServer::SelfSignedTls() {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  auto server = std::make_unique<httplib::SSLServer>(cert, key);
  // The server's TLS context holds its own references, so these can go.
  X509_free(cert);
  EVP_PKEY_free(key);
  return std::unique_ptr<LocalHttpServer>(new LocalHttpServer(std::move(server), true));
}

LocalHttpServer::~LocalHttpServer() {
  server_->stop();
  // Not joinable when Start was not called or could not bind.
  if (thread_.joinable()) thread_.join();
}

bool LocalHttpServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // listen_after_bind has the socket already; wait only until its loop runs.
  for (int i = 0; i < 200 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return server_->is_running();
}

std::string LocalHttpServer::base() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

// Port 0 lets the system pick, and getsockname tells which one it took; -1 when either call fails.
int UnusedLocalPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof(addr);
  int port = -1;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace gc_test_support
