// Video playback: preparing, the real-time clock, the end and loop notifications, frames in the
// texture when decoding, and files that cannot be played reported as failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// 320 x 180, 15 frames a second, 2 s, index at the end of the file. A white bar moves right by 8
// pixels a frame over bands of (230, 120, 40) and half that.
const fs::path kCreative = fs::path(GC_HOUSEAD_CREATIVES) / "1101" / "video.mp4";
// The same picture in (200, 60, 160), index at the start of the file.
const fs::path kIndexFirst = fs::path(GC_SAMPLE_VIDEOS) / "indexfirst-320x180-15fps.mp4";

// Runs short clips through a video player in a stepped world and checks its clock, its
// notifications and the pixels in its texture. Without Decode the player works headless: size,
// length and time are reported but the texture stays without pixels. Player attaches listeners
// that count into the fixture's events, and preparation is reported on a later step than the call
// that asked for it. Two tests build a world of their own for each pass, to compare headless with
// decoding or to keep the failure cases apart. Bytes returns an empty vector when the file cannot
// be opened.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts rather than flags, so a test can tell a single notification from a repeated one.
struct Events {
  int prepared = 0, ends = 0, errors = 0;
  std::string error;
  std::vector<std::int64_t> endFrames;  // world frame of each end notification
};

class VideoPlayerTest : public gc_test::WorldTest {
 protected:
  // The backend belongs to the world's video system, not to one player. The tests call this first,
  // before a player prepares its file.
  void Decode() { world.GetSystem<VideoSystem>().SetBackend(MakeLibavVideoBackend(true)); }

  // Nothing is opened here. The caller can still set looping, a target texture or the allowed
  // folder before Prepare or Play.
  VideoPlayer* Player(const fs::path& file) {
    auto* p = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    p->url = file.string();
    p->prepareCompleted.Add([this](VideoPlayer*) { ++events.prepared; });
    p->loopPointReached.Add([this](VideoPlayer*) {
      ++events.ends;
      events.endFrames.push_back(Time::frameCount());
    });
    p->errorReceived.Add([this](VideoPlayer*, std::string why) {
      ++events.errors;
      events.error = why;
    });
    return p;
  }

  fs::path Write(const std::string& name, const std::vector<char>& bytes) {
    const fs::path file = dir / name;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  // RGBA of one pixel of the texture.
  static std::vector<int> PixelAt(const Texture& t, int x, int y) {
    // Rows follow each other without padding, four bytes a pixel: (108, 90) in a 320 wide texture
    // starts at (90 * 320 + 108) * 4 = 115632. The texture must hold decoded pixels, since a
    // headless one has none to index.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]};
  }
  // All three channels must pass 200. The orange band fails on green at 120 and on blue at 40, so
  // only the bar counts as white.
  static bool White(const std::vector<int>& px) { return px[0] > 200 && px[1] > 200 && px[2] > 200; }

  gc_test_support::TempDataDir dir;
  Events events;
};

TEST_F(VideoPlayerTest, PreparingReportsOnTheNextFrameWithTheVideosSizeAndLength) {
  VideoPlayer* p = Player(kCreative);
  p->Prepare();
  EXPECT_EQ(events.prepared, 0);  // never from inside the call
  world.Step();
  EXPECT_EQ(events.prepared, 1);
  EXPECT_TRUE(p->isPrepared());
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->width(), 320);
  EXPECT_EQ(p->height(), 180);
  // The tolerance is about one frame, 1 / 15 s = 0.067. The frame count below is exact: 15 a
  // second for 2 s.
  EXPECT_NEAR(p->length(), 2.0, 0.07);
  EXPECT_EQ(p->frameCount(), 30u);
  // No texture was assigned, so the player made one of the video's size.
  ASSERT_NE(p->targetTexture, nullptr);
  EXPECT_TRUE(p->targetTexture->isRenderTexture);
  EXPECT_EQ(p->targetTexture->width, 320);
  EXPECT_EQ(p->targetTexture->height, 180);
  EXPECT_TRUE(p->targetTexture->pixels.empty());  // headless: nothing decoded
}

