/*
 * Fills the scene object in one pass at Start, so an ad that loads later is not picked up by this
 * object. Awake hides the object, Start takes the ad from the adapter, fills the parts, registers
 * them as the ad's views and only then shows the object. Each part is optional: an unset one is
 * skipped both when filling and when registering.
 */
#include "mediation/VT_AdMobNative.h"

#include "engine/core/GameObject.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Text.h"
#include "mediation/VTSettings.h"
#include "mediation/VT_AdMob.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

namespace {

// Null when there is no facade, so both callers test the result before using it.
VT_AdMob* Adapter() {
  Vantor* facade = Vantor::Instance();
  return facade ? facade->AdMob() : nullptr;
}

// On a copy of the renderer's material, so the shared asset keeps its own picture. An ad without
// the picture leaves the renderer as it was authored.
void ShowTexture(engine::MeshRenderer* renderer, std::shared_ptr<engine::Texture> texture) {
  if (!renderer || !texture) return;
  const std::shared_ptr<engine::Material> authored = renderer->material();
  std::shared_ptr<engine::Material> own = authored ? authored->Clone() : engine::Material::Create("Native ad part");
  own->mainTexture = std::move(texture);
  // Only the first material slot changes: a renderer with three materials keeps its second and
  // third, and one with none gains a single slot.
  if (renderer->materials.empty()) renderer->materials.push_back(own);
  else renderer->materials.front() = own;
}

void Register(services::NativeAd& ad, services::NativeAdView view, engine::Component* part) {
  if (part) ad.RegisterView(view, &part->gameObject());
}

}  // namespace

void VT_AdMobNative::Awake() {
  if (AdObject) AdObject->SetActive(false);
}

void VT_AdMobNative::Start() {
  if (!VTSettings::IsAdvertisementsEnabled()) {
    if (AdObject) AdObject->SetActive(false);
    return;
  }
  VT_AdMob* admob = Adapter();
  if (!admob || !admob->IsNativeAdAvailable()) return;
  // The shared pointer keeps this ad alive for as long as the component holds it, even if the
  // adapter moves on to another.
  nativeAd = admob->GetNativeAd();
  if (!nativeAd) return;
  ShowTexture(AdIcon.get(), nativeAd->GetIconTexture());
  ShowTexture(AdChoices.get(), nativeAd->GetAdChoicesLogoTexture());
  if (AdHeadline) AdHeadline->text = nativeAd->GetHeadlineText();
  if (AdCalltoAction) AdCalltoAction->text = nativeAd->GetCallToActionText();
  if (AdAdvertiser) AdAdvertiser->text = nativeAd->GetAdvertiserText();
  using services::NativeAdView;
  Register(*nativeAd, NativeAdView::Icon, AdIcon.get());
  Register(*nativeAd, NativeAdView::AdChoicesLogo, AdChoices.get());
  Register(*nativeAd, NativeAdView::Headline, AdHeadline.get());
  Register(*nativeAd, NativeAdView::CallToAction, AdCalltoAction.get());
  Register(*nativeAd, NativeAdView::Advertiser, AdAdvertiser.get());
  if (AdObject) AdObject->SetActive(true);
}

void VT_AdMobNative::OnDestroy() {
  if (VT_AdMob* admob = Adapter()) admob->RequestNativeAd();
}

}  // namespace PelkoLabs::Vantor
