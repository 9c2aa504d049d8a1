// The templates of the video formats: each root carries its video player, whose render texture the
// template's picture shows.
#include <string>

#include "content/club/UiKit.h"
#include "content/houseads/HouseAdTemplates.h"
#include "content/houseads/HouseAdWidgets.h"
#include "crosspromo/PelkoAdsInterstitialVideo.h"
#include "crosspromo/PelkoAdsNativeVideo.h"
#include "crosspromo/PelkoAdsVideo.h"
#include "engine/core/Resources.h"
#include "engine/video/VideoPlayer.h"

namespace content {
namespace {

using PelkoLabs::PelkoAds::PelkoAdsInterstitialVideo;
using PelkoLabs::PelkoAds::PelkoAdsNativeVideo;
using PelkoLabs::PelkoAds::PelkoAdsVideo;
using namespace HouseAdWidgets;

constexpr engine::Color kLoader{0.05f, 0.06f, 0.09f, 1.0f};

// The player on the root; its frames go to a texture sized by the first video it plays.
std::shared_ptr<engine::Texture> AddPlayer(engine::GameObject& root, const char* name) {
  auto* player = root.AddComponent<engine::VideoPlayer>();
  player->targetTexture = engine::Texture::CreateRenderTexture(name, 0, 0);
  return player->targetTexture;
}

// A panel over `picture` until the video is prepared.
engine::GameObject* Loader(engine::RawImage* picture) {
  const engine::Vector2 size = UiKit::RectOf(picture->gameObject())->sizeDelta();
  engine::Image* panel = UiKit::Panel(&picture->gameObject().transform(), "LoaderPanel", UiKit::kCenter, {0, 0}, size,
                                      kLoader);
  panel->raycastTarget = false;
  LabelIn(&panel->gameObject().transform(), "Loading", UiKit::kCenter, {0, 0}, {400, 60}, 30)->text = "Loading...";
  return &panel->gameObject();
}

void FillInterstitialVideo(engine::GameObject& root, engine::Vector2 reference) {
  const auto frames = AddPlayer(root, "InterstitialVideo");
  auto* view = root.AddComponent<PelkoAdsInterstitialVideo>();
  auto& c = view->Components;
  InterstitialLayout(c, root, reference);
  c.AdImage->texture = frames;
  c.AdBG->texture = frames;
  view->LoaderPanel = Loader(c.AdImage.get());
  engine::Transform* picture = &c.AdImage->gameObject().transform();
  view->VideoTimer = LabelIn(picture, "VideoTimer", UiKit::kTopLeft, {60, -40}, {100, 50}, 30);
  engine::Button* replay = UiKit::MakeButton(picture, "ReplayButton", "Replay", UiKit::kCenter, {0, 0}, {260, 100});
  replay->onClick.AddListener(view, &PelkoAdsInterstitialVideo::ReplayVideo);
  view->ReplayButton = &replay->gameObject();
}

void FillNativeVideo(engine::GameObject& root, engine::Vector2 reference) {
  const auto frames = AddPlayer(root, "NativeVideo");
  auto* view = root.AddComponent<PelkoAdsNativeVideo>();
  view->NativeObject = NativeCard(view->Components, root, reference);
  view->Components.AdImage->texture = frames;
  view->LoaderPanel = Loader(view->Components.AdImage.get());
}

// A 16:9 frame at the right edge, halfway up (clear of the main menu's bottom row of buttons and of
// the pause screen's box), with the game's name under the picture; the whole frame is the download
// button.
void FillVideo(engine::GameObject& root, engine::Vector2 reference) {
  const auto frames = AddPlayer(root, "VideoAd");
  auto* view = root.AddComponent<PelkoAdsVideo>();
  const float width = reference.y > reference.x ? 640.0f : 560.0f;
  const engine::Vector2 size{width, width * 9 / 16 + 60};
  engine::Button* frame = UiKit::MakeButton(&root.transform(), "VideoAd", "", engine::Vector2{1, 0.5f},
                                            {-size.x / 2 - 30, 0}, size, kCard);
  engine::Transform* t = &frame->gameObject().transform();
  engine::RawImage* picture = Picture(t, "Video", UiKit::kTop, {0, -(width * 9 / 16) / 2 - 8}, {width - 16, width * 9 / 16 - 16});
  picture->texture = frames;
  view->AppName = LabelIn(t, "AppName", {0.5f, 0.0f}, {0, 32}, {width - 20, 44}, 26);
}

}  // namespace

void RegisterHouseAdVideoTemplates() {
  const std::string base = "PelkoLabs/Vantor/PelkoAds/Prefabs/";
  for (const auto& [orientation, reference] :
       {std::pair{"Landscape", engine::Vector2{1920, 1080}}, std::pair{"Portrait", engine::Vector2{1080, 1920}}}) {
    const std::string folder = base + orientation + "/";
    engine::Resources::RegisterPrefab(folder + "InterstitialVideoAd",
                                      ViewTemplate("InterstitialVideoAd", reference, FillInterstitialVideo));
    engine::Resources::RegisterPrefab(folder + "NativeVideoAd", ViewTemplate("NativeVideoAd", reference, FillNativeVideo));
    engine::Resources::RegisterPrefab(folder + "VideoAd", ViewTemplate("VideoAd", reference, FillVideo));
  }
}

}  // namespace content
