#pragma once
// Authored assets by resource path: "PelkoLabs/Tobok/TBKSettings" is the JSON file
// <assets>/Resources/PelkoLabs/Tobok/TBKSettings.json. Templates are registered in code by path.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {

class Resources {
 public:
  // The assets folder: GAMINGCLUB_ASSETS if set, else the one the build was configured with.
  static std::filesystem::path AssetsRoot();
  static void SetAssetsRoot(std::filesystem::path root);  // tests and tools
  // Assets the build makes (the kit's sounds), in the build tree: GAMINGCLUB_GENERATED_ASSETS, or
  // the build's own folder. Looked in after AssetsRoot.
  static std::filesystem::path GeneratedAssetsRoot();

  // Text of the JSON asset at a resource path; nullopt (and a verbose log line) when missing. A file
  // that is not regular, larger than kMaxAssetBytes or nested deeper than kMaxJsonDepth is refused
  // before it is parsed: nullopt, an error naming the file and why, and `refused` set when given.
  static std::optional<std::string> LoadText(const std::string& resourcePath, bool* refused = nullptr);
  // The same checks for a JSON file by its full path: the text, or nullopt with `error` naming the
  // file and the reason and `missing` telling an absent file from a refused one.
  static std::optional<std::string> ReadJsonAsset(const std::filesystem::path& file, std::string& error,
                                                  bool& missing);
  // A file under the assets folder by relative path (fonts, sounds, pictures).
  static std::filesystem::path AssetPath(const std::string& relative);
  static bool IsSafeResourcePath(const std::string& resourcePath);

  // Templates by resource path ("Faders/FaderLandscape"); content registers them at start-up.
  static void RegisterPrefab(const std::string& resourcePath, Prefab prefab);
  // nullptr, with a warning naming the path, when nothing is registered there.
  static const Prefab* LoadPrefab(const std::string& resourcePath);
  static std::vector<std::string> PrefabPaths();
};

}  // namespace engine
