#pragma once
// The placement catalogue from the club configuration: a template per item (registered by resource
// path), one preview per item in the scene, and ObjectPlacement's two parallel lists.
#include <string>

#include "content/club/ClubConfig.h"

class ObjectPlacement;

namespace engine {
class Prefab;
}

namespace content::ClubCatalogue {

// "Club/Placeables/<category>/<item>".
std::string TemplatePath(const CategoryConfig& category, const ItemConfig& item);
std::string PreviewPath(const CategoryConfig& category, const ItemConfig& item);

void RegisterTemplates(const ClubConfig& config);

// Fills the catalogue of `placement` and creates the (inactive) previews under it.
void Populate(ObjectPlacement& placement, const ClubConfig& config);

}  // namespace content::ClubCatalogue
