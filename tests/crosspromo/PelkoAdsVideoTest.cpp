// The video house ads: the interstitial video's loader, close delay, end and replay; the video
// view's chain of videos, also placed; the native video; deferred shows; destroying them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "crosspromo/PelkoAdsInterstitialVideo.h"
#include "crosspromo/PelkoAdsNativeVideo.h"
#include "crosspromo/PelkoAdsVideo.h"
#include "engine/core/SceneManager.h"
#include "engine/video/VideoPlayer.h"
#include "tests/crosspromo/PelkoAdsShowFixture.h"

namespace gc_test {
namespace {

using PelkoLabs::PelkoAds::PelkoAdsInterstitialVideo;
using PelkoLabs::PelkoAds::PelkoAdsNativeVideo;
using PelkoLabs::PelkoAds::PelkoAdsVideo;
namespace fs = std::filesystem;

// Binary mode keeps the video bytes unchanged. A file that cannot be opened gives an empty string,
// not an error.
std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Real videos of known lengths (headless, only their headers are read).
const std::string& TenSeconds() {
  // The file is read once, on the first call. The static string lives until the program ends, so
  // callers may keep a pointer to it, as the case table of the close-delay test does.
  static const std::string bytes = FileBytes(fs::path(GC_SAMPLE_VIDEOS) / "bench-640x360-30fps.mp4");
  return bytes;
}
const std::string& TwoSeconds() {
  static const std::string bytes = FileBytes(fs::path(GC_HOUSEAD_CREATIVES) / "1101" / "video.mp4");
  return bytes;
}
const std::string& ThreeSeconds() {
  static const std::string bytes = FileBytes(fs::path(GC_HOUSEAD_CREATIVES) / "1101" / "interstitialvideo.mp4");
  return bytes;
}

template <class View>
std::vector<View*> All() {
  return engine::FindObjectsOfType<View>(true);
}

engine::VideoPlayer* AddPlayer(engine::GameObject& root) {
  auto* player = root.AddComponent<engine::VideoPlayer>();
  // The player draws into this texture, and the templates below hand the same one to their image
  // widgets. That sharing is how a frame reaches the view, and it lets tests compare textures by
  // identity.
  player->targetTexture = engine::Texture::CreateRenderTexture("frames", 0, 0);
  return player;
}

// Minimal templates of the video formats: their widgets and the player on the root.
void RegisterVideoTemplates() {
  const std::string folder = "PelkoLabs/Vantor/PelkoAds/Prefabs/Landscape/";
  RegisterAdDataTemplate<PelkoAdsNativeVideo>(folder + "NativeVideoAd");
  RegisterAdDataTemplate<PelkoAdsInterstitialVideo>(folder + "InterstitialVideoAd");
  // Extends a template already registered under the path: it takes that template's build function
  // and registers a new one that adds the player first, then runs the old build, then the extra
  // wiring. The order matters, since the extra step looks up the view that the old build has added
  // and needs the player to hand over its texture.
  auto withPlayer = [](const std::string& path, auto extra) {
    const engine::Prefab* base = engine::Resources::LoadPrefab(path);
    // The old build function is copied into the lambda, so it stays usable after its registration
    // under this path has been replaced.
    engine::Resources::RegisterPrefab(path, engine::Prefab{path, [build = base->build, extra](engine::GameObject& root) {
      auto* player = AddPlayer(root);
      build(root);
      extra(root, player);
    }});
  };
  withPlayer(folder + "NativeVideoAd", [](engine::GameObject& root, engine::VideoPlayer* player) {
    auto* view = root.GetComponent<PelkoAdsNativeVideo>();
    view->Components.AdImage->texture = player->targetTexture;
    view->LoaderPanel = Widget("Loader", &root.transform());
  });
  withPlayer(folder + "InterstitialVideoAd", [](engine::GameObject& root, engine::VideoPlayer* player) {
    auto* view = root.GetComponent<PelkoAdsInterstitialVideo>();
    view->Components.AdImage->texture = player->targetTexture;
    // Picture and background both start on the video frames; at the end of the video both have to
    // change to the still image.
    view->Components.AdBG->texture = player->targetTexture;
    view->LoaderPanel = Widget("Loader", &root.transform());
    auto* replay = Widget("Replay", &root.transform())->AddComponent<engine::Button>();
    // Replay is wired here in the template, so pressing the button in a test runs the view's own
    // ReplayVideo.
    replay->onClick.AddListener(view, &PelkoAdsInterstitialVideo::ReplayVideo);
    view->ReplayButton = &replay->gameObject();
    view->VideoTimer = Widget("VideoTimer", &root.transform())->AddComponent<engine::Text>();
  });
  // This view is built from scratch and not through withPlayer, because no basic template is
  // registered for it. The player again comes before the view.
  engine::Resources::RegisterPrefab(folder + "VideoAd", engine::Prefab{"VideoAd", [](engine::GameObject& root) {
    auto* player = AddPlayer(root);
    auto* view = root.AddComponent<PelkoAdsVideo>();
    view->AppName = Widget("AppName", &root.transform())->AddComponent<engine::Text>();
    Widget("Frame", &root.transform())->AddComponent<engine::RawImage>()->texture = player->targetTexture;
    // The button gets no listener here. The test that presses it therefore also checks that the
    // view has connected it by itself.
    Widget("Download", &root.transform())->AddComponent<engine::Button>();
  }});
}

class PelkoAdsVideoTest : public PelkoAdsShowTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, since the lines below put files on the server it provides.
    PelkoAdsShowTest::SetUp();
    RegisterVideoTemplates();
    for (const char* still : {"5/i2.jpg", "5/i3.png"}) server->files[Address(still)] = ScriptedTransport::Ok(Png(52));
    // Three short videos over two projects let a chain move on every two seconds. The interstitial
    // video is longer, ten seconds, so that its close button can appear well before its end.
    ServeVideo("5/v1.mp4", TwoSeconds());
    ServeVideo("5/v2.mp4", TwoSeconds());
    ServeVideo("9/v1.mp4", TwoSeconds());
    ServeVideo("5/iv.mp4", TenSeconds());
  }
  void ServeVideo(const std::string& link, const std::string& bytes) {
    server->files[Address(link)] = ScriptedTransport::Ok(bytes);
  }
  // A missing object counts as not shown, so callers need no null check of their own.
  static bool Shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeSelf(); }
  static bool CloseOffered(const PelkoAdsInterstitialVideo& v) {
    // Both conditions are needed: the button is hidden at first, and a visible but locked button
    // would not let the player leave either.
    return v.Components.CloseBtn->gameObject().activeSelf() && v.Components.CloseBtn->interactable();
  }
};

