/*
 * Extends the base ad fixture so that tests can call the show methods and look at the resulting
 * views. SetUp registers templates, edits the sample replies and subscribes to the display and
 * click events, all before a test starts the manager. A template is a builder that adds the view
 * to a root object and points the view's Components at new child widgets. Display and click
 * reports are collected in two lists in the order they arrive.
 */
#pragma once
// House ads shown against the scripted product server, with minimal view templates (the widgets
// the views fill, without layout) and the display and click reports recorded.
#include <stb/stb_image_write.h>

#include <string>
#include <utility>
#include <vector>

#include "crosspromo/PelkoAdsBanner.h"
#include "crosspromo/PelkoAdsNative.h"
#include "crosspromo/PelkoAdsViews.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/RectTransform.h"
#include "tests/crosspromo/PelkoAdsFixture.h"

namespace gc_test {

using PelkoLabs::PelkoAds::PelkoAdsBanner;
using PelkoLabs::PelkoAds::PelkoAdsIcon;
using PelkoLabs::PelkoAds::PelkoAdsInterstitial;
using PelkoLabs::PelkoAds::PelkoAdsNative;

inline engine::GameObject* Widget(const char* name, engine::Transform* parent) {
  return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
}

// Every widget of the common record; the banner and native views leave the close fill unused.
template <class View>
void RegisterAdDataTemplate(const std::string& path) {
  // The builder is stored and run later on the root it is given, so it captures nothing and makes
  // its own widgets.
  engine::Resources::RegisterPrefab(path, engine::Prefab{path, [](engine::GameObject& root) {
    auto* view = root.AddComponent<View>();
    auto& t = root.transform();
    // Must be a reference: filling a copy would leave the view's own record without widgets.
    auto& c = view->Components;
    c.Name = Widget("Name", &t)->AddComponent<engine::Text>();
    c.PromoText = Widget("Promo", &t)->AddComponent<engine::Text>();
    c.Icon = Widget("Icon", &t)->AddComponent<engine::RawImage>();
    c.AdBG = Widget("AdBG", &t)->AddComponent<engine::RawImage>();
    c.AdImage = Widget("AdImage", &t)->AddComponent<engine::RawImage>();
    c.RateStarsFill = Widget("Stars", &t)->AddComponent<engine::Image>();
    c.RateStarsValue = Widget("Rating", &t)->AddComponent<engine::Text>();
    c.CloseBtn = Widget("Close", &t)->AddComponent<engine::Button>();
    c.CloseFill = Widget("CloseFill", &t)->AddComponent<engine::Image>();
    c.DownloadBtn = Widget("Download", &t)->AddComponent<engine::Button>();
  }});
}

// Minimal templates: the widgets the views fill, without layout.
inline void RegisterTemplates() {
  // The manager looks templates up by path, so the folder and the names added to it must match
  // what it loads.
  const std::string folder = "PelkoLabs/Vantor/PelkoAds/Prefabs/Landscape/";
  // The icon template is written out by itself because it fills fewer widgets: no promo text, ad
  // pictures or close button.
  engine::Resources::RegisterPrefab(folder + "IconAd", engine::Prefab{"IconAd", [](engine::GameObject& root) {
    auto* view = root.AddComponent<PelkoAdsIcon>();
    auto& t = root.transform();
    view->Components.Name = Widget("Name", &t)->AddComponent<engine::Text>();
    view->Components.Icon = Widget("Icon", &t)->AddComponent<engine::RawImage>();
    view->Components.RateStarsFill = Widget("Stars", &t)->AddComponent<engine::Image>();
    view->Components.RateStarsValue = Widget("Rating", &t)->AddComponent<engine::Text>();
    view->Components.DownloadBtn = Widget("Download", &t)->AddComponent<engine::Button>();
  }});
  RegisterAdDataTemplate<PelkoAdsInterstitial>(folder + "InterstitialAd");
  RegisterAdDataTemplate<PelkoAdsBanner>(folder + "BannerAd");
  RegisterAdDataTemplate<PelkoAdsNative>(folder + "NativeAd");
}

// Write callback for the PNG encoder. The context is the output string, and appending keeps the
// result right however many pieces the data comes in.
inline void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A w x 1 PNG, so each project's picture is told apart by its width.
inline std::string Png(int w) {
  // Four bytes per pixel, all 200: a width of 5 takes 20 bytes, which is also the row stride
  // passed below.
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * 4, 200);
  std::string out;
  stbi_write_png_to_func(Append, &out, w, 1, 4, px.data(), w * 4);
  return out;
}

// Base for tests that show ads. A test still has to start the manager itself, after SetUp has
// prepared templates and replies.
class PelkoAdsShowTest : public PelkoAdsTest {
 protected:
  void SetUp() override {
    PelkoAdsTest::SetUp();
    RegisterTemplates();
    ServeSample();
    // Store links the link opener accepts.
    auto& list = server->replies[PelkoLabs::Shared::ProductServer::kFetchCrossPromoAdUrls].text;
    // Edits the served reply in place, 8 being the length of the old prefix. The search restarts
    // from the beginning each time and ends because the new prefix does not contain the old one.
    for (std::size_t at; (at = list.find("store://")) != std::string::npos;) list.replace(at, 8, "market://details?id=");
    // Real pictures for project 5, so the views get textures; project 9's stay undecodable bytes.
    server->files[Address("5/icon.png")] = ScriptedTransport::Ok(Png(5));
    // 51 pixels wide against the icon's 5, so a texture's width also tells the ad image from the
    // icon.
    server->files[Address("5/i1.png")] = ScriptedTransport::Ok(Png(51));
    PelkoAds::OnCrossPromoAdDisplayed->Add([this](AdTypes t, std::string name) { displayed.emplace_back(t, name); });
    PelkoAds::OnCrossPromoAdClicked->Add([this](AdTypes t, std::string name) { clicked.emplace_back(t, name); });
  }
  void TearDown() override {
    // The time scale is global, so a value changed by one test would otherwise carry over into the
    // next.
    engine::Time::SetTimeScale(1.0f);
    PelkoAdsTest::TearDown();
  }

  const std::vector<std::string>& Opened() {
    // The cast relies on the current platform services using the recording opener, which notes
    // links instead of opening them.
    return static_cast<engine::RecordingLinkOpener&>(engine::PlatformServices::Current().links()).opened();
  }
  static std::vector<PelkoAdsIcon*> Icons() { return engine::FindObjectsOfType<PelkoAdsIcon>(true); }
  static std::vector<PelkoAdsInterstitial*> Interstitials() {
    return engine::FindObjectsOfType<PelkoAdsInterstitial>(true);
  }

  // Each test gets a new fixture object, so both lists start empty.
  std::vector<std::pair<AdTypes, std::string>> displayed;
  std::vector<std::pair<AdTypes, std::string>> clicked;
};

}  // namespace gc_test
