#include "mediation/VT_AdMobNative.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "mediation/VTSettings.h"
#include "mediation/VT_AdMob.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

namespace {

VT_AdMob* Adapter() {
  Vantor* facade = Vantor::Instance();
  return facade ? facade->AdMob() : nullptr;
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
  nativeAd = admob->GetNativeAd();
  if (AdHeadline) AdHeadline->text = nativeAd->GetHeadlineText();
  if (AdCalltoAction) AdCalltoAction->text = nativeAd->GetCallToActionText();
  if (AdAdvertiser) AdAdvertiser->text = nativeAd->GetAdvertiserText();
  if (AdObject) AdObject->SetActive(true);
}

void VT_AdMobNative::OnDestroy() {
  if (VT_AdMob* admob = Adapter()) admob->RequestNativeAd();
}

}  // namespace PelkoLabs::Vantor