TEST_F(PelkoAdsVideoTest, InterstitialVideoLoadsPlaysOffersCloseAfterFiveSecondsThenShowsItsStillAndReplays) {
  engine::Time::SetTimeScale(0.0f);  // its clock is real time
  StartAndSettle();
  ASSERT_TRUE(ads->ShowInterstitialVideoAd());
  ASSERT_EQ(All<PelkoAdsInterstitialVideo>().size(), 1u);
  PelkoAdsInterstitialVideo* v = All<PelkoAdsInterstitialVideo>()[0];
  // The frame texture is remembered because the still replaces it at the end, and the replay has
  // to bring this same texture back.
  const auto frames = v->InterstitialVideoTex;
  ASSERT_NE(frames, nullptr);
  EXPECT_TRUE(Shown(v->LoaderPanel));
  EXPECT_FALSE(Shown(v->ReplayButton));
  EXPECT_FALSE(v->Components.CloseBtn->gameObject().activeSelf());
  EXPECT_EQ(v->Components.Icon->texture, ads->interstitialIcon);
  EXPECT_EQ(v->Components.PromoText->text, "Five!");
  EXPECT_EQ(displayed.back(), std::make_pair(AdTypes::INTERSTITIALVIDEO, std::string("Game 5")));

  world.Step();  // prepared
  EXPECT_FALSE(Shown(v->LoaderPanel));
  EXPECT_TRUE(v->player->isPlaying());
  EXPECT_NEAR(v->videoMaxTimer, 10.0, 0.1);
  // The timer shows the remaining seconds rounded up: 10 minus 4.5 leaves 5.5, shown as 6. After
  // 5.1 seconds 4.9 are left, shown as 5.
  world.RunFor(4.5);
  EXPECT_FALSE(CloseOffered(*v));
  EXPECT_EQ(v->VideoTimer->text, "6");
  world.RunFor(0.6);
  EXPECT_TRUE(CloseOffered(*v));
  EXPECT_EQ(v->VideoTimer->text, "5");
  // The fill follows the length of the video and not the close delay: 5.1 of 10 seconds gives
  // about 0.51, although the button has just been unlocked.
  EXPECT_NEAR(v->Components.CloseFill->fillAmount(), 0.5f, 0.02f);

  // This brings the total to 10.1 seconds, just past the end of the video.
  world.RunFor(5.0);  // the end
  EXPECT_TRUE(Shown(v->ReplayButton));
  EXPECT_FALSE(v->VideoTimer->gameObject().activeSelf());
  ASSERT_NE(ads->interstitialAdImage, nullptr);
  EXPECT_EQ(v->Components.AdImage->texture, ads->interstitialAdImage);
  EXPECT_EQ(v->Components.AdBG->texture, ads->interstitialAdImage);

  // Replay has to undo everything the end did: hide its own button, show the timer, put the frames
  // back and start from the beginning.
  v->ReplayButton->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(Shown(v->ReplayButton));
  EXPECT_TRUE(v->VideoTimer->gameObject().activeSelf());
  EXPECT_EQ(v->Components.AdImage->texture, frames);
  EXPECT_TRUE(v->player->isPlaying());
  EXPECT_LT(v->player->time(), 0.1);
  world.RunFor(10.2);
  EXPECT_TRUE(Shown(v->ReplayButton));  // and ended once more
}