TEST_F(VideoPlayerTest, PlaysToItsEndOnRealTimeAlsoWhileTheGameIsPaused) {
  // Game time stands still for the whole test, so any progress of the video has to come from real
  // time.
  Time::SetTimeScale(0.0f);
  VideoPlayer* p = Player(kCreative);
  p->Play();  // prepares first
  world.Step();
  ASSERT_TRUE(p->isPlaying());
  world.RunFor(1.0);
  EXPECT_NEAR(p->time(), 1.0, 0.02);
  // One second at 15 frames a second is frame 15, counted from 0.
  EXPECT_EQ(p->frame(), 15);
  EXPECT_EQ(events.ends, 0);
  // Runs the rest of the video plus a small margin, enough to pass the end once.
  world.RunFor(p->length() - 1.0 + 0.05);
  EXPECT_EQ(events.ends, 1);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(p->isPrepared());
  // The clock rests exactly on the length, without the overshoot of the last step, and the video
  // stays prepared.
  EXPECT_DOUBLE_EQ(p->time(), p->length());
  world.RunFor(1.0);
  EXPECT_EQ(events.ends, 1);  // stopped at its end
}

TEST_F(VideoPlayerTest, PauseHoldsTheClockAndStopGoesBackToTheStart) {
  VideoPlayer* p = Player(kCreative);
  p->Play();
  world.RunFor(0.5);
  p->Pause();
  const double paused = p->time();
  EXPECT_TRUE(p->isPaused());
  // Longer than the whole video, so a clock that ran on during the pause would have raised an end
  // notification.
  world.RunFor(3.0);
  EXPECT_DOUBLE_EQ(p->time(), paused);
  EXPECT_EQ(events.ends, 0);
  p->Play();
  world.RunFor(0.25);
  EXPECT_NEAR(p->time(), paused + 0.25, 0.02);
  // Unlike Pause, Stop also gives up the prepared state, and it does so within the call.
  p->Stop();
  EXPECT_FALSE(p->isPrepared());
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->time(), 0.0);
  world.RunFor(3.0);
  EXPECT_EQ(events.ends, 0);
}

TEST_F(VideoPlayerTest, LoopingVideoReportsEveryPassAndGoesOn) {
  VideoPlayer* p = Player(kCreative);
  p->isLooping = true;
  p->Play();
  // Preparation uses up this frame, so the run below measures playing time.
  world.Step();
  // Three passes and 0.1 s more: three ends are reported and the fourth pass has just begun, which
  // keeps the time under 0.2.
  world.RunFor(3 * p->length() + 0.1);
  EXPECT_EQ(events.ends, 3);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_LT(p->time(), 0.2);
}

TEST_F(VideoPlayerTest, PlayAfterTheEndStartsOver) {
  Decode();
  VideoPlayer* p = Player(kCreative);
  p->Play();
  world.RunUntil([&] { return events.ends == 1; }, 5.0);
  // The version grows when a new picture is written, so the saved number shows whether the texture
  // changed after the end.
  const std::uint64_t atEnd = p->targetTexture->version;
  // The video is still prepared, so starting over needs no step: the state, the time and the first
  // picture are checked straight after the call.
  p->Play();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->time(), 0.0);
  EXPECT_GT(p->targetTexture->version, atEnd);  // the first frame is back
  EXPECT_FALSE(White(PixelAt(*p->targetTexture, 300, 90)));
  world.RunFor(p->length() + 0.1);
  EXPECT_EQ(events.ends, 2);
}

