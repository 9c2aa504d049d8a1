#include "engine/characters/CapsuleMover.h"

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsSystem.h"

namespace engine {

CapsuleMoveResult MoveCapsule(PhysicsSystem& physics, const CapsuleQuery& capsule, Vector3 center, Vector3 horizontal,
                              float vertical, bool wasGrounded, const CapsuleMoveSettings& s, std::uint32_t mask,
                              QueryIgnore ignore) {
  CapsuleMoveResult r;
  const PhysicsSystem::QueryBatch batch(physics);  // nothing moves between this move's queries
  Vector3 pos = center;
  const float skin = s.skinWidth;

  // Horizontal: sweep, stop a skin short, slide the rest along the wall.
  Vector3 remaining{horizontal.x, 0.0f, horizontal.z};
  for (int i = 0; i < s.maxSlides && remaining.sqrMagnitude() > 1e-12f; ++i) {
    const float len = remaining.magnitude();
    const Vector3 dir = remaining / len;
    auto hit = physics.SweepCapsule(capsule, pos, pos + dir * (len + skin), mask, ignore);
    if (!hit) {
      pos += remaining;
      break;
    }
    const float travel = std::fmin(std::fmax(hit->distance - skin, 0.0f), len);
    pos += dir * travel;
    r.hitWall = true;
    // Walls count as vertical, so sliding never climbs or digs.
    Vector3 n{hit->normal.x, 0.0f, hit->normal.z};
    if (n.sqrMagnitude() < 1e-8f) break;
    n = n.normalized();
    remaining = dir * (len - travel);
    remaining -= n * Vector3::Dot(remaining, n);
    remaining.y = 0.0f;
  }

  // Vertical: up to a ceiling, or down onto the ground (snapping to it while walking).
  if (vertical > 0.0f) {
    auto hit = physics.SweepCapsule(capsule, pos, pos + Vector3::up() * (vertical + skin), mask, ignore);
    pos.y += hit ? std::fmax(hit->distance - skin, 0.0f) : vertical;
  } else {
    const float down = -vertical + (wasGrounded ? s.snapDistance : 0.0f);
    auto hit = physics.SweepCapsule(capsule, pos, pos - Vector3::up() * (down + skin), mask, ignore);
    const float minUp = std::cos(s.slopeLimit * Mathf::Deg2Rad);
    if (hit && hit->normal.y >= minUp) {
      pos.y -= std::fmax(hit->distance - skin, 0.0f);
      r.grounded = true;
    } else if (hit) {
      pos.y -= std::fmin(std::fmax(hit->distance - skin, 0.0f), -vertical);
    } else {
      pos.y += vertical;
    }
  }

  // Whatever still overlaps (something moved into us, or rounding) pushes us out.
  std::vector<Penetration> pens;
  for (int i = 0; i < 4; ++i) {
    physics.ComputePenetrations(capsule, pos, mask, ignore, pens);
    if (pens.empty()) break;
    for (const Penetration& p : pens) {
      pos += p.normal * (p.depth + 1e-4f);
      if (p.normal.y >= std::cos(s.slopeLimit * Mathf::Deg2Rad)) r.grounded = true;
    }
  }
  r.center = pos;
  return r;
}

}  // namespace engine