TEST_F(PelkoAdsVideoTest, InterstitialVideoCloseAlwaysComesAfterTheDelay) {
  struct Case {
    const char* label;
    const std::string* video;  // null: bytes that are no video
    bool loaderStays;
  };
  // The two cases separate the delay from the playback. In one the video ends after three seconds,
  // before close is due; in the other it never becomes playable. Close must come at the same
  // moment in both.
  const Case cases[] = {
      {"shorter than the delay", &ThreeSeconds(), false},
      {"never ready", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ServeVideo("5/iv.mp4", c.video ? *c.video : std::string("not a video at all"));
    // Project 5's cached files are deleted so that the bytes served in this round are fetched, and
    // not a video left from an earlier one.
    fs::remove_all(data / "5");
    StartAndSettle();
    ASSERT_TRUE(ads->ShowInterstitialVideoAd());
    PelkoAdsInterstitialVideo* v = All<PelkoAdsInterstitialVideo>()[0];
    // The checks at 4.8 and 5.2 seconds enclose the five-second delay. It runs from the show
    // itself, so it also passes for a video that never gets prepared.
    world.RunFor(4.8);
    EXPECT_FALSE(CloseOffered(*v));
    world.RunFor(0.4);
    EXPECT_TRUE(CloseOffered(*v));
    // A video that cannot be prepared leaves the loader on screen, which is why the close button
    // must not depend on the loader going away.
    EXPECT_EQ(Shown(v->LoaderPanel), c.loaderStays);
    v->Components.CloseBtn->Press();
    world.Step();
    EXPECT_TRUE(All<PelkoAdsInterstitialVideo>().empty());
    engine::DestroyImmediate(&ads->gameObject());
  }
}

TEST_F(PelkoAdsVideoTest, ClosingTheInterstitialVideoRestartsThePauseAndRemovesEveryOne) {
  bool canShow = true;
  int resets = 0;
  StartAndSettle();
  ads->SetFullScreenPause({[&] { return canShow; }, [&] {
                             ++resets;
                             canShow = false;
                           }});
  ASSERT_TRUE(ads->ShowInterstitialVideoAd());
  world.RunFor(1.0);
  ASSERT_TRUE(ads->ShowInterstitialVideoAd());
  ASSERT_EQ(All<PelkoAdsInterstitialVideo>().size(), 2u);
  // Six seconds take the second view past its own close delay too; it was shown a second after the
  // first.
  world.RunFor(6.0);
  PelkoAdsInterstitialVideo* v = All<PelkoAdsInterstitialVideo>()[1];
  // Holding the texture here keeps it alive after its view is gone, so that its emptied pixels can
  // be checked.
  const auto frames = v->player->targetTexture;
  v->Components.CloseBtn->Press();
  world.Step();
  // Two views disappear, but the pause is restarted only once, because there was one close.
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(All<PelkoAdsInterstitialVideo>().empty());
  EXPECT_EQ(ads->interstitialIcon, nullptr);
  EXPECT_EQ(ads->interstitialAdImage, nullptr);
  EXPECT_TRUE(frames->pixels.empty());
  log.Clear();
  // The reset callback has set canShow to false, so the next show is refused by the pause.
  EXPECT_FALSE(ads->ShowInterstitialVideoAd());
  EXPECT_TRUE(log.Contains("Vantor: Cannot show interstitial before 30 seconds !"));
}

TEST_F(PelkoAdsVideoTest, VideoViewPlaysOneVideoAfterAnotherInOneView) {
  StartAndSettle();
  ads->ShowVideoAd();
  ASSERT_EQ(All<PelkoAdsVideo>().size(), 1u);
  PelkoAdsVideo* v = All<PelkoAdsVideo>()[0];
  EXPECT_FALSE(v->withPosition);
  EXPECT_EQ(v->AppName->text, v->appName);
  // The address is kept to tell the next video from the first, since the view and its player
  // remain the same objects.
  const std::string first = v->player->url;
  world.Step();
  EXPECT_TRUE(v->player->isPlaying());
  world.RunFor(2.1);  // the first ends, the next starts in the same view
  ASSERT_EQ(All<PelkoAdsVideo>().size(), 1u);
  EXPECT_EQ(All<PelkoAdsVideo>()[0], v);
  EXPECT_NE(v->player->url, first);
  EXPECT_TRUE(v->player->isPlaying());
  // The run now totals about 6.3 seconds. With videos of two seconds, starts fall near 0, 2, 4 and
  // 6, which makes four displays.
  world.RunFor(4.2);
  ASSERT_EQ(displayed.size(), 4u);
  for (const auto& d : displayed) EXPECT_EQ(d.first, AdTypes::VIDEO);

  // Pressing after several videos checks two things: the click is reported once, not once per
  // video played, and it names the video now on screen.
  v->gameObject().GetComponentInChildren<engine::Button>()->Press();
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], displayed.back());
  ASSERT_EQ(Opened().size(), 1u);
}

