#pragma once
// Advances every playing video on real time after the components' Update: a house ad over a
// paused game still plays. Holds the backend that opens the files: headless, one that reads only
// their size and length; the window installs one that decodes frames.
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/video/VideoStream.h"

namespace engine {

class VideoPlayer;

class VideoSystem : public System {
 public:
  VideoSystem();
  // The current world's, or nullptr without a world.
  static VideoSystem* Get();

  IVideoBackend& backend() { return *backend_; }
  // Null puts the header-only backend back.
  void SetBackend(std::unique_ptr<IVideoBackend> backend);

  void Register(VideoPlayer* p);
  void Unregister(VideoPlayer* p);
  bool IsRegistered(const VideoPlayer* p) const;

  void Update(float deltaTime) override;

 private:
  std::unique_ptr<IVideoBackend> backend_;
  std::vector<VideoPlayer*> players_;
};

}  // namespace engine
