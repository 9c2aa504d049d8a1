#pragma once
// The item selection panel, built once from the placement catalogue: one button per category and one
// per item; the items of the highlighted category are the ones shown.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Sprite;
}

class CategorySelectButton;
class ItemSelectButton;

class ItemSelectionUI : public engine::Component {
 public:
  int oldCategoryIndex = -1;
  engine::Ref<engine::Transform> categoryContentTransform;
  engine::Prefab categoryButtonPrefab;
  engine::Ref<CategorySelectButton> selectedCategoryButton;
  engine::Ref<engine::Transform> itemContentTransform;
  engine::Prefab itemSelectButtonPrefab;
  engine::Ref<ItemSelectButton> selectedItemButton;
  std::vector<std::vector<engine::Ref<ItemSelectButton>>> itemSelectButtonsLists;

  static ItemSelectionUI* Instance();

  void Start() override;

  void InitCategories();
  void InstantiateCategoryButton(int index, const std::string& name);
  void InstantiateItemSelectButton(int categoryIndex, int index, const std::string& name, int price,
                                   std::shared_ptr<engine::Sprite> sprite, bool available = true);
  void EnableSelectedCategoryButtons(int categoryIndex);
};
