/*
 * Runs a repeating countdown to a forced interstitial while the gameplay scene is loaded. Start
 * leads through Init and FetchAdConfig to ReadAdConfig, which only stores the interval; the count
 * begins with the next load of the gameplay scene. Each IntervalAd coroutine is one round: after a
 * shown ad the close event starts the next, while a round that could not show one restarts the
 * count itself, unless advertisements are off. _IntervalAd holds the current round, so a restart
 * must go through RescheduleIntervalAd.
 */
#include "kit/TBK_IntervalAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequest.h"
#include "kit/GameManager.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using Generic::GameState;
using Settings::TBKSettings;
using Shared::SharedUtils;
using VT = Vantor::Vantor;

namespace {
void SetShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
}  // namespace

void TBK_IntervalAd::Start() {
  adConfigURL = Shared::ProductServer::URL(Shared::ProductServer::kIntervalAdConfig);
  StartCoroutine(Init());
  engine::SceneManager::sceneLoaded().Add(this, &TBK_IntervalAd::OnSceneLoaded);
  hooked_ = true;
}

void TBK_IntervalAd::OnDestroy() {
  // A destroyed object must not be reached by the next scene load.
  if (hooked_) engine::SceneManager::sceneLoaded().Remove(this, &TBK_IntervalAd::OnSceneLoaded);
  // Needed whenever a round has subscribed and its ad has not closed yet.
  VT::OnInterstitialAdClosed->Remove(this, &TBK_IntervalAd::OnInterstitialClose);
}

engine::Task TBK_IntervalAd::Init() {
  engine::DontDestroyOnLoad(&gameObject());
  co_await engine::WaitForSeconds{kStartDelay};
  HidePanel();
  if (!TBKSettings::IsAdvertisementsEnabled()) {
    SharedUtils::ShowMessage_TBK("Unable to show Interval Ad because advertisements are disabled!");
    co_return;
  }
  StartCoroutine(FetchAdConfig());
}

engine::Task TBK_IntervalAd::FetchAdConfig() {
  using engine::net::WebResult;
  // -1 marks a project without an id; neither it nor an empty signature is worth a request.
  if (TBKSettings::GetProjectID() == -1) {
    SharedUtils::ShowError_TBK("Project Id hasn't been assigned. Please sync this project !");
    co_return;
  }
  if (TBKSettings::GetSignature().empty()) {
    SharedUtils::ShowError_TBK("No signature present is TBK Settings !");
    co_return;
  }
  engine::net::WebForm form;
  form.AddField("ProjectId", std::to_string(TBKSettings::GetProjectID()));
  form.AddField("Signature", TBKSettings::GetSignature());
  form.AddField("Platform", Shared::ToString(TBKSettings::GetPlatform()));
  auto request = engine::net::WebRequest::Post(adConfigURL, form, Shared::ProductServer::RequestOptions());
  co_await request.Send();
  if (request.result() != WebResult::Success) SharedUtils::ShowError_TBK(request.error());
  else ReadAdConfig(request.text());
  request.Dispose();
}

void TBK_IntervalAd::ReadAdConfig(const std::string& reply) {
  if (SharedUtils::HasError_TBK(reply, false)) {
    SharedUtils::ShowError_TBK("No Interval Ad config present on server for Project ID: " +
                               std::to_string(TBKSettings::GetProjectID()) +
                               " - Platform: " + Shared::ToString(TBKSettings::GetPlatform()));
    Invoke([this] { engine::Destroy(&gameObject()); }, kDestroyDelay);
    return;
  }
  // Parsed into a local, so a reply rejected below leaves Config and Initialized untouched.
  ConfigData read;
  if (!engine::FromJsonOverwrite(reply, read)) {
    SharedUtils::ShowError_TBK("The Interval Ad config from the server could not be read; interval ads stay off.");
    return;
  }
  // A zero interval would show forced ads back to back: it is no configuration at all.
  if (read.Interval <= 0) {
    SharedUtils::ShowError_TBK("The Interval Ad config on the server has no interval above 0; interval ads stay off.");
    return;
  }
  Config = read;
  Initialized = true;
  adInterval = static_cast<float>(Config.Interval);
}

void TBK_IntervalAd::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode) {
  // Scenes loaded before the configuration arrives start no count, because adInterval is still 0
  // then.
  if (!Initialized) return;
  if (scene.name == "GamePlay") {
    RescheduleIntervalAd();
  } else {
    StopInterval();
    SharedUtils::ShowMessage_TBK("Stopping Interval Ad Behaviour !");
  }
}

