/*
 * Starts the house ads as a chain of coroutines: creative base, project list, creative list. Each
 * posts a form, waits for the reply, and then starts the next step or ends the start-up with an
 * event. A refused or malformed base address does not break the chain, but a connection error
 * does. The last step fills the rotation lists, announces the outcome and queues the first request
 * of each enabled format.
 */
#include "crosspromo/PelkoAds.h"

#include "crosspromo/EngineHttpTransport.h"
#include "crosspromo/PelkoAdsProtocol.h"
#include "crosspromo/PelkoURLs.h"
#include "engine/core/SceneManager.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::PelkoAds {

using Shared::SharedUtils;

void PelkoAds::OnDestroy() {
  // The events and the scene notification outlive this component.
  OnAdRequestInitCompleted->Remove(this, &PelkoAds::RequestAdsInit);
  OnVideoAdReady->Remove(this, &PelkoAds::ShowVideoAd);
  OnNativeIconLoaded->Remove(this, &PelkoAds::OnNativeIconDownloaded);
  engine::SceneManager::activeSceneChanged().Remove(this, &PelkoAds::OnSceneChanged);
}

void PelkoAds::Setup(PelkoAdsSetup setup) { setup_ = std::move(setup); }

void PelkoAds::Initialize() {
  // Set before any request goes out, so a second call during the start-up, or after a failed one,
  // does nothing.
  if (startInitialized) return;
  startInitialized = true;
  if (isInitialized) return;
  CacheAdPrefabs();
  PelkoURLs::ResetAdBase();
  // Post() uses the transport without a null check, so the default must be in place before the
  // first coroutine starts.
  if (!setup_.transport) setup_.transport = std::make_shared<EngineHttpTransport>();
  startUp_ = StartUp::Running;
  StartCoroutine(FetchBaseURLS());
  engine::SceneManager::activeSceneChanged().Add(this, &PelkoAds::OnSceneChanged);
}

void PelkoAds::OnSceneChanged(engine::Scene, engine::Scene next) {
  // The main menu asks for its video itself: one still waiting may come up there.
  if (next.name == "MainMenu") return;
  OnVideoAdReady->Remove(this, &PelkoAds::ShowVideoAd);
  OnNativeIconLoaded->Remove(this, &PelkoAds::OnNativeIconDownloaded);
}

bool PelkoAds::IsAdReady(AdTypes adType) const {
  // FormatOf() hands out mutable references and so is not const; the cast is only used to read the
  // flag. A type with no format counts as not ready.
  const std::optional<Format> f = const_cast<PelkoAds*>(this)->FormatOf(adType);
  return f && f->ready;
}

void PelkoAds::EndStartUp(StartUp state) {
  // Stored before the event fires, so a listener that asks startUpState() gets the final state.
  // Empty goes out as a failure too.
  startUp_ = state;
  if (state == StartUp::Configured) OnAdsInitialized->Invoke();
  else OnAdsInitializeFailed->Invoke();
}

ReplyPtr PelkoAds::Post(const char* path, const FormFields& form) {
  return setup_.transport->PostForm(Shared::ProductServer::URL(path), form, kMaxTextBytes);
}

engine::Task PelkoAds::FetchBaseURLS() {
  const ReplyPtr reply = Post(Shared::ProductServer::kFetchBaseURLs, BaseUrlForm(SharedUtils::Signature));
  // A named awaiter: GCC 12 destroys a temporary one in a co_await twice.
  engine::WaitUntil arrived{[reply] { return reply->done(); }};
  co_await arrived;
  // Refers into the reply, which the coroutine's own shared pointer keeps alive.
  const HttpOutcome& r = reply->outcome();
  if (r.result == HttpOutcome::Result::ConnectionError) {
    SharedUtils::ShowError_VT("Failed to fetch URL: " + r.error);
    EndStartUp(StartUp::Failed);
    co_return;
  }
  // Only a plain address may become the base of every download; anything else (an error page, a
  // refusal) leaves the initial base under the product server.
  std::string rejected;
  if (r.failed()) rejected = r.error;  // an HTTP error status, or a reply over its cap
  else if (SharedUtils::HasError_VT(r.text)) rejected = "the server refused";
  else if (const std::optional<std::string> base = CreativeBaseFromReply(r.text)) PelkoURLs::AD_BASE = *base;
  else rejected = "the reply is not an http(s) address";
  if (!rejected.empty()) SharedUtils::ShowError_VT("Failed to fetch the creative base (" + rejected + "); using the product server's.");
  StartCoroutine(FetchProjectsMeta());
}

