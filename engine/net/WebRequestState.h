#pragma once
// What a request and the client share while it runs. Internal to engine/net.
#include <string>

#include "engine/net/WebRequest.h"

typedef void CURL;

namespace engine::net {

class HttpClient;

struct WebRequestState {
  // The request.
  std::string url;
  bool post = false;
  std::string formBody;
  WebRequestOptions options;
  // The transfer, while it runs.
  HttpClient* client = nullptr;
  CURL* easy = nullptr;
  bool sent = false;
  bool overCap = false;
  std::string statusLine;
  // The outcome.
  bool done = false;
  WebResult result = WebResult::InProgress;
  long responseCode = 0;
  std::string error;
  std::string body;
};

}  // namespace engine::net
