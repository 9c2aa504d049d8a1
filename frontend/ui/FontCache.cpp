/*
 * Opens fonts with SDL_ttf and turns their characters into rectangles of coverage in GL textures.
 * Init has to succeed first; Face then resolves a name to a file and opens it at a pixel size, and
 * the face's GetGlyph rasterises a character, trims it to its inked box and hands the coverage
 * back to Pack, which uploads it. Faces draw on their owner's pages, so they must not outlive the
 * cache. Pack and the destructor both call GL and need its context current.
 */
#include "frontend/ui/FontCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace frontend {
namespace {

constexpr int kPageSize = 1024;
// Empty texels left before each glyph on both axes, so that linear filtering at a glyph's edge
// does not pick up its neighbour.
constexpr int kPadding = 1;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

// Takes over the font, which the destructor closes; the owner is only referred to.
FontFace::FontFace(TTF_Font* font, FontCache& owner) : font_(font), owner_(owner) {
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_));
}

FontFace::~FontFace() { TTF_CloseFont(font_); }

float FontFace::Kerning(char32_t previous, char32_t c) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, c));
}

// The reference stays good for the life of the face: an unordered_map does not move its elements
// when it grows, and none are erased.
const Glyph& FontFace::GetGlyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  Glyph g;
  if (!TTF_GlyphIsProvided32(font_, c)) c = TTF_GlyphIsProvided32(font_, U'\uFFFD') ? U'\uFFFD' : U'?';
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, c, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = static_cast<float>(advance);
  // Blanks skip the drawing and keep a zero size and texture 0, yet still carry the advance that
  // moves the pen.
  if (c != U' ' && c != U'\n' && c != U'\t') {
    // The rendered glyph sits in a box of the font's height whose top is the line's top.
    if (SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, c, SDL_Color{255, 255, 255, 255})) {
      // RGBA32 fixes the order of the bytes in memory on either endianness, so the coverage is the
      // byte at offset 3 of each pixel.
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0)) {
        SDL_LockSurface(rgba);
        const auto* px = static_cast<const unsigned char*>(rgba->pixels);
        // The box starts inside out: a picture with no visible pixel leaves x1 at -1 and fails the
        // test below, so nothing is packed.
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        for (int y = 0; y < rgba->h; ++y)
          for (int x = 0; x < rgba->w; ++x)
            if (px[y * rgba->pitch + x * 4 + 3] > 0) {
              x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        if (x1 >= x0 && y1 >= y0) {
          // Both bounds are inclusive: ink from column 2 to column 6 is 5 wide.
          g.width = x1 - x0 + 1;
          g.height = y1 - y0 + 1;
          g.offsetX = x0;
          g.offsetY = y0;
          // Rows are copied without the surface's pitch, because Pack uploads them as tightly
          // packed.
          std::vector<unsigned char> coverage(static_cast<std::size_t>(g.width * g.height));
          for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
              coverage[static_cast<std::size_t>(y * g.width + x)] = px[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
          owner_.Pack(coverage, g.width, g.height, g);
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
      }
      SDL_FreeSurface(rendered);
    }
  }
  return glyphs_.emplace(c, g).first->second;
}

FontCache::~FontCache() {
  // Faces close their fonts, which has to happen before TTF_Quit; left to the member destructors
  // it would come after.
  faces_.clear();
  for (Page& p : pages_)
    if (p.texture) gl::DeleteTextures(1, &p.texture);
  if (ready_) TTF_Quit();
}

bool FontCache::Init(std::string& error) {
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  // Set before the font check, so that the destructor still balances TTF_Init when that check
  // fails.
  ready_ = true;
  if (FindFile(engine::Text::kDefaultFont, engine::FontStyle::Normal).empty()) {
    error = std::string("no UI font: install fonts-dejavu-core (") + kSystemFontDir + "DejaVuSans.ttf)";
    return false;
  }
  return true;
}

// An empty result is remembered too, so a font installed later is not noticed by this cache.
std::string FontCache::FindFile(const std::string& name, engine::FontStyle style) const {
  const std::string key = name + "#" + std::to_string(static_cast<int>(style));
  if (auto it = files_.find(key); it != files_.end()) return it->second;
  std::string found = SearchFile(name, style);
  files_.emplace(key, found);
  return found;
}

