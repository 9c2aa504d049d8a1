/*
 * Bends an agent's wanted velocity around nearby bodies with Detour's sampler. Begin takes the
 * frame's bodies and enters them by index in a ground-plane grid. Steer searches that grid around
 * one body, keeps the closest few on its level, hands them and the facing walls to the query and
 * returns the sampled velocity. All Steer calls share that one query, so they must not run at the
 * same time.
 */
#include "engine/navigation/CrowdAvoidance.h"

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>
#include <DetourProximityGrid.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxNeighbours = 6;  // Detour's crowd default: the nearest six count
constexpr int kMaxWalls = 8;  // as many as Detour's local boundary gathers
constexpr int kMaxGridItems = 4096;

// Sampling settings per quality, as Detour's crowd sample sets them up.
dtObstacleAvoidanceParams Params(ObstacleAvoidanceType quality) {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  // These three serve the high quality; the cases below override them for the lower ones.
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 5;
  switch (quality) {
    case ObstacleAvoidanceType::LowQualityObstacleAvoidance:
      p.adaptiveDivs = 5, p.adaptiveRings = 2, p.adaptiveDepth = 1;
      break;
    case ObstacleAvoidanceType::MedQualityObstacleAvoidance:
      p.adaptiveDivs = 5, p.adaptiveRings = 2, p.adaptiveDepth = 2;
      break;
    case ObstacleAvoidanceType::GoodQualityObstacleAvoidance:
      p.adaptiveDivs = 7, p.adaptiveRings = 2, p.adaptiveDepth = 3;
      break;
    default:
      break;
  }
  return p;
}

float HorizontalDistanceSq(Vector3 a, Vector3 b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace

void CrowdAvoidance::FreeQuery::operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }

CrowdAvoidance::CrowdAvoidance() {
  query_.reset(dtAllocObstacleAvoidanceQuery());
  query_->init(kMaxNeighbours, kMaxWalls);
}

// Defined here because the header only forward-declares dtProximityGrid, and unique_ptr needs the
// full type to delete it.
CrowdAvoidance::~CrowdAvoidance() = default;

void CrowdAvoidance::Begin(std::vector<Body>& bodies) {
  bodies_.swap(bodies);
  // The floor keeps the cell size at 0.4 or more, even with no bodies or zero radii.
  float largest = 0.1f;
  for (const Body& b : bodies_) largest = std::max(largest, b.radius);
  const float cell = largest * 4.0f;
  // A body is at most half a cell wide, so it touches at most four cells and takes up to four
  // items: 100 bodies ask for 400.
  const int capacity = std::clamp(static_cast<int>(bodies_.size()) * 4, 64, kMaxGridItems);
  // A grid is made for one cell size and a number of items; it is kept while both still serve.
  if (!grid_ || cell != cellSize_ || capacity > capacity_) {
    grid_ = std::make_unique<dtProximityGrid>();
    grid_->init(capacity, cell);
    cellSize_ = cell;
    capacity_ = capacity;
  }
  grid_->clear();
  // At four items each, 1024 bodies fill the largest grid, so entries stop there.
  for (std::size_t i = 0; i < bodies_.size() && static_cast<int>(i) < kMaxGridItems / 4; ++i) {
    const Body& b = bodies_[i];
    grid_->addItem(static_cast<unsigned short>(i), b.position.x - b.radius, b.position.z - b.radius,
                   b.position.x + b.radius, b.position.z + b.radius);
  }
}

Vector3 CrowdAvoidance::Steer(int self, Vector3 desired, float maxSpeed, float range, ObstacleAvoidanceType quality,
                              const std::vector<Wall>& walls) {
  if (quality == ObstacleAvoidanceType::NoObstacleAvoidance || self < 0 || self >= size() || maxSpeed <= 0.0f)
    return desired;
  const Body& me = bodies_[static_cast<std::size_t>(self)];
  unsigned short ids[32];
  const int found = grid_->queryItems(me.position.x - range, me.position.z - range, me.position.x + range,
                                      me.position.z + range, ids, 32);
  // The nearest few within range.
  struct Near {
    int id;
    float d2;
  } nearest[kMaxNeighbours];
  int count = 0;
  for (int k = 0; k < found; ++k) {
    const int id = ids[k];
    if (id == self) continue;
    const Body& other = bodies_[static_cast<std::size_t>(id)];
    if (std::fabs(other.position.y - me.position.y) > 2.0f) continue;  // another floor
    const float d2 = HorizontalDistanceSq(me.position, other.position);
    if (d2 > range * range) continue;
    // Insertion into a list sorted by distance; once it is full, a newcomer must beat the last
    // entry, whose slot it takes. With squared distances 1, 4 and 9, a new 3 starts at slot 3,
    // shifts 9 and 4 up and lands in slot 1.
    int at = count < kMaxNeighbours ? count++ : kMaxNeighbours;
    if (at == kMaxNeighbours) {
      if (d2 >= nearest[kMaxNeighbours - 1].d2) continue;
      at = kMaxNeighbours - 1;
    }
    while (at > 0 && nearest[at - 1].d2 > d2) {
      nearest[at] = nearest[at - 1];
      --at;
    }
    nearest[at] = {id, d2};
  }
  // Leaving before the walls are added means walls alone never bend a path. Returning desired
  // untouched also lets the caller's exact comparison see that nothing changed.
  if (count == 0) return desired;
  query_->reset();
  for (int k = 0; k < count; ++k) {
    const Body& o = bodies_[static_cast<std::size_t>(nearest[k].id)];
    const float p[3] = {o.position.x, o.position.y, o.position.z};
    const float v[3] = {o.velocity.x, 0.0f, o.velocity.z};
    // Body carries no wanted velocity, so the neighbour's current one serves for both arguments.
    query_->addCircle(p, o.radius, v, v);
  }
  const float pos[3] = {me.position.x, me.position.y, me.position.z};
  for (const Wall& w : walls) {
    const float s[6] = {w.a.x, w.a.y, w.a.z, w.b.x, w.b.y, w.b.z};
    // Only walls the agent faces from their walkable side, as Detour's crowd does.
    if (dtTriArea2D(pos, s, s + 3) < 0.0f) continue;
    query_->addSegment(s, s + 3);
  }
  const float vel[3] = {me.velocity.x, 0.0f, me.velocity.z};
  const float dvel[3] = {desired.x, 0.0f, desired.z};
  float out[3] = {desired.x, 0.0f, desired.z};
  const dtObstacleAvoidanceParams params = Params(quality);
  query_->sampleVelocityAdaptive(pos, me.radius, maxSpeed, vel, dvel, out, &params, nullptr);
  // Sampling happens in the ground plane, so the height component passes through from desired.
  return {out[0], desired.y, out[2]};
}

}  // namespace engine
