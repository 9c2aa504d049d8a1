/*
 * Holds options and a chosen index, mirrors the choice into a caption, and builds the open list
 * anew at each opening. Set clamps the index, stores it, refreshes the caption and then notifies.
 * Show creates a screen-wide blocker and the list, each on its own sorting canvas, and their
 * buttons call back into the dropdown. Hide destroys both.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Above every authored canvas, as the usual engine places its drop-down lists.
constexpr int kListSortingOrder = 30000;
}  // namespace

// Re-clamps the current value without notifying: value 4 with three new options becomes 2.
void Dropdown::SetOptions(std::vector<OptionData> options) {
  options_ = std::move(options);
  Set(value_, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

// The value and caption are updated before listeners run, so a listener reading value() gets the
// new choice. With three options, 7 becomes 2 and -1 becomes 0; with none, the value is 0.
void Dropdown::Set(int index, bool notify) {
  const int next = options_.empty() ? 0 : Mathf::Clamp(index, 0, static_cast<int>(options_.size()) - 1);
  const bool changed = next != value_;
  value_ = next;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::RefreshShownValue() {
  const OptionData* current =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<std::size_t>(value_)] : nullptr;
  if (Text* caption = captionText.get()) caption->text = current ? current->text : std::string{};
  if (Image* img = captionImage.get()) {
    img->sprite = current ? current->image : nullptr;
    img->SetEnabled(img->sprite != nullptr);
  }
}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable()) return;
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  auto* self = dynamic_cast<RectTransform*>(&transform());
  if (!canvas || !self) return;
  Canvas* root = canvas->rootCanvas();
  // The button listeners capture this Ref and test it, so a click that outlives the dropdown does
  // nothing.
  Ref<Dropdown> me = this;

  GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->rectTransform());
  static_cast<RectTransform&>(blocker->transform()).Stretch();
  auto* blockerCanvas = blocker->AddComponent<Canvas>();
  blockerCanvas->overrideSorting = true;
  // One below the list (29999 against 30000), so items get clicks first and the blocker catches
  // those outside.
  blockerCanvas->sortingOrder = kListSortingOrder - 1;
  blocker->AddComponent<Image>()->color = Color::clear();
  blocker->AddComponent<Button>()->onClick.AddListener([me] {
    if (me) me->Hide();
  });
  blocker_ = blocker;

  GameObject* list = GameObject::CreateWith<RectTransform>("Dropdown List", self);
  auto& listRect = static_cast<RectTransform&>(list->transform());
  const float height = itemHeight * static_cast<float>(options_.size());
  listRect.SetPivot({0.5f, 1.0f});
  // Anchors on the dropdown's bottom edge and a pivot at the list's top make it hang downward at
  // the dropdown's width. Five options at the default 30 units give a height of 150.
  listRect.SetAnchors({0, 0}, {1, 0});
  listRect.SetSizeDelta({0, height});
  listRect.SetAnchoredPosition({0, 0});
  auto* listCanvas = list->AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListSortingOrder;
  list->AddComponent<Image>()->color = listColor;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject* item =
        GameObject::CreateWith<RectTransform>("Item " + std::to_string(index) + ": " + options_[i].text, &listRect);
    auto& itemRect = static_cast<RectTransform&>(item->transform());
    itemRect.SetPivot({0.5f, 1.0f});
    itemRect.SetAnchors({0, 1}, {1, 1});
    itemRect.SetSizeDelta({0, itemHeight});
    // Offsets run down from the list's top edge: at the default height, item 2 sits at -60.
    itemRect.SetAnchoredPosition({0, -itemHeight * static_cast<float>(index)});
    item->AddComponent<Image>()->color = index == value_ ? selectedItemColor : listColor;
    item->AddComponent<Button>()->onClick.AddListener([me, index] {
      if (!me) return;
      me->SetValue(index);
      me->Hide();
    });
    GameObject* label = GameObject::CreateWith<RectTransform>("Item Label", &itemRect);
    static_cast<RectTransform&>(label->transform()).Stretch(10, 0, 10, 0);
    auto* text = label->AddComponent<Text>();
    text->text = options_[i].text;
    text->fontSize = itemFontSize;
    text->alignment = TextAnchor::MiddleLeft;
    // Leaves the item's own image as the target for presses.
    text->raycastTarget = false;
  }
  list_ = list;
  expanded_ = true;
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  if (GameObject* l = list_.get()) Destroy(l);
  if (GameObject* b = blocker_.get()) Destroy(b);
  list_ = nullptr;
  blocker_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  // The blocker is parented to the root canvas, not to the dropdown, so it has to be removed
  // explicitly here.
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