TEST_F(VideoPlayerTest, DecodingPutsTheFrameDueIntoTheTexture) {
  Decode();
  VideoPlayer* p = Player(kCreative);
  p->Prepare();
  world.Step();
  ASSERT_TRUE(p->isPrepared());
  // The reference stays good while playing, because new frames are written into the same texture
  // object.
  const Texture& t = *p->targetTexture;
  ASSERT_EQ(t.pixels.size(), 320u * 180u * 4u);
  // Frame 0: the bar has not come in yet; the band at (108, 90) is the project's colour.
  auto px = PixelAt(t, 108, 90);
  EXPECT_FALSE(White(px));
  EXPECT_NEAR(px[0], 230, 40);
  EXPECT_NEAR(px[1], 120, 40);
  EXPECT_NEAR(px[2], 40, 40);
  EXPECT_EQ(px[3], 255);
  p->Play();
  world.RunUntil([&] { return p->time() >= 1.0; }, 2.0);
  // Frame 15: the bar covers x 96..119.
  EXPECT_TRUE(White(PixelAt(t, 108, 90)));
  // The bar moves 8 pixels a frame and covered x 60 in frames 8 to 10, so a picture that was not
  // fully redrawn would still be white here.
  EXPECT_FALSE(White(PixelAt(t, 60, 90)));
}

TEST_F(VideoPlayerTest, TextureOfASetSizeGetsTheFramesScaled) {
  Decode();
  VideoPlayer* p = Player(kCreative);
  // A texture assigned before Play keeps its own size, and the pictures are scaled to fit it.
  p->targetTexture = Texture::CreateRenderTexture("ad", 160, 90);
  p->Play();
  world.RunUntil([&] { return p->time() >= 1.0; }, 2.0);
  const Texture& t = *p->targetTexture;
  EXPECT_EQ(t.width, 160);
  EXPECT_EQ(t.height, 90);
  ASSERT_EQ(t.pixels.size(), 160u * 90u * 4u);
  // The bar's x 96 to 119 becomes 48 to 59, and the probe (108, 90) becomes (54, 45).
  EXPECT_TRUE(White(PixelAt(t, 54, 45)));  // the bar at half the size
}

