// House ads: preparing every format from a warm cache, and the frame cost of an idle system.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoURLs.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"

namespace {

namespace fs = std::filesystem;
using namespace PelkoLabs::PelkoAds;

constexpr int kProjects = 10;

// The three start-up replies for ten projects of seven creatives each; every GET fails (the
// cache is warm, so none should be made).
struct CannedReply : PendingReply {
  // Filled in before PostForm or Get returns, so the outcome is there from the first look and the
  // benchmark waits on no network.
  HttpOutcome answer;
  const HttpOutcome& outcome() override { return answer; }
};

class CannedServer : public PelkoAdsTransport {
 public:
  // Builds the whole text on each call and picks the reply by the end of the URL; a URL that is
  // neither the base address nor the project list gets the list of creatives. Ten projects of
  // seven creatives make 70 entries.
  ReplyPtr PostForm(const std::string& url, const FormFields&, std::size_t) override {
    auto reply = std::make_shared<CannedReply>();
    HttpOutcome* out = &reply->answer;
    out->result = HttpOutcome::Result::Success;
    std::string ids, list;
    for (int p = 1; p <= kProjects; ++p) {
      ids += (p > 1 ? "," : "") + std::string("{\"Id\":") + std::to_string(p) + "}";
      for (const auto& [type, file] : Creatives()) {
        if (!list.empty()) list += ",";
        // FileLink is the project number and the file name, "3/i2.jpg" for example, the same
        // relative path under which WarmCache writes its file. If the two differ, the cache no
        // longer matches the reply.
        list += "{\"Name\":\"Game\",\"Project\":" + std::to_string(p) + ",\"AdType\":" + std::to_string(type) +
                ",\"FileLink\":\"" + std::to_string(p) + "/" + file + "\",\"DownloadLink\":\"store://x\"}";
      }
    }
    if (url.ends_with(PelkoLabs::Shared::ProductServer::kFetchBaseURLs)) out->text = "https://cdn.bench/";
    else if (url.ends_with(PelkoLabs::Shared::ProductServer::kFetchCrossPromoProjects))
      out->text = "{\"Data\":[" + ids + "]}\n{\"Data\":[{\"Project\":1,\"PromoMessage\":\"m\"}]}";
    else out->text = "{\"Data\":[" + list + "]}";
    return reply;
  }
  // Fails and counts the call, so a benchmark can tell afterwards whether something was looked for
  // outside the cache.
  ReplyPtr Get(const std::string&, std::size_t) override {
    ++gets;
    auto reply = std::make_shared<CannedReply>();
    reply->answer.result = HttpOutcome::Result::ConnectionError;
    reply->answer.error = "bench: no downloads";
    return reply;
  }
  // Pairs of ad type number and file name. Both the server's reply and the files on disk come from
  // this one list, which keeps them in step; a type may appear more than once.
  static std::vector<std::pair<int, std::string>> Creatives() {
    return {{1, "icon.png"}, {2, "i1.png"}, {2, "i2.jpg"}, {2, "i3.png"}, {4, "v1.mp4"}, {4, "v2.mp4"}, {7, "iv.mp4"}};
  }
  int gets = 0;
};

// Points storage at a fresh temporary folder holding a small file for each creative. Declare it
// before the world: locals are destroyed in reverse order, so the world is gone before the folder
// is deleted.
struct WarmCache {
  WarmCache() {
    std::string pattern = (fs::temp_directory_path() / "gc-crosspromo-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string's own buffer, hence the writable
    // data().
    folder = ::mkdtemp(pattern.data());
    engine::Storage::SetPersistentDataPath(folder);
    for (int p = 1; p <= kProjects; ++p)
      for (const auto& [type, file] : CannedServer::Creatives()) {
        fs::create_directories(folder / std::to_string(p));
        std::ofstream(folder / std::to_string(p) / file) << "creative";
      }
  }
  ~WarmCache() {
    engine::Storage::ResetPersistentDataPath();
    fs::remove_all(folder);
  }
  fs::path folder;
};

// With `queue` true the callback says yes for every ad type, and the caller expects formats to
// become ready without asking; with false the caller requests each one itself. The five frames let
// the start-up replies be taken in before the caller checks the result.
PelkoAds* StartConfigured(engine::World& world, const std::shared_ptr<CannedServer>& server, bool queue) {
  PelkoLabs::Shared::SharedUtils::ProjectID = 1;
  auto* ads = engine::GameObject::Create("Vantor")->AddComponent<PelkoAds>();
  ads->Setup({server, [queue](AdTypes) { return queue; }, {}});
  ads->Initialize();
  world.RunFrames(5);
  return ads;
}

void BM_PrepareEveryFormatFromWarmCache(benchmark::State& state) {
  WarmCache cache;
  engine::World world;
  auto server = std::make_shared<CannedServer>();
  PelkoAds* ads = StartConfigured(world, server, false);
  // SkipWithError does not return: the timed loop then runs no iterations, but the code below it
  // still runs.
  if (!ads->isInitialized || ads->adData.size() != kProjects) state.SkipWithError("not configured");
  for (auto _ : state) {
    ads->RequestIconAd();
    ads->RequestBanneAd();
    ads->RequestInterstitialAd();
    ads->RequestInterstitialVideoAd();
    ads->RequestVideoAd();
    ads->RequestNativeAd();
    ads->RequestNativeVideoAd();
  }
  // Checked after the loop, so the checks stay out of the measured time.
  for (AdTypes t : {AdTypes::ICON, AdTypes::BANNER, AdTypes::INTERSTITIAL, AdTypes::INTERSTITIALVIDEO, AdTypes::VIDEO,
                    AdTypes::NATIVE, AdTypes::NATIVEVIDEO})
    if (!ads->IsAdReady(t)) state.SkipWithError("a format was not prepared from the cache");
  if (server->gets != 0) state.SkipWithError("the warm cache downloaded");
  state.counters["projects"] = kProjects;
}
BENCHMARK(BM_PrepareEveryFormatFromWarmCache)->Unit(benchmark::kMicrosecond);

// The baseline for the next benchmark: the difference between the two is what the idle house ads
// add to a frame.
void BM_FrameOfAnEmptyWorld(benchmark::State& state) {
  engine::World world;
  world.Step();
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameOfAnEmptyWorld)->Unit(benchmark::kMicrosecond);

// The same frame with a configured house-ad system whose formats are all prepared.
void BM_FrameWithIdlePelkoAds(benchmark::State& state) {
  WarmCache cache;
  engine::World world;
  auto server = std::make_shared<CannedServer>();
  PelkoAds* ads = StartConfigured(world, server, true);
  if (!ads->IsAdReady(AdTypes::INTERSTITIALVIDEO) || ads->requestIndex != -1) state.SkipWithError("not settled");
  for (auto _ : state) world.Step();
}
BENCHMARK(BM_FrameWithIdlePelkoAds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
