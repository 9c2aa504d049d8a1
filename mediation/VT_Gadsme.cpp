/*
 * Sets up the in-game ad service and keeps it and the scene's tap handler on the same camera.
 * UpdateCamera may come first: until Initialize has run, it does the whole set-up instead of a
 * mere camera change. The audio loop is a coroutine that runs until a change to a scene other than
 * GamePlay ends it.
 */
#include "mediation/VT_Gadsme.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/rendering/Camera.h"
#include "mediation/VT_GadsmeInteraction.h"
#include "mediation/Vantor.h"
#include "services/ingameads/InGameAdServices.h"

namespace PelkoLabs::Vantor {

namespace {
services::InGameAdService& Service() { return services::InGameAdServices::Service(); }
}  // namespace

void VT_Gadsme::Initialize(engine::Camera* camera) {
  _gadsmeInteraction = engine::FindObjectOfType<VT_GadsmeInteraction>();
  Service().SetCOPPA(false);
  const Vantor* facade = Vantor::Instance();
  // False without a facade. The consent setting, like the COPPA flag and the camera, is handed
  // over before Init.
  Service().SetAllowConsentDialog(facade && facade->ConsentGiven);
  if (camera) {
    Service().SetMainCamera(camera);
    if (_gadsmeInteraction) _gadsmeInteraction->UpdateCamera(camera);
  }
  Service().Init();
  isInitialized = true;
}

void VT_Gadsme::UpdateCamera(engine::Camera* camera) {
  if (isInitialized) {
    // The handler of the scene now loaded: the one found before may have gone with its scene.
    _gadsmeInteraction = engine::FindObjectOfType<VT_GadsmeInteraction>();
    Service().SetMainCamera(camera);
    if (_gadsmeInteraction) _gadsmeInteraction->UpdateCamera(camera);
  } else {
    Initialize(camera);
  }
  _gadsmeInteraction = engine::FindObjectOfType<VT_GadsmeInteraction>();
}

void VT_Gadsme::ShowAudioAdSingle() { Service().StartAudioAd(); }

void VT_Gadsme::ShowAudioContinuous() { StartCoroutine(AudioAds()); }

engine::Task VT_Gadsme::AudioAds() {
  continuousAudio = true;
  while (continuousAudio) {
    Service().StartAudioAd();
    // The first ad starts at once, so with a delay of 45 the starts fall at about 0, 45 and 90
    // seconds. The flag is read only after each wait; OnSceneChanged also stops the coroutine so
    // that the loop ends without waiting.
    co_await engine::WaitForSeconds{adDelay};
  }
}

void VT_Gadsme::OnSceneChanged(engine::Scene, engine::Scene next) {
  if (next.name == "GamePlay") return;
  continuousAudio = false;
  StopAllCoroutines();
}

void VT_Gadsme::OnDestroy() { engine::SceneManager::activeSceneChanged().Remove(this, &VT_Gadsme::OnSceneChanged); }

}  // namespace PelkoLabs::Vantor
