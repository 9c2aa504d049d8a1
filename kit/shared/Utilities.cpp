/*
 * Formats a second count as clock text; the largest int gives "35791394:07", which fits the
 * buffer.
 */
#include "kit/shared/Utilities.h"

#include <cstdio>

namespace PelkoLabs::Shared {

std::string Utilities::SecondsToMinutes(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[24];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

}  // namespace PelkoLabs::Shared