TEST_F(PelkoAdsVideoTest, PlacedVideoViewKeepsItsPlaceForEveryFollowingVideo) {
  StartAndSettle();
  ads->ShowVideoWithPosition(320.0f, 180.0f);
  PelkoAdsVideo* v = All<PelkoAdsVideo>()[0];
  EXPECT_TRUE(v->withPosition);
  // Each round checks the place and then runs past the end of one video. After three rounds the
  // fourth video is playing, hence four displays.
  for (int video = 0; video < 3; ++video) {
    EXPECT_EQ(v->transform().position(), engine::Vector3(320.0f, 180.0f, 0.0f)) << video;
    world.RunFor(2.1);
  }
  EXPECT_TRUE(v->withPosition);
  EXPECT_EQ(displayed.size(), 4u);
}

TEST_F(PelkoAdsVideoTest, VideoNotReadyWaitsOnceAndStartsWhenReady) {
  StartAndSettle();
  ads->isVideoAdReady = false;
  log.Clear();
  ads->ShowVideoAd();
  // The second request must neither add another waiting handler nor replace the first. The count
  // of one shows the former, the unplaced view further down the latter.
  ads->ShowVideoWithPosition(10.0f, 10.0f);
  EXPECT_TRUE(log.Contains("Vantor: Video Ad not ready yet!"));
  EXPECT_EQ(PelkoAds::OnVideoAdReady->Count(), 1);
  EXPECT_TRUE(All<PelkoAdsVideo>().empty());
  ads->RequestVideoAd();  // fresh in the cache: ready at once
  ASSERT_EQ(All<PelkoAdsVideo>().size(), 1u);
  EXPECT_FALSE(All<PelkoAdsVideo>()[0]->withPosition);  // the waiting show is the unplaced one
  // The handler removes itself once it has run; otherwise each later ready event would open
  // another view.
  EXPECT_EQ(PelkoAds::OnVideoAdReady->Count(), 0);
}

