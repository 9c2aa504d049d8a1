/*
 * Turns a picture file into a texture in stages, each of which can refuse it. The file's kind and
 * byte size are checked first, then the bytes are read whole, then the header gives the picture's
 * dimensions, and only then are the pixels decoded. Every refusal goes through Refuse(), which
 * logs the reason and returns null.
 */
#include "engine/rendering/ImageFile.h"

#include <stb/stb_image.h>

#include <fstream>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

std::shared_ptr<Texture> Refuse(const std::filesystem::path& file, const std::string& why) {
  Debug::LogWarning("Image '" + file.filename().string() + "': " + why);
  return nullptr;
}

}  // namespace

std::shared_ptr<Texture> LoadImageFile(const std::filesystem::path& file, std::string name, ImageLimits limits) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return Refuse(file, "not a regular file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return Refuse(file, "cannot read its size");
  if (size == 0 || size > limits.maxBytes) return Refuse(file, "size " + std::to_string(size) + " bytes out of range");

  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return Refuse(file, "cannot read");

  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // Reads only the header, so the side limits apply before memory for the pixels is allocated.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) return Refuse(file, "not a PNG or JPEG picture");
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide)
    return Refuse(file, std::to_string(w) + "x" + std::to_string(h) + " pixels out of range");

  // The final 4 asks for RGBA whatever the file holds, which fixes the copy at w * h * 4 bytes:
  // 4096 x 4096 takes 67,108,864.
  unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!data) return Refuse(file, std::string("cannot decode: ") + stbi_failure_reason());
  std::vector<std::uint8_t> rgba(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);

  auto texture = Texture::Create(std::move(name), w, h);
  texture->SetPixels(std::move(rgba), w, h);
  return texture;
}

}  // namespace engine
