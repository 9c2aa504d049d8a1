/*
 * Keeps accepted text in memory; a refused write is counted but leaves the earlier text in place.
 */
#include "engine/platform/Clipboard.h"

namespace engine {

bool RecordingClipboard::SetText(const std::string& text) {
  ++writes;
  if (!accept) return false;
  text_ = text;
  return true;
}

}  // namespace engine
