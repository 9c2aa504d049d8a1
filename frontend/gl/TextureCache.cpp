/*
 * Maps engine textures to GL textures, uploading on first use and again when a texture's version
 * changes. Entries are keyed by address and hold only a weak reference, so the cache keeps no
 * engine texture alive. Init has to run first, as the white texel it makes stands in for a null
 * texture or a failed upload.
 */
#include "frontend/gl/TextureCache.h"

#include <stb/stb_image.h>

#include <vector>

#include "engine/core/Debug.h"

namespace frontend {
namespace {

// Trilinear blends two mip levels; the other filter takes the nearest level.
GLint MipFilter(bool trilinear) { return trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST; }

GLuint NewTexture(int w, int h, const void* rgba, bool mipmaps, bool trilinear) {
  GLuint id = 0;
  gl::GenTextures(1, &id);
  gl::BindTexture(GL_TEXTURE_2D, id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MipFilter(trilinear));
  } else {
    // GL's default minify filter expects mipmaps; without this line a one-level texture would be
    // incomplete and sample as black.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.id) gl::DeleteTextures(1, &e.id);
  if (white_) gl::DeleteTextures(1, &white_);
}

void TextureCache::Init() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = NewTexture(1, 1, white, false, false);
}

// Pixels in memory win over the file. On false the entry may keep its old GL texture, but Get
// shows white because of the failed flag.
bool TextureCache::Upload(Entry& e, const engine::Texture& t) {
  if (!t.pixels.empty()) {
    // Four bytes per pixel: a 2x2 texture must have exactly 16, or GL would read past the buffer.
    if (t.pixels.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4) return false;
    // Video frames change every frame at one size: refill the storage instead of reallocating.
    if (e.id && e.width == t.width && e.height == t.height) {
      gl::BindTexture(GL_TEXTURE_2D, e.id);
      gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
      return true;
    }
    if (e.id) gl::DeleteTextures(1, &e.id);
    e.id = NewTexture(t.width, t.height, t.pixels.data(), false, false);
    e.mipmapped = false;
    e.width = t.width;
    e.height = t.height;
    return true;
  }
  if (t.file.empty()) return false;
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels, whatever the file holds, to match the RGBA upload.
  unsigned char* data = stbi_load(t.file.string().c_str(), &w, &h, &channels, 4);
  if (!data) {
    engine::Debug::LogWarning("Texture '" + t.name + "': cannot decode " + t.file.string());
    return false;
  }
  if (e.id) gl::DeleteTextures(1, &e.id);
  e.id = NewTexture(w, h, data, true, trilinear_);
  e.mipmapped = true;
  e.width = w;
  e.height = h;
  stbi_image_free(data);
  return true;
}

GLuint TextureCache::Get(const std::shared_ptr<engine::Texture>& texture) {
  if (!texture) return white_;
  auto it = entries_.find(texture.get());
  // The same address may belong to a newer texture once the old one is gone.
  if (it != entries_.end() && it->second.owner.expired()) {
    if (it->second.id) gl::DeleteTextures(1, &it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry e;
    e.owner = texture;
    e.version = texture->version;
    e.failed = !Upload(e, *texture);
    it = entries_.emplace(texture.get(), e).first;
  } else if (it->second.version != texture->version) {
    // The version is recorded even if the upload fails, so a broken file is not decoded again
    // every frame but only after the next change.
    it->second.version = texture->version;
    it->second.failed = !Upload(it->second, *texture);
  }
  return it->second.failed || !it->second.id ? white_ : it->second.id;
}

void TextureCache::SetTrilinear(bool on) {
  if (on == trilinear_) return;
  trilinear_ = on;
  for (auto& [key, e] : entries_) {
    // Textures without mipmaps keep GL_LINEAR, since a mipmap filter would make them incomplete.
    if (!e.id || !e.mipmapped) continue;
    gl::BindTexture(GL_TEXTURE_2D, e.id);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MipFilter(on));
  }
}

// Frees the GL textures of engine textures that are gone, which Get does only when the same
// address comes up again. Needs the GL context current.
void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired()) {
      if (it->second.id) gl::DeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace frontend
