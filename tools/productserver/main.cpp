// gc-product-server: a local stand-in for the maker's product server, for tests and development.
//   gc-product-server --port 0                 a free port, printed on the first line
//   gc-product-server --fault /tbk/fetchproject.php=status:500 --log requests.jsonl
#include <CLI/CLI.hpp>
#include <httplib.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <thread>

#include "tools/productserver/LocalProductServer.h"

#ifndef GC_PRODUCT_SERVER_DATA
#define GC_PRODUCT_SERVER_DATA "content/productserver"
#endif
#ifndef GC_PRODUCT_SERVER_BUILT
#define GC_PRODUCT_SERVER_BUILT ""
#endif

int main(int argc, char** argv) {
  CLI::App cli{"Local product server: the game's configuration endpoints, creatives and fault modes"};
  int port = 0;
  std::string host = "127.0.0.1";
  std::string dataFolder = GC_PRODUCT_SERVER_DATA;
  std::vector<std::string> extraRoots;
  std::string logFile;
  std::vector<std::string> faultSpecs;
  cli.add_option("--port", port, "port to listen on; 0 picks a free one (default)")->check(CLI::Range(0, 65535));
  cli.add_option("--host", host, "address to listen on (default 127.0.0.1)");
  cli.add_option("--data", dataFolder, "data folder with server.json and replies/");
  cli.add_option("--files", extraRoots, "more folders of served files (creatives made at build time)");
  cli.add_option("--log", logFile, "append the request log (one JSON line per request) here instead of stdout");
  cli.add_option("--fault", faultSpecs, "PATH=MODE[:ARG]: refuse, close, delay:S, drip:MS, status:CODE, empty, "
                                        "body:TEXT, truncate, nonjson, oversize, fail:N");
  CLI11_PARSE(cli, argc, argv);

  productserver::ServerData data;
  std::string error;
  if (!productserver::ServerData::Load(dataFolder, data, error)) {
    std::cerr << "gc-product-server: " << error << "\n";
    return 1;
  }
  if (std::string built = GC_PRODUCT_SERVER_BUILT; !built.empty()) data.extraFileRoots.push_back(built);
  for (const auto& root : extraRoots) data.extraFileRoots.push_back(root);

  std::ofstream logStream;
  if (!logFile.empty()) {
    logStream.open(logFile, std::ios::app);
    if (!logStream) {
      std::cerr << "gc-product-server: cannot open the log " << logFile << "\n";
      return 1;
    }
  }
  productserver::LocalProductServer product(std::move(data), logFile.empty() ? std::cout : logStream);
  for (const auto& faultText : faultSpecs) {
    std::string path;
    productserver::Fault fault;
    if (!productserver::ParseFault(faultText, path, fault, error)) {
      std::cerr << "gc-product-server: " << error << "\n";
      return 2;
    }
    product.faults().Set(path, fault);
  }

  // SIGINT and SIGTERM stop the server cleanly; a dropped client must not kill it.
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  httplib::Server server;
  server.set_keep_alive_timeout(2);
  // Headers and body go out as separate writes; without this the client's delayed acknowledgement
  // holds every reply back by some 40 ms.
  server.set_tcp_nodelay(true);
  const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
  if (bound <= 0) {
    std::cerr << "gc-product-server: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  const std::string base = "http://" + host + ":" + std::to_string(bound);
  product.Install(server, base);
  // A stop ends the process at once: waiting for idle keep-alive connections to time out would
  // only hold up the tests that start and stop a server each. The log is flushed line by line.
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    std::cout.flush();
    std::_Exit(0);
  });
  std::cout << "gc-product-server listening on " << base << std::endl;
  server.listen_after_bind();
  stopper.detach();
  return 1;  // listening ended without a stop signal
}
