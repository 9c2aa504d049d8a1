#pragma once
// One store's project record in the kit settings.
#include <string>
#include <utility>

#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Tobok::Settings {

struct ProjectInfo {
  std::string ProjectName;
  Shared::Brands Brand{};
  Shared::ProjectCategory Category{};
  std::string BundleIdentifier;
  std::string Version;
  int BuildCode = 0;

  ProjectInfo() = default;
  // Version stays empty and BuildCode 0: a copied record must get its own release numbers.
  ProjectInfo(std::string projectName, Shared::Brands brand, Shared::ProjectCategory category,
              std::string bundleIdentifier)
      : ProjectName(std::move(projectName)),
        Brand(brand),
        Category(category),
        BundleIdentifier(std::move(bundleIdentifier)) {}

  template <class V>
  void Fields(V& v) {
    v("ProjectName", ProjectName);
    v("Brand", Brand);
    v("Category", Category);
    v("BundleIdentifier", BundleIdentifier);
    v("Version", Version);
    v("BuildCode", BuildCode);
  }

  bool operator==(const ProjectInfo&) const = default;
};

}  // namespace PelkoLabs::Tobok::Settings
