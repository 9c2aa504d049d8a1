#pragma once
// What the show operations of every format share: decoding a cached picture, making a view from
// its template, removing every view of a format.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "crosspromo/PelkoAdsTransport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/rendering/ImageFile.h"

namespace PelkoLabs::PelkoAds::ShowSupport {

// A picture that does not decode leaves its widget empty; the show goes on.
inline std::shared_ptr<engine::Texture> Decode(const std::filesystem::path& file) {
  return engine::LoadImageFile(file, file.filename().string(), {kMaxImageBytes, 4096});
}

template <class View>
View* Spawn(const engine::Prefab* prefab) {
  if (!prefab || !*prefab) return nullptr;
  engine::GameObject* root = engine::Instantiate(*prefab);
  if (!root) return nullptr;
  if (auto* view = root->GetComponent<View>()) return view;
  engine::Destroy(root);  // a template without its view cannot be filled
  return nullptr;
}

template <class View>
void DestroyAll() {
  for (View* view : engine::FindObjectsOfType<View>(true)) engine::Destroy(&view->gameObject());
}

inline const std::string* LinkAt(const std::vector<std::string>& links, int index) {
  if (index < 0 || index >= static_cast<int>(links.size())) return nullptr;
  return &links[static_cast<std::size_t>(index)];
}

}  // namespace PelkoLabs::PelkoAds::ShowSupport
