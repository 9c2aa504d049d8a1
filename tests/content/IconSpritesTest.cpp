// Icons are drawn once per context: every scene that shows one shares the same picture.
#include <gtest/gtest.h>

#include "content/level/IconSprites.h"
#include "engine/core/Context.h"

namespace {

namespace icons = content::level::icons;

// The colour bytes of the icon's centre bottom, where the person's shoulders are.
std::array<std::uint8_t, 4> Shoulders(const engine::Sprite& s) {
  const engine::Texture& t = *s.texture;
  const std::size_t at = (static_cast<std::size_t>(t.height - 4) * t.width + t.width / 2) * 4;
  return {t.pixels[at], t.pixels[at + 1], t.pixels[at + 2], t.pixels[at + 3]};
}

TEST(IconSpritesTest, EachIconIsDrawnOncePerContextAndColour) {
  engine::Context context;
  const auto pause = icons::Pause();
  EXPECT_EQ(icons::Pause(), pause) << "the same picture again";
  EXPECT_NE(icons::Pause(32), pause) << "another size is another picture";
  EXPECT_EQ(icons::Pause(32)->texture->width, 32);
  EXPECT_NE(icons::Gear(), pause);

  const auto red = icons::Person({1, 0, 0, 1});
  const auto blue = icons::Person({0, 0, 1, 1});
  EXPECT_EQ(icons::Person({1, 0, 0, 1}), red);
  ASSERT_NE(blue, red);
  EXPECT_EQ(Shoulders(*red), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
  EXPECT_EQ(Shoulders(*blue), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));

  std::shared_ptr<engine::Sprite> fresh;
  {
    engine::Context another;
    fresh = icons::Pause();
  }
  EXPECT_NE(fresh, pause) << "a new context draws its own";
  EXPECT_EQ(fresh->texture->pixels, pause->texture->pixels);
}

}  // namespace