engine::Task PelkoAds::FetchProjectsMeta() {
  // Without a project id there is nothing to ask the server for, so no request is sent.
  if (SharedUtils::ProjectID == -1) {
    SharedUtils::ShowError_VT("Project Id Not Created. Sync Project First");
    EndStartUp(StartUp::Failed);
    co_return;
  }
  const ReplyPtr reply =
      Post(Shared::ProductServer::kFetchCrossPromoProjects, ProjectListForm(SharedUtils::ProjectID, SharedUtils::Signature,
                                                      SharedUtils::Platform, SharedUtils::Brand, SharedUtils::Category));
  // A named awaiter: GCC 12 destroys a temporary one in a co_await twice.
  engine::WaitUntil arrived{[reply] { return reply->done(); }};
  co_await arrived;
  const HttpOutcome& r = reply->outcome();
  if (r.failed()) {
    SharedUtils::ShowError_VT(r.error);
    EndStartUp(StartUp::Failed);
    co_return;
  }
  ProjectListReply list = ReadProjectList(r.text);
  switch (list.status) {
    case ProjectListReply::Status::Read:
      // Copied here because the next line moves the list away.
      projects = list.projects;
      StartCoroutine(ConfigureBaseAds(std::move(list.projects), std::move(list.promoTexts)));
      co_return;
    case ProjectListReply::Status::NoMessageLine:
      SharedUtils::ShowError_VT("The project list has no promo message line.");
      break;
    case ProjectListReply::Status::ErrorReport:
    case ProjectListReply::Status::NoPromoMessage:
      break;
  }
  EndStartUp(StartUp::Failed);
}

// Takes its lists by value: the caller finishes right after starting this coroutine, while the
// lists are still needed once the reply has arrived.
engine::Task PelkoAds::ConfigureBaseAds(std::vector<int> projectList, std::vector<PromoText> promoTxt) {
  const ReplyPtr reply = Post(
      Shared::ProductServer::kFetchCrossPromoAdUrls, CreativeListForm(projectList, SharedUtils::Signature, SharedUtils::Platform));
  // A named awaiter: GCC 12 destroys a temporary one in a co_await twice.
  engine::WaitUntil arrived{[reply] { return reply->done(); }};
  co_await arrived;
  const HttpOutcome& r = reply->outcome();
  if (r.failed() || SharedUtils::HasError_VT(r.text)) {
    // A transfer that succeeded can still carry an error report as its text; in that case the text
    // itself is shown.
    SharedUtils::ShowError_VT(r.failed() ? r.error : r.text);
    EndStartUp(StartUp::Failed);
    co_return;
  }
  AdCatalog catalog = BuildAdCatalog(projectList, promoTxt, ReadCreativeList(r.text));
  adData = std::move(catalog.adData);
  IconAds = std::move(catalog.IconAds);
  BannerAds = std::move(catalog.BannerAds);
  InterstitialAds = std::move(catalog.InterstitialAds);
  InterstitialVideoAds = std::move(catalog.InterstitialVideoAds);
  VideoAds = std::move(catalog.VideoAds);
  NativeAds = std::move(catalog.NativeAds);
  // Set even when the catalogue turns out empty, which is only checked further down.
  isInitialized = true;
  ShuffleAdCounters();
  // Needs the new project list, and also runs when the server promotes nothing.
  CleanExtraAds();
  if (adData.empty()) {
    SharedUtils::ShowWarning_VT("No Ids Fetched. Please check the server");
    EndStartUp(StartUp::Empty);
    co_return;
  }
  // Listeners run here, before this method has queued a single ad request.
  EndStartUp(StartUp::Configured);

  // Without a formatEnabled function every format counts as switched off.
  const auto enabled = [this](AdTypes t) { return setup_.formatEnabled && setup_.formatEnabled(t); };
  const std::pair<AdTypes, void (PelkoAds::*)()> queue[] = {
      {AdTypes::ICON, &PelkoAds::RequestIconAd},
      {AdTypes::BANNER, &PelkoAds::RequestBanneAd},
      {AdTypes::INTERSTITIAL, &PelkoAds::RequestInterstitialAd},
      {AdTypes::INTERSTITIALVIDEO, &PelkoAds::RequestInterstitialVideoAd},
      {AdTypes::VIDEO, &PelkoAds::RequestVideoAd},
      {AdTypes::NATIVE, &PelkoAds::RequestNativeAd},
      {AdTypes::NATIVEVIDEO, &PelkoAds::RequestNativeVideoAd},
  };
  // Keeps the table's order: with only BANNER and VIDEO enabled, the banner request is queued
  // first, then the video request.
  for (const auto& [format, request] : queue)
    if (enabled(format)) RequestQueues.push_back(request);
  // Takes the first step of the queue, and is called even if no format was enabled.
  RequestAdsInit();
}

}  // namespace PelkoLabs::PelkoAds
