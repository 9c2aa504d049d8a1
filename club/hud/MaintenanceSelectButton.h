#pragma once
// One maintenance option on the maintenance panel: its price and the look it gives the building.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Text;
class Texture;
}  // namespace engine

class MaintenanceSelectButton : public engine::Component {
 public:
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::RawImage> image;
  int myIndex = 0;

  void Init(int index, int price, std::shared_ptr<engine::Texture> texture);
  void OnClicked();
};
