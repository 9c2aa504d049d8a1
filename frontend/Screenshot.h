#pragma once
// Writes a frame as PNG, and beside it (FILE.labels.json) the labels that frame drew (text,
// object name, bounds in image pixels with origin top-left, colour, tree path, draw order) and the
// screen-space buttons and images, so that a check can look for a label where it was drawn and
// for widgets that overlap or are cut off.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/ui/UiRenderer.h"

namespace frontend {

// `rgba` rows bottom first, as GL reads them. False (and why in `error`) when a file cannot be written.
bool WriteScreenshot(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                     const std::vector<DrawnLabel>& labels, const std::vector<DrawnLabel>& widgets,
                     std::string& error);

std::string LabelsPathFor(const std::string& screenshotPath);

}  // namespace frontend
