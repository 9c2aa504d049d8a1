/*
 * Finds authored content: JSON text on disk, and prefabs in a table filled from code. LoadText
 * turns a resource path into a file under the assets root and hands it to ReadJsonAsset, whose out
 * parameters it then turns into a log line and the refused flag. The root override and the prefab
 * table are process-wide, so a prefab has to be registered before it is looked up.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/storage/Storage.h"

#ifndef GC_GENERATED_ASSETS_DIR
#define GC_GENERATED_ASSETS_DIR "generated-assets"
#endif
#ifndef GC_ASSETS_DIR
#define GC_ASSETS_DIR "content/assets"
#endif

namespace engine {
namespace {

std::optional<std::filesystem::path>& RootOverride() {
  static std::optional<std::filesystem::path> root;
  return root;
}

// Built on the first call, so a registration made during static initialisation finds it ready.
std::map<std::string, Prefab>& Prefabs() {
  static std::map<std::string, Prefab> prefabs;
  return prefabs;
}

}  // namespace

void Resources::RegisterPrefab(const std::string& resourcePath, Prefab prefab) {
  // An unnamed prefab takes the last part of its path: "Faders/FaderLandscape" gives
  // "FaderLandscape".
  if (prefab.name.empty()) prefab.name = std::filesystem::path(resourcePath).filename().string();
  Prefabs()[resourcePath] = std::move(prefab);
}

const Prefab* Resources::LoadPrefab(const std::string& resourcePath) {
  auto it = Prefabs().find(resourcePath);
  if (it == Prefabs().end()) {
    Debug::LogWarning("Resources: no template at '" + resourcePath + "'");
    return nullptr;
  }
  // Map entries do not move, so the pointer survives later registrations; registering the same
  // path again changes the prefab it points to.
  return &it->second;
}

std::vector<std::string> Resources::PrefabPaths() {
  std::vector<std::string> out;
  for (const auto& [path, p] : Prefabs()) out.push_back(path);
  return out;
}

std::filesystem::path Resources::AssetsRoot() {
  if (RootOverride()) return *RootOverride();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("GAMINGCLUB_ASSETS"); env && *env) return env;
  return GC_ASSETS_DIR;
}

std::filesystem::path Resources::GeneratedAssetsRoot() {
  if (const char* env = std::getenv("GAMINGCLUB_GENERATED_ASSETS"); env && *env) return env;
  return GC_GENERATED_ASSETS_DIR;
}

void Resources::SetAssetsRoot(std::filesystem::path root) { RootOverride() = std::move(root); }

bool Resources::IsSafeResourcePath(const std::string& resourcePath) {
  if (resourcePath.empty() || resourcePath.front() == '/') return false;
  // Whole path components are compared, so "a/../b" is refused while "a..b/c" passes.
  for (const auto& part : std::filesystem::path(resourcePath))
    if (part == "..") return false;
  return true;
}

std::filesystem::path Resources::AssetPath(const std::string& relative) { return AssetsRoot() / relative; }

std::optional<std::string> Resources::ReadJsonAsset(const std::filesystem::path& file, std::string& error,
                                                    bool& missing) {
  Storage::FileText read = Storage::ReadFile(file, kMaxAssetBytes);
  missing = read.fault == Storage::ReadFault::Missing;
  std::string why;
  switch (read.fault) {
    case Storage::ReadFault::None:
      // An empty reason means the nesting is within the limit; any other falls through to the
      // shared message below.
      why = JsonDepthFault(*read.text);
      if (why.empty()) return std::move(read.text);
      break;
    case Storage::ReadFault::TooLarge:
      // Shifting by 20 turns bytes into whole MiB: 8388608 gives 8.
      why = "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MiB";
      break;
    case Storage::ReadFault::NotRegular:
      why = "not a regular file";
      break;
    default:
      // A missing file ends here too; the storage message is used as it stands, without the prefix
      // added below.
      error = read.error;
      return std::nullopt;
  }
  error = "'" + file.string() + "' is " + why;
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath, bool* refused) {
  if (refused) *refused = false;
  if (!IsSafeResourcePath(resourcePath)) {
    Debug::LogWarning("Resources: refusing resource path '" + resourcePath + "'");
    if (refused) *refused = true;
    return std::nullopt;
  }
  const auto file = AssetsRoot() / "Resources" / (resourcePath + ".json");
  std::string error;
  bool missing = false;
  auto text = ReadJsonAsset(file, error, missing);
  if (text) return text;
  // Absence leaves refused false, so a caller can tell it from a file that exists but was
  // rejected.
  if (missing) {
    Debug::LogVerbose("Resources: no asset at '" + resourcePath + "' (" + file.string() + ")");
  } else {
    Debug::LogError("Resources: the asset " + error + "; it is not read");
    if (refused) *refused = true;
  }
  return std::nullopt;
}

}  // namespace engine