TEST_F(PelkoAdsVideoTest, DestroyingVideosRemovesTheViewsReleasesTheirFramesAndCancelsAWaitingShow) {
  StartAndSettle();
  ads->ShowVideoAd();
  world.RunFor(1.0);  // the video positions moved on: the next project's video is fetched
  ASSERT_TRUE(ads->ShowNativeVideoAd());
  world.RunFor(0.5);
  // The texture outlives its view through this reference, so its version can still be compared
  // after the view is destroyed.
  const auto videoFrames = All<PelkoAdsVideo>()[0]->player->targetTexture;
  const std::uint64_t framesVersion = videoFrames->version;
  // Clearing the flag makes the next show wait, so that a playing view and a waiting show of the
  // same format exist when it is destroyed.
  ads->isVideoAdReady = false;
  ads->ShowVideoAd();  // waits
  ASSERT_EQ(PelkoAds::OnVideoAdReady->Count(), 1);
  ads->DestroyAd(AdTypes::VIDEO);
  world.Step();
  EXPECT_TRUE(All<PelkoAdsVideo>().empty());
  EXPECT_EQ(PelkoAds::OnVideoAdReady->Count(), 0);
  // Destroying one format must leave the views of the others alone.
  EXPECT_EQ(All<PelkoAdsNativeVideo>().size(), 1u);
  EXPECT_GT(videoFrames->version, framesVersion);  // released
  ads->DestroyAd(AdTypes::NATIVEVIDEO);
  world.Step();
  EXPECT_TRUE(All<PelkoAdsNativeVideo>().empty());
  EXPECT_EQ(ads->nativeIcon, nullptr);
  ads->RequestVideoAd();
  EXPECT_TRUE(All<PelkoAdsVideo>().empty());  // the cancelled show stays cancelled
  ads->ShowVideoAd();  // readiness is untouched by destroying
  EXPECT_EQ(All<PelkoAdsVideo>().size(), 1u);
}

TEST_F(PelkoAdsVideoTest, NativeVideoPlaysAfterItsLoaderAndReportsAsNative) {
  StartAndSettle();
  ASSERT_TRUE(ads->ShowNativeVideoAd());
  ASSERT_EQ(All<PelkoAdsNativeVideo>().size(), 1u);
  PelkoAdsNativeVideo* v = All<PelkoAdsNativeVideo>()[0];
  EXPECT_TRUE(Shown(v->LoaderPanel));
  EXPECT_EQ(v->Components.Icon->texture, ads->nativeIcon);
  EXPECT_EQ(v->Components.Name->text, v->appName);
  world.Step();
  EXPECT_FALSE(Shown(v->LoaderPanel));
  EXPECT_TRUE(v->player->isPlaying());
  v->Components.DownloadBtn->Press();
  ASSERT_EQ(displayed.size(), 1u);
  ASSERT_EQ(clicked.size(), 1u);
  // The format is requested as NATIVEVIDEO, but its display and its click are both reported under
  // NATIVE.
  EXPECT_EQ(displayed[0].first, AdTypes::NATIVE);
  EXPECT_EQ(clicked[0].first, AdTypes::NATIVE);
  // The 2.5 seconds outlast the video. Unlike the video view, this one does not move on to
  // another.
  world.RunFor(2.5);  // after its end the view stays as it is
  EXPECT_EQ(All<PelkoAdsNativeVideo>().size(), 1u);
  EXPECT_FALSE(v->player->isPlaying());
}

