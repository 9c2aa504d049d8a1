#pragma once
// A category tab of the selection panel; the highlighted one is drawn larger.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CategorySelectButton : public engine::Component {
 public:
  int index = 0;
  engine::Ref<engine::Text> nameText;
  float selectedScale = 1.1f;

  void Init(int index, const std::string& name, bool selected);
  // Click handler: highlights this category and shows its items.
  void OnSelected();
  void Unselect();
};