std::string FontCache::SearchFile(const std::string& name, engine::FontStyle style) {
  const char* suffix = style == engine::FontStyle::Bold            ? "-Bold"
                       : style == engine::FontStyle::Italic        ? "-Oblique"
                       : style == engine::FontStyle::BoldAndItalic ? "-BoldOblique"
                                                                   : "";
  std::vector<std::filesystem::path> candidates;
  // Only plain file names: a label's font name never walks out of the font folders.
  const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos;
  // The first existing file wins, so a plain face in the assets beats a bold one of that name in
  // the system folder. A rejected name goes straight to DejaVu Sans.
  if (plain) {
    const auto assets = engine::Resources::AssetsRoot() / "Fonts";
    candidates.push_back(assets / (name + suffix + ".ttf"));
    candidates.push_back(assets / (name + ".ttf"));
    candidates.push_back(std::filesystem::path(kSystemFontDir) / (name + suffix + ".ttf"));
    candidates.push_back(std::filesystem::path(kSystemFontDir) / (name + ".ttf"));
  }
  candidates.push_back(std::filesystem::path(kSystemFontDir) / (std::string("DejaVuSans") + suffix + ".ttf"));
  candidates.push_back(std::filesystem::path(kSystemFontDir) / "DejaVuSans.ttf");
  for (const auto& c : candidates) {
    // The overload with an error code reports a missing folder as false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(c, ec)) return c.string();
  }
  return {};
}

FontFace* FontCache::Face(const std::string& name, engine::FontStyle style, int pixelSize) {
  if (!ready_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 256);
  const std::string file = FindFile(name, style);
  if (file.empty()) return nullptr;
  // Keyed by the file, not the requested name, so two unknown names of one style and size share a
  // single face.
  const std::string key = file + "@" + std::to_string(pixelSize);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    engine::Debug::LogWarning(std::string("Font '") + file + "': " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontKerning(font, 1);
  return faces_.emplace(key, std::make_unique<FontFace>(font, *this)).first->second.get();
}

FontCache::Page& FontCache::NewPage() {
  Page p;
  gl::GenTextures(1, &p.texture);
  gl::BindTexture(GL_TEXTURE_2D, p.texture);
  // The texels between glyphs are never uploaded, so they must start as zero coverage.
  std::vector<unsigned char> zeros(static_cast<std::size_t>(kPageSize * kPageSize), 0);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages_.push_back(p);
  // The reference lasts only until the next page is added, since the vector may then move its
  // elements.
  return pages_.back();
}

// Fills the last page in rows: glyphs go left to right on a shelf as tall as its tallest glyph. A
// glyph too big for a page returns with texture 0.
void FontCache::Pack(const std::vector<unsigned char>& coverage, int w, int h, Glyph& g) {
  if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return;  // a glyph bigger than a page
  Page* page = pages_.empty() ? &NewPage() : &pages_.back();
  if (page->shelfX + w + kPadding > kPageSize) {  // next shelf
    // With glyphs 20 high, the first shelf puts them at y = 1 and has height 21, so the next
    // starts at 22 and puts its glyphs at y = 23.
    page->shelfY += page->shelfHeight + kPadding;
    page->shelfX = 0;
    page->shelfHeight = 0;
  }
  // Tested after the shelf change, which may have moved shelfY past the room left. A new page
  // starts at 0, 0, where the size check above guarantees a fit.
  if (page->shelfY + h + kPadding > kPageSize) page = &NewPage();
  const int x = page->shelfX + kPadding, y = page->shelfY + kPadding;
  gl::BindTexture(GL_TEXTURE_2D, page->texture);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
  page->shelfX = x + w;
  page->shelfHeight = std::max(page->shelfHeight, h + kPadding);
  g.texture = page->texture;
  g.u0 = static_cast<float>(x) / kPageSize;
  g.v0 = static_cast<float>(y) / kPageSize;
  g.u1 = static_cast<float>(x + w) / kPageSize;
  g.v1 = static_cast<float>(y + h) / kPageSize;
}

}  // namespace frontend