TEST_F(PelkoAdsVideoTest, NativeVideoWithItsIconMissingFetchesTheIconAndThenShows) {
  StartAndSettle();
  // Both icons are deleted because either project may be the next one shown.
  fs::remove(data / "5" / "icon.png");
  fs::remove(data / "9" / "icon.png");
  const std::size_t fetched = server->sent.size();
  EXPECT_FALSE(ads->ShowNativeVideoAd());
  // The repeated call while the icon is being fetched must not add a second handler, or the
  // arriving icon would open two views.
  EXPECT_FALSE(ads->ShowNativeVideoAd());
  EXPECT_EQ(PelkoAds::OnNativeIconLoaded->Count(), 1);
  EXPECT_TRUE(All<PelkoAdsNativeVideo>().empty());
  EXPECT_GT(server->sent.size(), fetched);
  // The icon arrives during this half second, and the waiting handler shows the ad without a
  // further call.
  world.RunFor(0.5);
  EXPECT_EQ(All<PelkoAdsNativeVideo>().size(), 1u);
  EXPECT_EQ(displayed.size(), 1u);
  EXPECT_EQ(PelkoAds::OnNativeIconLoaded->Count(), 0);
}

TEST_F(PelkoAdsVideoTest, DisabledOrUnreadyVideoFormatsShowNothing) {
  struct Case {
    const char* label;
    AdTypes format;
    std::function<void(PelkoAds&)> show;
    bool notReady;  // else switched off
    const char* message;
  };
  // There is no "not ready" row for the plain video format, because it waits for its creative
  // instead of refusing.
  const std::vector<Case> cases = {
      {"interstitial video off", AdTypes::INTERSTITIALVIDEO, [](PelkoAds& a) { a.ShowInterstitialVideoAd(); }, false,
       "Vantor: Interstitial Video Ad either not enabled or not ready!"},
      {"interstitial video not ready", AdTypes::INTERSTITIALVIDEO, [](PelkoAds& a) { a.ShowInterstitialVideoAd(); },
       true, "Vantor: Interstitial Video Ad either not enabled or not ready!"},
      {"video off", AdTypes::VIDEO, [](PelkoAds& a) { a.ShowVideoAd(); }, false,
       "Vantor: Video Ad either not enabled or not ready!"},
      {"placed video off", AdTypes::VIDEO, [](PelkoAds& a) { a.ShowVideoWithPosition(1, 1); }, false,
       "Vantor: Video Ad not enabled !"},
      {"native video off", AdTypes::NATIVEVIDEO, [](PelkoAds& a) { a.ShowNativeVideoAd(); }, false,
       "Vantor: Native Video Ad either not enabled or not ready!"},
      {"native video not ready", AdTypes::NATIVEVIDEO, [](PelkoAds& a) { a.ShowNativeVideoAd(); }, true,
       "Vantor: Native Video Ad either not enabled or not ready!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartAndSettle();
    displayed.clear();
    if (c.notReady) {
      // Both flags are cleared whichever format is under test; each case looks only at its own, so
      // the other does no harm.
      ads->isInterstitialVideoAdReady = false;
      ads->isNativeVideoAdReady = false;
    } else {
      enabled.erase(c.format);
    }
    log.Clear();
    c.show(*ads);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.message));
    EXPECT_TRUE(displayed.empty());
    EXPECT_EQ(PelkoAds::OnVideoAdReady->Count(), 0);  // a switched-off video does not wait
    // The manager is rebuilt and the formats restored for every case, since a case changes one or
    // the other.
    engine::DestroyImmediate(&ads->gameObject());
    enabled = kAllFormats;
  }
}

