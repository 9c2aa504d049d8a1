/*
 * Runs the server binary as a child process and learns its address from the child's standard
 * output. The constructor prepares the log file, Start forks and waits for the address line, and
 * Stop ends the child and reaps it. The log is read from disk on each request for it, so it can be
 * checked while the server runs.
 */
#include "tests/support/ProductServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#ifndef GC_PRODUCT_SERVER_BIN
#error "GC_PRODUCT_SERVER_BIN must name the gc-product-server binary"
#endif

namespace gc_test_support {

ProductServerProcess::ProductServerProcess(std::vector<std::string> faults) : faults_(std::move(faults)) {
  char name[] = "/tmp/gc-product-server-log-XXXXXX";
  const int fd = ::mkstemp(name);
  // Only the unique name is needed; the server gets the path and opens the file itself.
  if (fd >= 0) ::close(fd);
  logPath_ = name;
}

ProductServerProcess::~ProductServerProcess() {
  Stop();
  std::error_code ec;
  std::filesystem::remove(logPath_, ec);
}

const char* ProductServerProcess::SignatureOfTheSampleProject() { return "kst-dev-2f9c41e7b05a4d8e93c6a1f0d7e2b85c"; }

bool ProductServerProcess::Start() {
  int out[2];
  if (::pipe(out) != 0) return false;
  // Port 0 asks for a free port, which is why the address must be read back.
  std::vector<std::string> args = {GC_PRODUCT_SERVER_BIN, "--port", "0", "--log", logPath_};
  for (const auto& f : faults_) {
    args.push_back("--fault");
    args.push_back(f);
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    // execv wants a null-terminated array of pointers; these point into args, which must stay
    // unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  if (pid_ < 0) {
    ::close(out[0]);
    return false;
  }
  // The first line names the address: "gc-product-server listening on http://127.0.0.1:PORT".
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    // Waits in steps of 100 ms so that the deadline is looked at even when the child prints
    // nothing.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    // End of output means the child has gone; it shows up here because the parent closed its own
    // write end above.
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  const auto at = line.find("http://");
  if (at == std::string::npos) {
    Stop();
    return false;
  }
  base_ = line.substr(at, line.find('\n', at) - at);
  return true;
}

// Can be called again: pid_ is -1 once the child has been reaped. SIGTERM gets five seconds before
// SIGKILL.
void ProductServerProcess::Stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

std::vector<nlohmann::json> ProductServerProcess::RequestLog() const {
  std::vector<nlohmann::json> lines;
  std::ifstream in(logPath_);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that does not parse, such as one still being written, is
    // skipped.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded()) lines.push_back(std::move(j));
  }
  return lines;
}

std::vector<nlohmann::json> ProductServerProcess::Requests(const std::string& path) const {
  std::vector<nlohmann::json> out;
  for (auto& j : RequestLog())
    if (j.value("path", "") == path) out.push_back(j);
  return out;
}

}  // namespace gc_test_support