void TBK_IntervalAd::StopInterval() {
  if (_IntervalAd) StopCoroutine(_IntervalAd);
  _IntervalAd = {};
  intervalStarted = false;
}

// With advertisements disabled this only stops the running count.
void TBK_IntervalAd::RescheduleIntervalAd() {
  // One interval at a time: a new one replaces the one counting.
  StopInterval();
  if (TBKSettings::IsAdvertisementsEnabled() && Initialized) _IntervalAd = StartCoroutine(IntervalAd());
}

engine::Task TBK_IntervalAd::IntervalAd() {
  intervalStarted = true;
  SharedUtils::ShowMessage_TBK("Starting Interval Ad Behaviour !");
  // Real time keeps running when game time is stopped, so the count can end during a pause. The
  // state is therefore checked once, after the wait, and a paused or ended level costs a whole
  // further interval.
  co_await engine::WaitForSecondsRealtime{adInterval};

  const GameState state = GameManager::Instance().CurrentGameState;
  if (state == GameState::GamePaused || state == GameState::GameWin || state == GameState::GameLoose) {
    SharedUtils::ShowMessage_TBK("Unable to show Interval Ad because game was either paused aur level was ended!");
    RescheduleIntervalAd();
    co_return;
  }
  if (!TBKSettings::IsAdvertisementsEnabled()) {
    SharedUtils::ShowMessage_TBK("Unable to show Interval Ad because advertisements are disabled!");
    // No restart here: the count stays off until a later gameplay scene load finds advertisements
    // enabled.
    intervalStarted = false;
    co_return;
  }
  VT* vantor = VT::Instance();
  if (!vantor || !vantor->IsInterstitialAvailable()) {
    SharedUtils::ShowMessage_TBK("Unable to show Interval Ad due to unavailability !");
    RescheduleIntervalAd();
    co_return;
  }

  SharedUtils::ShowMessage_TBK("Showing Interval Ad !");
  SetShown(CloseButton, false);
  // Never twice on the event: one close must start one interval.
  auto& closed = VT::OnInterstitialAdClosed.get();
  closed.Remove(this, &TBK_IntervalAd::OnInterstitialClose);
  // Subscribed before the ad is requested, so that its close cannot be missed.
  closed.Add(this, &TBK_IntervalAd::OnInterstitialClose);
  SetShown(LoadingPanel, true);
  co_await engine::WaitForSecondsRealtime{kPanelLead};

  // Looked up again because the instance may have changed or gone during the panel's lead time.
  vantor = VT::Instance();
  const bool shown = vantor && vantor->ShowInterstitial(true);
  OnIntervalAdShown->Invoke();
  if (!shown) {
    // No close event will come for an ad that never showed: the panel goes and the count restarts.
    VT::OnInterstitialAdClosed->Remove(this, &TBK_IntervalAd::OnInterstitialClose);
    HidePanel();
    SharedUtils::ShowMessage_TBK("Unable to show Interval Ad due to unavailability !");
    RescheduleIntervalAd();
    co_return;
  }
  // Takes effect from the next round, as this one has already waited. With Interval 60,
  // ImpressionThreshold 3 and IntervalAfterThreshold 30, a count of 3 makes the following wait 30
  // seconds.
  if (vantor->ImpressionCount >= Config.ImpressionThreshold) adInterval = static_cast<float>(Config.IntervalAfterThreshold);
  // If the ad closes within this delay, OnInterstitialClose stops this coroutine through
  // RescheduleIntervalAd, so the button does not appear after the panel has gone.
  co_await engine::WaitForSecondsRealtime{kCloseDelay};
  SetShown(CloseButton, true);
}

void TBK_IntervalAd::OnInterstitialClose() {
  VT::OnInterstitialAdClosed->Remove(this, &TBK_IntervalAd::OnInterstitialClose);
  HidePanel();
  RescheduleIntervalAd();
}

// Hides the panel without restarting the count; that still depends on the close event.
void TBK_IntervalAd::CloseAdPanel() { HidePanel(); }

void TBK_IntervalAd::HidePanel() {
  SetShown(LoadingPanel, false);
  SetShown(CloseButton, false);
}

}  // namespace PelkoLabs::Tobok::Controllers
