#pragma once
// Fonts through SDL_ttf and their glyphs, rasterised once per font, style and pixel size into
// shared single-channel atlas pages. A font is found by name ("DejaVuSans") under the assets'
// Fonts/ folder, then among the system's DejaVu fonts; unknown names fall back to DejaVu Sans.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Text.h"
#include "frontend/gl/GlApi.h"
#include "frontend/ui/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace frontend {

struct Glyph {
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, v downwards
  int width = 0, height = 0;             // pixels; 0 for blanks
  int offsetX = 0, offsetY = 0;          // from the pen position at the line's top
  float advance = 0;
};

class FontFace : public GlyphMetrics {
 public:
  FontFace(TTF_Font* font, class FontCache& owner);
  ~FontFace() override;
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const Glyph& GetGlyph(char32_t c);
  float Advance(char32_t c) override { return GetGlyph(c).advance; }
  float Kerning(char32_t previous, char32_t c) override;
  float LineHeight() override { return lineHeight_; }

 private:
  TTF_Font* font_;
  FontCache& owner_;
  float lineHeight_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  bool Init(std::string& error);
  // nullptr only when no font at all can be opened.
  FontFace* Face(const std::string& name, engine::FontStyle style, int pixelSize);

  // Copies a glyph's coverage into an atlas page; fills the glyph's texture and coordinates.
  void Pack(const std::vector<unsigned char>& coverage, int w, int h, Glyph& g);

 private:
  struct Page {
    GLuint texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  // Looked up once per name and style: labels ask every frame.
  std::string FindFile(const std::string& name, engine::FontStyle style) const;
  static std::string SearchFile(const std::string& name, engine::FontStyle style);
  Page& NewPage();

  bool ready_ = false;
  mutable std::map<std::string, std::string> files_;
  std::map<std::string, std::unique_ptr<FontFace>> faces_;  // by file and size
  std::vector<Page> pages_;
};

}  // namespace frontend
