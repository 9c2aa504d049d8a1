/*
 * Makes the object that announces an interval ad: a root with the TBK_IntervalAd component, and
 * below it a canvas with a modal panel and a close button. The widgets are built first and then
 * handed to the component.
 */
#include "content/kit/IntervalAdObject.h"

#include "content/level/LevelWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/TBK_IntervalAd.h"

namespace content {

namespace w = level::widgets;
using PelkoLabs::Tobok::Controllers::TBK_IntervalAd;

void EnsureIntervalAd() {
  // Repeated calls are harmless: a second object would bring a second panel.
  if (engine::FindObjectOfType<TBK_IntervalAd>(true)) return;
  auto* root = engine::GameObject::Create(kIntervalAdObject);
  auto* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("IntervalAdCanvas", &root->transform());
  auto* canvas = canvasObj->AddComponent<engine::Canvas>();
  canvas->sortingOrder = 850;  // above the game's screens, below the ads it announces
  auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
  scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1280, 720});
  scaler->SetMatchWidthOrHeight(0.5f);

  constexpr engine::Vector2 box{520, 230};
  engine::Transform* inner = nullptr;
  engine::GameObject* panel = w::Modal(&canvasObj->transform(), kIntervalAdPanel, box, &inner);
  // Text is 60 units narrower than the box, 460 of 520, which leaves 30 on each side.
  w::Label(inner, "IntervalAdTitle", "Advertisement", 30, w::kTop, {0, -40}, {box.x - 60, 44});
  w::Label(inner, "IntervalAdText", "Loading Ad...", 24, w::kCenter, {0, 5}, {box.x - 60, 40});
  engine::Button* close =
      w::MakeButton(inner, kIntervalAdCloseButton, "Close", w::kBottom, {0, 45}, {200, 56}, {0.35f, 0.35f, 0.4f, 0.95f});

  // The component is on the root and not on the panel, so hiding the panel does not switch it off.
  auto* ad = root->AddComponent<TBK_IntervalAd>();
  ad->LoadingPanel = panel;
  ad->CloseButton = &close->gameObject();
  close->onClick.AddPersistentListener(ad, &TBK_IntervalAd::CloseAdPanel);
  // Hidden until an interval runs out; the component hides both again once it starts.
  panel->SetActive(false);
}

}  // namespace content
