/*
 * Hands out the current world's services, creating a default on first use where none is installed,
 * and runs the queued answers each frame. A reference from a getter lasts only until the matching
 * setter replaces that service.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/World.h"
#include "engine/platform/DataFolderNotifications.h"

namespace engine {

PlatformServices& PlatformServices::Current() { return World::Current().GetSystem<PlatformServices>(); }

LinkOpener& PlatformServices::links() {
  if (!links_) links_ = std::make_unique<RecordingLinkOpener>();
  return *links_;
}

Clipboard& PlatformServices::clipboard() {
  if (!clipboard_) clipboard_ = std::make_unique<RecordingClipboard>();
  return *clipboard_;
}

NotificationService& PlatformServices::notifications() {
  if (!notifications_) notifications_ = std::make_unique<DataFolderNotifications>();
  return *notifications_;
}

void PlatformServices::EarlyUpdate(float) {
  if (later_.empty()) return;
  // Answers queued while these run wait for the next frame.
  std::vector<std::function<void()>> now;
  // Emptying later_ first lets a callback call Later without growing the vector being looped over.
  now.swap(later_);
  for (auto& fn : now) fn();
}

}  // namespace engine
