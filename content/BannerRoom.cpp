/*
 * Moves widgets between two stored positions, according to the edge of the screen the banner
 * setting names.
 */
#include "content/BannerRoom.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "mediation/VTSettings.h"

namespace content {

bool BannerAtTop() { return PelkoLabs::Vantor::VTSettings::GetBannerPosition() != 2; }

void BannerRoomPlacement::Update() {
  // An object's rect transform is its transform: no search of its components every frame.
  auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!rect) return;
  const engine::Vector2 wanted = BannerAtTop() ? topPosition : bottomPosition;
  // Update runs every frame, so the position is written only when it differs from the wanted one.
  if (rect->anchoredPosition().x != wanted.x || rect->anchoredPosition().y != wanted.y)
    rect->SetAnchoredPosition(wanted);
}

void FollowBanner(engine::GameObject& widget, engine::Vector2 topPosition) {
  auto* rect = widget.GetComponent<engine::RectTransform>();
  if (!rect) return;
  auto* placement = widget.AddComponent<BannerRoomPlacement>();
  // The built position must be stored before the Update below, which may already move the widget
  // to the top position.
  placement->bottomPosition = rect->anchoredPosition();
  placement->topPosition = topPosition;
  placement->Update();
}

}  // namespace content
