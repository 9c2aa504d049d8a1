// Decoding downloaded pictures: good files become textures with their pixels; anything broken,
// truncated or oversized gives no texture.
#include "engine/rendering/ImageFile.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempDataDir.h"

namespace {

using engine::ImageLimits;
using engine::LoadImageFile;

// 3 x 2 pixels: red, green, blue / white, black, grey.
std::vector<unsigned char> SamplePixels() {
  // Four bytes a pixel, red first and alpha last, row after row: 3 * 2 * 4 = 24 bytes, with every
  // alpha at 255.
  return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255};
}

// The callback that stb's encoders hand their output to. It may be called several times for one
// picture, so it adds to the end of the vector passed as `context` and never replaces what is
// there.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

std::vector<unsigned char> EncodePng() {
  std::vector<unsigned char> out;
  const auto px = SamplePixels();
  // The last argument is the length of a row in bytes: 3 pixels of 4 bytes.
  stbi_write_png_to_func(Append, &out, 3, 2, 4, px.data(), 3 * 4);
  return out;
}

std::vector<unsigned char> EncodeJpeg() {
  std::vector<unsigned char> out;
  const auto px = SamplePixels();
  // JPEG stores no alpha and is lossy, so the test on this data compares the size and a rough
  // colour, not exact pixels.
  stbi_write_jpg_to_func(Append, &out, 3, 2, 4, px.data(), 95);
  return out;
}

class ImageFileTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const auto file = dir / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the path is returned. Binary mode keeps them unchanged.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  gc_test_support::TempDataDir dir;
};

TEST_F(ImageFileTest, PngDecodesToItsPixels) {
  auto texture = LoadImageFile(Write("icon.png", EncodePng()), "icon");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name, "icon");
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  // PNG is lossless, so every byte must come back, alpha included.
  EXPECT_EQ(texture->pixels, SamplePixels());
  EXPECT_TRUE(texture->file.empty());
  EXPECT_GT(texture->version, 0u);
}

TEST_F(ImageFileTest, JpegDecodesToItsSize) {
  auto texture = LoadImageFile(Write("image.jpg", EncodeJpeg()), "image");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 3);
  EXPECT_EQ(texture->height, 2);
  // Four bytes a pixel even though the JPEG holds no alpha. Asserted, since the lines below index
  // into the pixels.
  ASSERT_EQ(texture->pixels.size(), 3u * 2u * 4u);
  EXPECT_GT(texture->pixels[0], 150);  // the first pixel stays reddish through the lossy encoding
  EXPECT_LT(texture->pixels[2], 100);
}

TEST_F(ImageFileTest, BrokenFilesGiveNoTexture) {
  const auto png = EncodePng();
  const auto jpeg = EncodeJpeg();
  struct Case {
    const char* label;
    std::vector<unsigned char> bytes;
    ImageLimits limits;
  };
  // The cuts follow the formats. A PNG's signature and header chunk take 8 + 25 = 33 bytes, so the
  // size is known but no pixels follow. Dropping the last 20 bytes removes the 12-byte end chunk
  // and 8 bytes of the data chunk. The last two cases use the intact PNG, so only a limit can
  // refuse it: one byte too few allowed, or a side of 2 against a width of 3.
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, {}},
      {"png cut after its header", std::vector<unsigned char>(png.begin(), png.begin() + 33), {}},
      {"png cut in its data", std::vector<unsigned char>(png.begin(), png.end() - 20), {}},
      {"jpeg cut after its header", std::vector<unsigned char>(jpeg.begin(), jpeg.begin() + 20), {}},
      {"file over the byte limit", png, {png.size() - 1, 4096}},
      {"picture over the side limit", png, {std::size_t{8} << 20, 2}},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same file, as opening it for writing empties it first.
    const auto file = Write("creative.bin", c.bytes);
    EXPECT_EQ(LoadImageFile(file, "x", c.limits), nullptr) << c.label;
  }
}

TEST_F(ImageFileTest, MissingFileOrFolderGivesNoTexture) {
  EXPECT_EQ(LoadImageFile(dir / "absent.png", "x"), nullptr);
  // A folder with a picture's name exists but cannot be decoded, so finding the path is not
  // enough.
  std::filesystem::create_directory(dir / "folder.png");
  EXPECT_EQ(LoadImageFile(dir / "folder.png", "x"), nullptr);
}

}  // namespace