// A show still waiting for its creative is dropped by a move to any scene but the main menu, which
// asks for its video itself.
TEST_F(PelkoAdsVideoTest, WaitingShowsGoWithASceneChangeExceptOneToTheMainMenu) {
  for (const char* scene : {"GamePlay", "MainMenu"}) engine::SceneManager::Register(scene, [] {});
  for (const char* next : {"GamePlay", "MainMenu"}) {
    // The expected count for all checks in this round: one waiting show of each kind survives the
    // move to the main menu, none survives the move to the game scene.
    const std::size_t kept = std::string(next) == "MainMenu" ? 1 : 0;
    StartAndSettle();
    // The manager has to survive the scene load. Otherwise the handlers would vanish with it, and
    // the test would say nothing about the scene change itself.
    engine::DontDestroyOnLoad(&ads->gameObject());
    // The video waits for its format; the native video for its icon, from a slow server.
    ads->isVideoAdReady = false;
    ads->ShowVideoAd();
    fs::remove(data / "5" / "icon.png");
    fs::remove(data / "9" / "icon.png");
    // Replies are held before the show is requested, because the show itself starts the icon
    // download. The icon thus stays missing across the scene change.
    server->holdGets = true;
    EXPECT_FALSE(ads->ShowNativeVideoAd());
    ASSERT_EQ(PelkoAds::OnVideoAdReady->Count(), 1);
    ASSERT_EQ(PelkoAds::OnNativeIconLoaded->Count(), 1);

    engine::SceneManager::LoadScene(next);
    world.Step();
    world.Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, next);
    EXPECT_EQ(static_cast<std::size_t>(PelkoAds::OnVideoAdReady->Count()), kept) << next;
    EXPECT_EQ(static_cast<std::size_t>(PelkoAds::OnNativeIconLoaded->Count()), kept) << next;

    // The creatives arrive: only what still waits comes up.
    server->holdGets = false;
    // The held replies are let through by address, one for each project, since either icon may be
    // the one waited for.
    server->Release(Address("5/icon.png"));
    server->Release(Address("9/icon.png"));
    ads->RequestVideoAd();  // fresh in the cache: ready at once
    world.RunFor(0.5);
    // Creatives that arrive late must not bring back a dropped show, so the number of views has to
    // match the number of handlers kept.
    EXPECT_EQ(All<PelkoAdsVideo>().size(), kept) << next;
    EXPECT_EQ(All<PelkoAdsNativeVideo>().size(), kept) << next;

    for (auto* v : All<PelkoAdsVideo>()) engine::DestroyImmediate(&v->gameObject());
    for (auto* v : All<PelkoAdsNativeVideo>()) engine::DestroyImmediate(&v->gameObject());
    engine::DestroyImmediate(&ads->gameObject());
  }
}

// The events and the scene notification outlive the manager: it leaves nothing of itself in them.
TEST_F(PelkoAdsVideoTest, AManagerThatGoesLeavesNoWaitingShowBehind) {
  // The count before start-up is the baseline; the manager must add exactly one listener and take
  // it away again when destroyed.
  const int sceneListeners = engine::SceneManager::activeSceneChanged().Count();
  StartAndSettle();
  EXPECT_EQ(engine::SceneManager::activeSceneChanged().Count(), sceneListeners + 1);
  ads->isVideoAdReady = false;
  ads->ShowVideoAd();
  fs::remove(data / "5" / "icon.png");
  fs::remove(data / "9" / "icon.png");
  // With replies held back, the icon cannot arrive and empty its event, so the manager is
  // destroyed while both shows are still waiting.
  server->holdGets = true;
  ads->ShowNativeVideoAd();
  engine::DestroyImmediate(&ads->gameObject());
  // All three lists are static and would otherwise keep calling into a destroyed object.
  EXPECT_EQ(PelkoAds::OnVideoAdReady->Count(), 0);
  EXPECT_EQ(PelkoAds::OnNativeIconLoaded->Count(), 0);
  EXPECT_EQ(engine::SceneManager::activeSceneChanged().Count(), sceneListeners);
  PelkoAds::OnVideoAdReady->Invoke();  // reaches no manager
}

}  // namespace
}  // namespace gc_test
