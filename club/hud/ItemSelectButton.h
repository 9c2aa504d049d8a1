#pragma once
// One catalogue item on the selection panel: its name, price and icon. A click chooses the item.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class ItemSelectButton : public engine::Component {
 public:
  engine::Ref<engine::Text> machineNameText;
  engine::Ref<engine::Text> machinePriceText;
  engine::Ref<engine::Image> image;
  int categoryIndex = 0;
  int index = 0;

  void Init(int categoryIndex, int index, const std::string& name, int price, bool selected);
  void SetImageSprite(std::shared_ptr<engine::Sprite> sprite);
  // Click handler: records this button as selected and asks placement for the item.
  void OnSelected();
  // Marks this button as the selected one without choosing its item.
  void OnSelected(bool init);
  void Unselect();
};
