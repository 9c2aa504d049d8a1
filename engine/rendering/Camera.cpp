/*
 * Converts points between world, viewport and screen space and builds picking rays. Viewport space
 * is the link: the world and screen conversions are chained through it, with x and y from 0 to 1
 * across the view and z kept as depth along the camera's forward axis. Enabled cameras register
 * with the graphics system, which also answers the lookups for the main camera and the full list.
 */
#include "engine/rendering/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/rendering/GraphicsSystem.h"
#include "engine/rendering/Screen.h"

namespace engine {
namespace {
constexpr float kMinDepth = 1e-6f;
}

void Camera::OnEnable() {
  if (auto* g = GraphicsSystem::Get()) g->Register(this);
}

void Camera::OnDisable() {
  if (auto* g = GraphicsSystem::Get()) g->Unregister(this);
}

Camera* Camera::main() {
  auto* g = GraphicsSystem::Get();
  return g ? g->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  auto* g = GraphicsSystem::Get();
  return g ? g->cameras() : std::vector<Camera*>{};
}

// Scales the normalised rect by the target texture's size, or the screen's when there is none. A
// rect of x 0.5 and width 0.5 on 800 pixels gives x 400, width 400.
Rect Camera::pixelRect() const {
  const float w = targetTexture ? static_cast<float>(targetTexture->width) : static_cast<float>(Screen::width());
  const float h = targetTexture ? static_cast<float>(targetTexture->height) : static_cast<float>(Screen::height());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect r = pixelRect();
  // An empty view gives 1 rather than a division by zero.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = transform();
  // The inverse rotation brings the offset into camera space, where z is the depth in front.
  const Vector3 v = Quaternion::Inverse(t.rotation()) * (world - t.position());
  if (orthographic) {
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {0.5f + 0.5f * v.x / halfW, 0.5f + 0.5f * v.y / halfH, v.z};
  }
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // Only the divisor is kept away from zero; the returned z is the real one. Its sign is kept, so
  // a point behind the camera comes out mirrored and must be told apart by z < 0.
  const float z = std::fabs(v.z) < kMinDepth ? (v.z < 0 ? -kMinDepth : kMinDepth) : v.z;
  return {0.5f + 0.5f * v.x / (z * tanHalf * aspect()), 0.5f + 0.5f * v.y / (z * tanHalf), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 p) const {
  const Transform& t = transform();
  Vector3 v;
  if (orthographic) {
    v = {(p.x - 0.5f) * 2.0f * orthographicSize * aspect(), (p.y - 0.5f) * 2.0f * orthographicSize, p.z};
  } else {
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The view widens with depth: at 90 degrees tanHalf is 1, so y 1 at depth 10 lies 10 units
    // above the axis. At depth 0 every point falls on the camera position.
    v = {(p.x - 0.5f) * 2.0f * p.z * tanHalf * aspect(), (p.y - 0.5f) * 2.0f * p.z * tanHalf, p.z};
  }
  return t.position() + t.rotation() * v;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  // An empty pixel rect gives 0 on that axis instead of dividing by zero.
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // Orthographic rays are parallel, so they differ only in where they start.
  if (orthographic) return Ray(onNear, transform().forward());
  // Perspective rays spread from the camera position. nearClipPlane must not be 0 here, or the
  // direction would have no length.
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
