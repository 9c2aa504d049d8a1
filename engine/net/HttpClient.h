#pragma once
// The world's HTTP client: libcurl's multi interface, polled once a frame on the main thread (no
// threads of ours). TLS peers and host names are always verified; every request has connect and
// total timeouts and a body cap. Requests reach their awaiting tasks on a later frame.
//
// On a virtual clock (tests, headless runs) game time would race ahead of a reply that takes real
// time to arrive; while a request is in flight each frame waits until real time has caught up with
// game time, so a reply lands at the same point of the game's timed waits as it would for a player.
#include <memory>
#include <vector>

#include "engine/core/System.h"

typedef void CURLM;

namespace engine::net {

struct WebRequestState;

class HttpClient final : public System {
 public:
  HttpClient();
  ~HttpClient() override;

  void EarlyUpdate(float) override { Poll(); }
  // Moves every running transfer on and finishes those that ended. Costs next to nothing when idle.
  void Poll();

  std::size_t InFlight() const { return running_.size(); }
  // Pacing of virtual-clock frames against real time while requests run (on by default there).
  void SetPacing(bool on) { pacingOff_ = !on; }

  void Start(const std::shared_ptr<WebRequestState>& request);
  void Abort(WebRequestState& request);

 private:
  void Collect();
  void Finish(WebRequestState& request, int curlCode);
  void Pace();
  void Remove(WebRequestState& request);

  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<WebRequestState>> running_;
  bool pacingOff_ = false;
  double paceGameStart_ = 0.0;
  double paceRealStart_ = 0.0;
};

}  // namespace engine::net
