// The native-ad object: the held AdMob native ad's icon and AdChoices mark on their renderers (each
// on its own copy of the material), its texts, every part registered with the ad; hidden without an
// ad or with ads off; a new ad asked for when the scene goes. And the simulated ad's pictures.
#include <memory>
#include <string>
#include <vector>

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Text.h"
#include "mediation/VT_AdMobNative.h"
#include "services/ads/SimulatedNativeImages.h"
#include "tests/mediation/MediationFixture.h"

namespace gc_mediation_test {
namespace {

using PelkoLabs::Vantor::VT_AdMobNative;

class AdMobNativeTest : public MediationTest {
 protected:
  // An inactive native object as a scene would author it: its parts under AdObject; the icon's
  // renderer with a shared material of its own, the AdChoices renderer with none.
  VT_AdMobNative& Author() {
    engine::GameObject* root = engine::GameObject::Create("NativeAd");
    engine::GameObject* object = engine::GameObject::Create("AdObject", &root->transform());
    auto part = [&](const char* name) { return engine::GameObject::Create(name, &object->transform()); };
    // Set before its Awake runs, as the scene's data would be.
    root->SetActive(false);
    auto* native = root->AddComponent<VT_AdMobNative>();
    native->AdObject = object;
    native->AdIcon = part("IconQuad")->AddComponent<engine::MeshRenderer>();
    native->AdIcon->materials.push_back(authored);
    native->AdChoices = part("AdChoicesQuad")->AddComponent<engine::MeshRenderer>();
    native->AdHeadline = part("HeadlineText")->AddComponent<engine::Text>();
    native->AdCalltoAction = part("CallToActionText")->AddComponent<engine::Text>();
    native->AdAdvertiser = part("AdvertiserText")->AddComponent<engine::Text>();
    root->SetActive(true);
    return *native;
  }
  std::vector<std::string> Registered() const {
    std::vector<std::string> out;
    for (const auto& call : admob->calls)
      if (call.rfind("Native.RegisterView(", 0) == 0) out.push_back(call);
    return out;
  }

  std::shared_ptr<engine::Material> authored = engine::Material::Create("Shared quad");
};

TEST_F(AdMobNativeTest, TheHeldAdFillsEveryPartAndRegistersIt) {
  Started();
  VT_AdMobNative& native = Author();
  world.Step();
  ASSERT_NE(native.nativeAd, nullptr);
  EXPECT_TRUE(native.AdObject->activeSelf());
  ASSERT_NE(native.AdIcon->material(), nullptr);
  EXPECT_EQ(native.AdIcon->material()->mainTexture, native.nativeAd->GetIconTexture());
  EXPECT_NE(native.AdIcon->material(), authored) << "the shared material is not changed";
  EXPECT_EQ(authored->mainTexture, nullptr);
  ASSERT_NE(native.AdChoices->material(), nullptr);
  EXPECT_EQ(native.AdChoices->material()->mainTexture, native.nativeAd->GetAdChoicesLogoTexture());
  EXPECT_EQ(native.AdHeadline->text, "Headline");
  EXPECT_EQ(native.AdCalltoAction->text, "Install");
  EXPECT_EQ(native.AdAdvertiser->text, "Advertiser");
  EXPECT_EQ(Registered(), (std::vector<std::string>{"Native.RegisterView(Icon,IconQuad)",
                                                    "Native.RegisterView(AdChoicesLogo,AdChoicesQuad)",
                                                    "Native.RegisterView(Headline,HeadlineText)",
                                                    "Native.RegisterView(CallToAction,CallToActionText)",
                                                    "Native.RegisterView(Advertiser,AdvertiserText)"}));
}

TEST_F(AdMobNativeTest, AnAdWithoutPicturesLeavesTheRenderersAsAuthored) {
  admob->nativeHasImages = false;
  Started();
  VT_AdMobNative& native = Author();
  world.Step();
  ASSERT_NE(native.nativeAd, nullptr);
  EXPECT_EQ(native.AdIcon->material(), authored);
  EXPECT_EQ(authored->mainTexture, nullptr);
  EXPECT_TRUE(native.AdChoices->materials.empty());
  EXPECT_EQ(native.AdHeadline->text, "Headline");
  EXPECT_TRUE(native.AdObject->activeSelf());
}

TEST_F(AdMobNativeTest, WithoutAnAdOrWithAdsOffTheObjectStaysHidden) {
  struct Case {
    const char* name;
    bool adsOn;
    services::LoadAnswer native;
    int newRequests;  // asking for the held ad requests one when there is none
  };
  Started();
  for (const Case& c : {Case{"ads off", false, services::LoadAnswer::Loaded, 0},
                        Case{"no ad held", true, services::LoadAnswer::Never, 1}}) {
    SCOPED_TRACE(c.name);
    admob->native = c.native;
    adsEnabled = c.adsOn;
    if (c.adsOn) vantor->AdMob()->nativeAd.reset();
    else ASSERT_NE(vantor->AdMob()->nativeAd, nullptr) << "an ad is held, yet not shown";
    const int before = admob->Count("LoadNativeAd(");
    VT_AdMobNative& native = Author();
    world.Step();
    EXPECT_FALSE(native.AdObject->activeSelf());
    EXPECT_EQ(native.nativeAd, nullptr);
    EXPECT_TRUE(Registered().empty());
    EXPECT_EQ(native.AdIcon->material(), authored);
    EXPECT_EQ(admob->Count("LoadNativeAd(") - before, c.newRequests);
    engine::DestroyImmediate(&native.gameObject());
  }
}

TEST_F(AdMobNativeTest, LeavingTheSceneAsksForTheNextAd) {
  Started();
  VT_AdMobNative& native = Author();
  world.Step();
  const int before = admob->Count("LoadNativeAd(");
  engine::DestroyImmediate(&native.gameObject());
  EXPECT_EQ(admob->Count("LoadNativeAd("), before + 1);
}

// Alpha and colour of one pixel, x and y from the top left.
std::vector<int> Pixel(const engine::Texture& t, int x, int y) {
  const auto at = static_cast<std::size_t>((y * t.width + x) * 4);
  return {t.pixels[at], t.pixels[at + 1], t.pixels[at + 2], t.pixels[at + 3]};
}

TEST(SimulatedNativeImages, TheIconIsARoundedTileWithAPlayMarkAndTheLogoABlueTriangleWithAnI) {
  const auto icon = services::SimulatedNativeIcon();
  ASSERT_EQ(icon->width, 64);
  ASSERT_EQ(icon->pixels.size(), 64u * 64u * 4u);
  EXPECT_EQ(Pixel(*icon, 0, 0)[3], 0) << "rounded corner";
  EXPECT_EQ(Pixel(*icon, 5, 32), (std::vector<int>{245, 150, 40, 255}));
  EXPECT_EQ(Pixel(*icon, 30, 32), (std::vector<int>{40, 30, 60, 255}));
  const auto logo = services::SimulatedAdChoicesLogo();
  ASSERT_EQ(logo->width, 24);
  EXPECT_EQ(Pixel(*logo, 23, 0)[3], 0);
  EXPECT_EQ(Pixel(*logo, 9, 8), (std::vector<int>{255, 255, 255, 255})) << "the i's dot";
  EXPECT_EQ(Pixel(*logo, 5, 12), (std::vector<int>{0, 170, 220, 255}));
}

}  // namespace
}  // namespace gc_mediation_test
