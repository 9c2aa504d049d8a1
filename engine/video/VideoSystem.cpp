/*
 * Keeps the list of enabled players and advances each by the same unscaled time step on every
 * update, and owns the backend through which they open their files.
 */
#include "engine/video/VideoSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

VideoSystem::VideoSystem() : backend_(MakeLibavVideoBackend(false)) {}

VideoSystem* VideoSystem::Get() {
  World* w = World::CurrentOrNull();
  return w ? &w->GetSystem<VideoSystem>() : nullptr;
}

void VideoSystem::SetBackend(std::unique_ptr<IVideoBackend> backend) {
  // The backend is never left null, because backend() dereferences it unchecked.
  backend_ = backend ? std::move(backend) : MakeLibavVideoBackend(false);
}

void VideoSystem::Register(VideoPlayer* p) {
  // A second entry would advance the player's clock twice per update.
  if (!IsRegistered(p)) players_.push_back(p);
}

void VideoSystem::Unregister(VideoPlayer* p) {
  auto it = std::find(players_.begin(), players_.end(), p);
  if (it != players_.end()) players_.erase(it);
}

bool VideoSystem::IsRegistered(const VideoPlayer* p) const {
  return std::find(players_.begin(), players_.end(), p) != players_.end();
}

void VideoSystem::Update(float /*deltaTime*/) {
  const double dt = Time::unscaledDeltaTime();
  // A player's notification may stop, disable or destroy other players: skip any that left.
  const std::vector<VideoPlayer*> players = players_;
  for (VideoPlayer* p : players)
    if (IsRegistered(p)) p->Advance(dt);
}

}  // namespace engine
