/*
 * Loads, creates and refills textures, and makes sprites from them. Texture::Load() checks the
 * resource path, looks in a process-wide cache, then probes the file extensions and reads only the
 * size from the picture's header; no pixels are decoded here. Run-time textures get theirs through
 * SetPixels(), which raises the version. Sprite::Load() builds on Texture::Load() and so shares
 * the cached texture.
 */
#include "engine/rendering/Texture.h"

#include <array>
#include <fstream>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// Entries are strong references and nothing here erases them, so a loaded texture stays alive
// after its last outside user lets go.
std::map<std::string, std::shared_ptr<Texture>>& LoadedTextures() {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  return cache;
}

int BigEndian16(const unsigned char* p) { return (p[0] << 8) | p[1]; }
long BigEndian32(const unsigned char* p) {
  return (static_cast<long>(p[0]) << 24) | (static_cast<long>(p[1]) << 16) | (p[2] << 8) | p[3];
}

bool PngSize(std::ifstream& in, int& w, int& h) {
  // 24 bytes reach just past the two sizes: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then 4 each for width and height.
  std::array<unsigned char, 24> head{};
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[static_cast<std::size_t>(i)] != kSig[i]) return false;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
  w = static_cast<int>(BigEndian32(&head[16]));
  h = static_cast<int>(BigEndian32(&head[20]));
  return w > 0 && h > 0;
}

bool JpegSize(std::ifstream& in, int& w, int& h) {
  unsigned char b[2];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(b), 2) || b[0] != 0xFF || b[1] != 0xD8) return false;
  // Walk the marker segments up to the first start-of-frame.
  for (int guard = 0; guard < 4096; ++guard) {
    // A marker is 0xFF and a code, and extra 0xFF bytes may pad it, so the loop skips them all.
    int c = in.get();
    while (c == 0xFF) c = in.get();
    if (c == EOF) return false;
    const int marker = c;
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
    unsigned char len[2];
    if (!in.read(reinterpret_cast<char*>(len), 2)) return false;
    const int length = BigEndian16(len);
    if (length < 2) return false;
    // 0xC4, 0xC8 and 0xCC lie inside the range but are not frame headers, so they are skipped by
    // length like other segments.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      unsigned char f[5];
      // Two length bytes plus these five make the 7: one byte of precision, then height before
      // width, so 02 D0 05 00 is 1280 x 720.
      if (length < 7 || !in.read(reinterpret_cast<char*>(f), 5)) return false;
      h = BigEndian16(&f[1]);
      w = BigEndian16(&f[3]);
      return w > 0 && h > 0;
    }
    // The length counts its own two bytes, already read: 16 means 14 more to skip.
    in.seekg(length - 2, std::ios::cur);
    if (!in) return false;
  }
  return false;
}

}  // namespace

bool Texture::ReadImageSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  if (PngSize(in, width, height)) return true;
  // A file under 24 bytes leaves the stream failed, and JpegSize() could not seek or read until
  // that is cleared.
  in.clear();
  return JpegSize(in, width, height);
}

std::shared_ptr<Texture> Texture::Load(const std::string& resourcePath) {
  if (!Resources::IsSafeResourcePath(resourcePath)) {
    Debug::LogWarning("Texture: refusing resource path '" + resourcePath + "'");
    return nullptr;
  }
  auto& cache = LoadedTextures();
  const auto root = Resources::AssetsRoot();
  const std::string key = (root / resourcePath).string();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // The first match wins, so a .png hides a .jpg of the same name.
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    const auto file = root / "Resources" / (resourcePath + ext);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    auto t = std::make_shared<Texture>();
    t->name = resourcePath;
    t->file = file;
    // A bad header only warns; the texture is still cached and returned.
    if (!ReadImageSize(file, t->width, t->height))
      Debug::LogWarning("Texture: '" + file.string() + "' is not a PNG or JPEG picture");
    cache[key] = t;
    return t;
  }
  Debug::LogVerbose("Texture: no picture at '" + resourcePath + "'");
  return nullptr;
}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width > 0 ? width : 0;
  t->height = height > 0 ? height : 0;
  return t;
}

std::shared_ptr<Texture> Texture::CreateRenderTexture(std::string name, int width, int height) {
  auto t = Create(std::move(name), width, height);
  t->isRenderTexture = true;
  return t;
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba, int w, int h) {
  if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return false;
  pixels = std::move(rgba);
  width = w;
  height = h;
  ++version;
  return true;
}

void Texture::Release() {
  pixels.clear();
  pixels.shrink_to_fit();
  ++version;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = texture ? texture->name : std::string{};
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
  auto t = Texture::Load(resourcePath);
  if (!t) return nullptr;
  return Create(t, Rect(0, 0, static_cast<float>(t->width), static_cast<float>(t->height)));
}

}  // namespace engine