TEST_F(VideoPlayerTest, HeadlessAndDecodingRaiseTheSameNotificationsOnTheSameFrames) {
  std::vector<std::int64_t> runs[2];
  for (int decode = 0; decode < 2; ++decode) {
    // A fresh world for each pass lets both start from the same state, so the recorded frame
    // numbers can be compared directly.
    engine::World w;
    if (decode) w.GetSystem<VideoSystem>().SetBackend(MakeLibavVideoBackend(true));
    Events e;
    auto* p = GameObject::Create("screen")->AddComponent<VideoPlayer>();
    p->url = kCreative.string();
    p->isLooping = true;
    p->loopPointReached.Add([&](VideoPlayer*) { e.endFrames.push_back(Time::frameCount()); });
    p->Play();
    // 4.5 s of a 2 s loop passes the end twice, near 2 s and 4 s.
    w.RunFor(4.5);
    runs[decode] = e.endFrames;
  }
  EXPECT_EQ(runs[0].size(), 2u);
  // The frame numbers are compared, not only their count, so a decoder that shifted an end by a
  // single frame would fail.
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(VideoPlayerTest, VideoCutShortPlaysOnToItsStatedEndWithItsLastGoodFrame) {
  Decode();
  const std::vector<char> whole = Bytes(kIndexFirst);
  ASSERT_FALSE(whole.empty());
  // Keeps the first six tenths. The index sits at the start of this file and survives the cut, so
  // the video still prepares and states its full length.
  const fs::path cut = Write("cut.mp4", std::vector<char>(whole.begin(), whole.begin() + whole.size() * 6 / 10));
  VideoPlayer* p = Player(cut);
  p->Play();
  world.Step();
  ASSERT_TRUE(p->isPrepared()) << p->lastError();
  // Stops shortly before the stated end, well past the last picture that could be read. The
  // texture must still hold a full picture.
  world.RunFor(1.9);
  const std::uint64_t version = p->targetTexture->version;
  EXPECT_EQ(p->targetTexture->pixels.size(), 320u * 180u * 4u);
  // Crosses the end, which is reported although the file ran out earlier.
  world.RunFor(0.3);
  EXPECT_EQ(events.ends, 1);
  EXPECT_EQ(p->targetTexture->version, version);  // nothing after the cut
}

TEST_F(VideoPlayerTest, DamagedPicturesDoNotStopTheClock) {
  Decode();
  std::vector<char> bytes = Bytes(kIndexFirst);
  ASSERT_GT(bytes.size(), 4000u);
  // Overwrites every seventh byte of the middle third. The start of the file stays whole, so
  // preparing works, and the fixed formula gives the same damage on each run.
  for (std::size_t i = bytes.size() / 3; i < bytes.size() * 2 / 3; i += 7) bytes[i] = static_cast<char>(i * 31);
  VideoPlayer* p = Player(Write("damaged.mp4", bytes));
  p->Play();
  world.RunFor(2.2);
  EXPECT_EQ(events.prepared, 1);
  EXPECT_EQ(events.ends, 1);
  EXPECT_FALSE(p->isPlaying());
}

// One row for each way a file can be refused. The making functions capture nothing, which is what
// lets a lambda be stored as a plain function pointer.
struct Unplayable {
  const char* name;
  // Makes the file (or folder) in `dir` and returns the path the player is given.
  fs::path (*make)(const fs::path& dir);
  // A part of the message that must appear both in the reported error and in a logged warning.
  const char* why;
  bool keptInCache = false;  // the player may read only under <dir>/cache
};

// A free function, because the lambdas in the table capture nothing and cannot reach the fixture's
// Write.
fs::path WriteFile(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

const Unplayable kUnplayable[] = {
    {"missing", [](const fs::path& d) { return d / "none.mp4"; }, "not a regular file"},
    {"folder",
     [](const fs::path& d) {
       // A folder with a video's name shows that the ending of the path is not enough to be
       // accepted.
       fs::create_directories(d / "clip.mp4");
       return d / "clip.mp4";
     },
     "not a regular file"},
    {"empty", [](const fs::path& d) { return WriteFile(d / "empty.mp4", {}); }, "size 0 bytes out of range"},
    {"garbage",
     [](const fs::path& d) {
       std::vector<char> noise(50000);
       // Computed noise instead of random bytes, so the content is the same on each run.
       for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
       return WriteFile(d / "noise.mp4", noise);
     },
     "not a video file"},
    {"picture", [](const fs::path& d) { return WriteFile(d / "icon.mp4", {'\x89', 'P', 'N', 'G', '\r', '\n'}); },
     "not a video file"},
    {"index cut off",
     [](const fs::path& d) {
       // This video has its index at the end, so the first half lacks it and cannot be prepared,
       // unlike the cut file that starts with its index.
       const std::vector<char> whole = Bytes(kCreative);
       return WriteFile(d / "half.mp4", std::vector<char>(whole.begin(), whole.begin() + whole.size() / 2));
     },
     "not a video file"},
    {"over the size cap",
     [](const fs::path& d) { return WriteFile(d / "big.mp4", std::vector<char>((std::size_t{1} << 20) + 1, 'x')); },
     "out of range"},
    {"outside its folder",
     [](const fs::path& d) {
       fs::create_directories(d / "cache");
       WriteFile(d / "elsewhere.mp4", Bytes(kCreative));
       // As text the path begins with the allowed folder, but the ".." leads out of it. The file
       // there is a full copy of a playable video, so its content gives no reason to refuse it.
       return d / "cache" / ".." / "elsewhere.mp4";
     },
     "outside its folder", true},
    {"link out of its folder",
     [](const fs::path& d) {
       fs::create_directories(d / "cache");
       WriteFile(d / "elsewhere.mp4", Bytes(kCreative));
       // The path itself lies inside the folder with no ".." in it. Only following the link shows
       // that the file is elsewhere.
       fs::create_symlink(d / "elsewhere.mp4", d / "cache" / "clip.mp4");
       return d / "cache" / "clip.mp4";
     },
     "outside its folder", true},
};

TEST_F(VideoPlayerTest, FileThatCannotBePlayedIsReportedNeverPrepared) {
  for (bool decode : {false, true}) {
    for (const Unplayable& c : kUnplayable) {
      SCOPED_TRACE(std::string(c.name) + (decode ? ", decoding" : ", headless"));
      engine::World w;
      if (decode) w.GetSystem<VideoSystem>().SetBackend(MakeLibavVideoBackend(true));
      // Each case gets a folder for each mode, such as "empty-h" and "empty-d". Sharing one would
      // make the second pass fail when it creates a link that already exists.
      const fs::path root = dir / (std::string(c.name) + (decode ? "-d" : "-h"));
      fs::create_directories(root);
      Events e;
      // Capturing starts before Play, so the warning cannot be missed.
      LogCapture log;
      auto* p = GameObject::Create("screen")->AddComponent<VideoPlayer>();
      p->url = c.make(root).string();
      if (c.keptInCache) p->allowedFolder = root / "cache";
      // The cap is 1 MiB, and the oversized case writes one byte more than that.
      p->maxFileBytes = std::size_t{1} << 20;
      p->prepareCompleted.Add([&](VideoPlayer*) { ++e.prepared; });
      p->errorReceived.Add([&](VideoPlayer*, std::string why) {
        ++e.errors;
        e.error = why;
      });
      p->Play();
      // Far more than the one frame preparing takes, so an error reported again on later frames
      // would push the count above 1.
      w.RunFor(1.0);
      EXPECT_EQ(e.prepared, 0);
      EXPECT_EQ(e.errors, 1);
      EXPECT_NE(e.error.find(c.why), std::string::npos) << e.error;
      EXPECT_FALSE(p->isPrepared());
      EXPECT_FALSE(p->isPlaying());
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.why));
    }
  }
}

