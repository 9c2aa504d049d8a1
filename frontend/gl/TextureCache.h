#pragma once
// GL copies of the engine's textures. Pictures from the assets are decoded on first use; textures
// made at run time are uploaded again whenever their version changes. Entries whose engine
// texture is gone are freed by Sweep().
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/rendering/Texture.h"
#include "frontend/gl/GlApi.h"

namespace frontend {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void Init();
  // A 1 x 1 white texture: what an untextured surface samples.
  GLuint White() const { return white_; }
  // The texture's GL name; White() when it is null, empty or cannot be decoded.
  GLuint Get(const std::shared_ptr<engine::Texture>& texture);
  void Sweep();
  // Pictures with mip levels blend the two nearest levels (trilinear), or read the nearest one
  // only: on a software rasteriser trilinear sampling costs about twice as much per pixel.
  void SetTrilinear(bool on);

 private:
  struct Entry {
    std::weak_ptr<engine::Texture> owner;
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool failed = false;
    bool mipmapped = false;
  };
  bool Upload(Entry& e, const engine::Texture& t);

  GLuint white_ = 0;
  bool trilinear_ = true;
  std::unordered_map<const engine::Texture*, Entry> entries_;
};

}  // namespace frontend
