/*
 * Splits a tap over two events: the press casts the ray and records placement, hit, position and
 * time, and the release is only measured against that record. The click therefore goes to what lay
 * under the pointer at the press, whatever lies under it at the release. Mouse input is tried
 * before touch, and only the first touch is read. Update does nothing until UpdateCamera has
 * supplied a camera.
 */
#include "mediation/VT_GadsmeInteraction.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "services/ingameads/InGameAdPlacement.h"
#include "services/ingameads/InGameAdServices.h"

namespace PelkoLabs::Vantor {

void VT_GadsmeInteraction::Start() {
  services::InGameAdServices::Service().SetInteractionsEnabled(false);
  raycaster = engine::EventSystem::current();
}

void VT_GadsmeInteraction::UpdateCamera(engine::Camera* camera) { mainCamera = camera; }

// Writes the position only when it returns true; the same holds for PointerUp.
bool VT_GadsmeInteraction::PointerDown(engine::Vector2& position) const {
  if (engine::Input::GetMouseButtonDown(0)) {
    position = engine::Input::mousePosition();
    return true;
  }
  if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
    position = engine::Input::GetTouch(0).position;
    return true;
  }
  return false;
}

bool VT_GadsmeInteraction::PointerUp(engine::Vector2& position) const {
  if (engine::Input::GetMouseButtonUp(0)) {
    position = engine::Input::mousePosition();
    return true;
  }
  if (engine::Input::touchCount() > 0) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Ended) {
      position = touch.position;
      return true;
    }
  }
  return false;
}

bool VT_GadsmeInteraction::PressOnUI(engine::Vector2 screenPoint) const {
  if (!raycaster) return false;
  // Goes through the whole result list, so a transparent graphic on top does not hide a visible
  // one below it. A graphic with alpha 0 does not count as UI here.
  for (const auto& result : raycaster->RaycastAll(screenPoint))
    if (result.graphic && result.graphic->color.a > 0.01f) return true;
  return false;
}

void VT_GadsmeInteraction::Update() {
  if (!mainCamera) return;
  engine::Vector2 position;
  if (PointerDown(position)) {
    // Cleared on every press, so that a press on the UI or on empty space leaves no earlier
    // placement for the release to click.
    placement = nullptr;
    startTime = engine::Time::time();
    pointerEventData = PressRecord{position};
    if (!PressOnUI(position)) {
      const engine::Ray ray = mainCamera->ScreenPointToRay(position);
      engine::RaycastHit hit;
      // Trigger volumes are invisible: one in front of a board must not swallow the tap on it.
      if (engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Mathf::Infinity,
                                   engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
        // Only the nearest hit counts: a solid object without a placement in front of a board
        // gives null, and the release then does nothing.
        placement = hit.collider ? hit.collider->GetComponent<services::InGameAdPlacement>() : nullptr;
        _hit = hit;
      }
    }
  }
  if (PointerUp(position)) {
    if (!placement || !placement->clickInteraction) return;
    if (engine::Time::time() - startTime >= maxDelay) return;
    // Each axis is measured on its own: a move of 140 by 140 pixels still counts as a tap, while
    // 150 by 0 does not.
    const engine::Vector2 moved = position - pointerEventData.position;
    if (std::abs(moved.x) >= maxDist || std::abs(moved.y) >= maxDist) return;
    placement->Interaction({_hit.point.x, _hit.point.y});
  }
}

}  // namespace PelkoLabs::Vantor