TEST_F(VideoPlayerTest, FileInsideItsFolderPlays) {
  // copy_file does not create folders, so the path has to exist first. The video lies one level
  // below the allowed folder, which also counts as inside.
  fs::create_directories(dir / "cache" / "1101");
  fs::copy_file(kCreative, dir / "cache" / "1101" / "video.mp4");
  VideoPlayer* p = Player(dir / "cache" / "1101" / "video.mp4");
  p->allowedFolder = dir / "cache";
  p->Prepare();
  world.Step();
  EXPECT_TRUE(p->isPrepared()) << p->lastError();
  EXPECT_EQ(events.errors, 0);
}

TEST_F(VideoPlayerTest, ChangingTheFileWhilePlayingKeepsTheLastFrameUntilTheNextIsReady) {
  Decode();
  VideoPlayer* p = Player(kCreative);
  p->Play();
  world.RunUntil([&] { return events.ends == 1; }, 5.0);
  // A copy, because the texture's own pixels are overwritten once the next video is ready.
  const std::vector<std::uint8_t> last = p->targetTexture->pixels;
  p->url = kIndexFirst.string();
  // The new address makes Play prepare again. Until the step the old picture stays, so the screen
  // does not go blank between the videos.
  p->Play();
  EXPECT_EQ(p->targetTexture->pixels, last);
  world.Step();
  EXPECT_EQ(events.prepared, 2);
  EXPECT_TRUE(p->isPlaying());
  auto px = PixelAt(*p->targetTexture, 108, 90);  // the second video's first frame
  // Green tells the videos apart at this point: 60 within 40 leaves out the 120 that the first
  // video shows here.
  EXPECT_NEAR(px[1], 60, 40);
}

}  // namespace
