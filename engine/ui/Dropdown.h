#pragma once
// A choice among options. A press opens a list of the options below it (drawn above all other
// UI, with an invisible blocker behind that closes it); choosing an item sets the value.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/rendering/Texture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Image;
class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  Ref<Text> captionText;
  Ref<Image> captionImage;
  UIEvent<int> onValueChanged;
  // Look of the open list, in canvas units.
  float itemHeight = 30.0f;
  int itemFontSize = 14;
  Color listColor = Color::white();
  Color selectedItemColor{0.8f, 0.9f, 1.0f, 1.0f};

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();

  int value() const { return value_; }
  // Clamped to the options; reports a change.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }
  // The open list (its items are named "Item <index>: <text>"), or nullptr.
  GameObject* listObject() const { return list_.get(); }

  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;

 private:
  void Set(int index, bool notify);

  std::vector<OptionData> options_;
  int value_ = 0;
  bool expanded_ = false;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
