#pragma once
// Pictures as the scene refers to them. A texture loaded from the assets carries its file and
// size; the window decodes and uploads it. Textures made at run time (downloaded pictures, video
// frames) carry their own RGBA8 pixels, rows top first, and bump `version` whenever they change.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture {
 public:
  std::string name;
  std::filesystem::path file;  // empty for textures made at run time
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  std::uint64_t version = 0;
  bool isRenderTexture = false;

  // "Textures/Logo" finds <assets>/Resources/Textures/Logo.png (or .jpg, .jpeg); nullptr when
  // absent. Loaded textures are shared: the same path gives the same texture.
  static std::shared_ptr<Texture> Load(const std::string& resourcePath);
  static std::shared_ptr<Texture> Create(std::string name, int width, int height);
  // A target that a video player or camera draws into.
  static std::shared_ptr<Texture> CreateRenderTexture(std::string name, int width, int height);

  // Replaces the pixels (RGBA8, width * height * 4 bytes, rows top first); false on a size mismatch.
  bool SetPixels(std::vector<std::uint8_t> rgba, int width, int height);
  // Drops the pixels of a render texture; the window frees its copy.
  void Release();

  // Width and height from a PNG or JPEG header without decoding; false when not recognised.
  static bool ReadImageSize(const std::filesystem::path& file, int& width, int& height);
};

// A region of a texture as UI images and sprite renderers draw it.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // pixels within the texture
  Vector2 pivot{0.5f, 0.5f};  // normalised within rect
  float pixelsPerUnit = 100.0f;
  // Nine-slice borders in pixels: left, bottom, right, top.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // The whole picture at a resource path as a sprite; nullptr when absent.
  static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
};

}  // namespace engine
