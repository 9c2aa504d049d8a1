// Writes the local product server's sample creatives (small PNG pictures) into a folder of the
// build tree: one icon and one interstitial per promoted sample project.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <filesystem>
#include <iostream>
#include <vector>

namespace {

bool Picture(const std::filesystem::path& file, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A diagonal band, so that a picture drawn the wrong way round shows it.
      const bool band = ((x + y) / 16) % 2 == 0;
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = band ? r : static_cast<unsigned char>(r / 2);
      p[1] = band ? g : static_cast<unsigned char>(g / 2);
      p[2] = band ? b : static_cast<unsigned char>(b / 2);
    }
  std::filesystem::create_directories(file.parent_path());
  return stbi_write_png(file.string().c_str(), w, h, 3, px.data(), w * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gc_sample_creatives FOLDER\n";
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "creatives";
  const bool ok = Picture(out / "1101/icon.png", 128, 128, 230, 120, 40) &&
                  Picture(out / "1101/interstitial.png", 480, 270, 230, 120, 40) &&
                  Picture(out / "1102/icon.png", 128, 128, 40, 140, 230) &&
                  Picture(out / "1102/interstitial.png", 480, 270, 40, 140, 230);
  if (!ok) std::cerr << "gc_sample_creatives: cannot write into " << out << "\n";
  return ok ? 0 : 1;
}
