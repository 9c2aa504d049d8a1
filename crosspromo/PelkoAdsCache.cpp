// The creative cache: one folder per promoted project in the data folder, each file reused for a
// week by its creation time, downloaded whole or not at all.
#include <algorithm>

#include "crosspromo/FileLink.h"
#include "crosspromo/PelkoAds.h"
#include "crosspromo/PelkoURLs.h"
#include "engine/core/Resources.h"
#include "engine/storage/Storage.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::PelkoAds {

using engine::Storage;
using Shared::SharedUtils;
namespace fs = std::filesystem;

bool PelkoAds::FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::optional<double> PelkoAds::FileAgeHours(const fs::path& path) const {
  if (!FileExists(path)) return std::nullopt;
  const auto created = Storage::CreationTime(path);
  if (!created) return std::nullopt;
  const auto now = setup_.now ? setup_.now() : std::chrono::system_clock::now();
  return std::chrono::duration<double, std::ratio<3600>>(now - *created).count();
}

void PelkoAds::CheckCreative(const std::string& fileLink, int project, std::size_t maxBytes,
                             const CreativeTicket& ticket) {
  const std::optional<fs::path> path = CachePathOf(Storage::PersistentDataPath(), fileLink, project);
  if (!path) {
    SharedUtils::ShowWarning_VT("Ads file link refused: \"" + fileLink + "\"");
    return;
  }
  const std::optional<double> age = FileAgeHours(*path);
  if (age && IsFileFresh(*age)) {
    AdRequestCompleted(ticket);
    return;
  }
  StartCoroutine(AdDownloadHandler(PelkoURLs::AD_BASE.get() + fileLink, path->string(), ticket, false, maxBytes));
}

engine::Task PelkoAds::AdDownloadHandler(std::string downloadURL, std::string saveURL, CreativeTicket ticket,
                                         bool subscribe, std::size_t maxBytes) {
  // The folder of the file's own link (its project's), whatever the rotation points at meanwhile.
  Storage::CreateDirectories(fs::path(saveURL).parent_path());
  const ReplyPtr reply = setup_.transport->Get(downloadURL, maxBytes);
  // A named awaiter: GCC 12 destroys a temporary one in a co_await twice.
  engine::WaitUntil arrived{[reply] { return reply->done(); }};
  co_await arrived;
  const HttpOutcome& r = reply->outcome();
  std::string error = r.failed() ? r.error : std::string();
  if (error.empty() && r.text.size() > maxBytes) error = "the file is larger than allowed";
  // Written whole or not at all: a cut-off file would pass as fresh for a week.
  if (error.empty()) Storage::WriteAllTextAtomic(saveURL, r.text, error);
  if (!error.empty()) {
    SharedUtils::ShowWarning_VT("Ads download Failed." + error);
    co_return;
  }
  co_await engine::WaitForEndOfFrame{};
  if (subscribe) OnNativeIconLoaded->Invoke();
  AdRequestCompleted(ticket);
  SharedUtils::ShowWarning_VT("Ads download Complete.");
}

void PelkoAds::CleanExtraAds() {
  for (const fs::path& entry : Storage::ListDirectory(Storage::PersistentDataPath())) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(entry, ec))) continue;  // real folders only, never a link's target
    const std::optional<int> number = ProjectOfFolderName(entry.filename().string());
    if (number && std::find(projects.begin(), projects.end(), *number) == projects.end())
      Storage::DeleteRecursive(entry);
  }
}

void PelkoAds::CacheAdPrefabs() {
  const std::string folder = "PelkoLabs/Vantor/PelkoAds/Prefabs/" + Shared::ToString(SharedUtils::GameOrientation);
  IconAdPrefab = engine::Resources::LoadPrefab(folder + "/IconAd");
  BannerAdPrefab = engine::Resources::LoadPrefab(folder + "/BannerAd");
  InterstitialAdPrefab = engine::Resources::LoadPrefab(folder + "/InterstitialAd");
  InterstitialVideoAdPrefab = engine::Resources::LoadPrefab(folder + "/InterstitialVideoAd");
  NativeAdPrefab = engine::Resources::LoadPrefab(folder + "/NativeAd");
  NativeVideoAdPrefab = engine::Resources::LoadPrefab(folder + "/NativeVideoAd");
  VideoAdPrefab = engine::Resources::LoadPrefab(folder + "/VideoAd");
}

}  // namespace PelkoLabs::PelkoAds
