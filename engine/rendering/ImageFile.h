#pragma once
// Decodes a PNG or JPEG picture from a file into a run-time texture. The file is outside input (a
// downloaded creative), so it is checked before decoding: a regular file, at most `maxBytes`, and
// no side beyond `maxSide` pixels, so a small file cannot claim a huge picture.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/rendering/Texture.h"

namespace engine {

struct ImageLimits {
  std::size_t maxBytes = std::size_t{8} << 20;
  int maxSide = 4096;
};

// nullptr (with a warning naming the file) when the file is missing, too large, not a picture,
// truncated or damaged.
std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file, std::string name, ImageLimits limits = {});

}  // namespace engine
