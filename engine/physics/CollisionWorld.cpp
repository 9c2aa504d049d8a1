#include "engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/physics/RayIntersect.h"

namespace engine {

ShapeDesc ShapeDesc::Box(Vector3 size, Vector3 center) {
  ShapeDesc s;
  s.type = ShapeType::Box;
  s.size = size;
  s.center = center;
  return s;
}
ShapeDesc ShapeDesc::Sphere(float radius, Vector3 center) {
  ShapeDesc s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}
ShapeDesc ShapeDesc::Capsule(float radius, float height, int direction, Vector3 center) {
  ShapeDesc s;
  s.type = ShapeType::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  s.center = center;
  return s;
}

namespace {

constexpr float kMinExtent = 1e-4f;

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 Ev(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// World-space dimensions of a shape under a scale; the shape is rebuilt only when these change.
struct ScaledDims {
  ShapeType type = ShapeType::Box;
  Vector3 half;  // box half extents
  float radius = 0.0f;
  float cylinder = 0.0f;  // capsule: length between the cap centres
  int axis = 1;
  bool operator==(const ScaledDims& o) const {
    return type == o.type && half == o.half && radius == o.radius && cylinder == o.cylinder && axis == o.axis;
  }
};

ScaledDims Dims(const ShapeDesc& s, Vector3 scale) {
  const Vector3 a = Abs(scale);
  ScaledDims d;
  d.type = s.type;
  switch (s.type) {
    case ShapeType::Box: {
      Vector3 h = Vector3::Scale(Abs(s.size), a) * 0.5f;
      d.half = {std::max(h.x, kMinExtent), std::max(h.y, kMinExtent), std::max(h.z, kMinExtent)};
      break;
    }
    case ShapeType::Sphere:
      d.radius = std::max(std::fabs(s.radius) * std::max({a.x, a.y, a.z}), kMinExtent);
      break;
    case ShapeType::Capsule: {
      d.axis = std::clamp(s.direction, 0, 2);
      const float side = d.axis == 0 ? std::max(a.y, a.z) : (d.axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y));
      d.radius = std::max(std::fabs(s.radius) * side, kMinExtent);
      const float length = std::fabs(s.height) * Axis(a, d.axis);
      d.cylinder = std::max(length - 2.0f * d.radius, 0.0f);
      break;
    }
  }
  return d;
}

std::unique_ptr<btConvexShape> MakeShape(const ScaledDims& d) {
  switch (d.type) {
    case ShapeType::Box: {
      auto box = std::make_unique<btBoxShape>(Bt(d.half));
      // Bullet keeps a box's outer extents when the margin changes; a small margin suits thin walls.
      box->setMargin(std::min(0.02f, 0.25f * std::min({d.half.x, d.half.y, d.half.z})));
      return box;
    }
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(d.radius);
    case ShapeType::Capsule:
      if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, d.cylinder);
      if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, d.cylinder);
      return std::make_unique<btCapsuleShape>(d.radius, d.cylinder);
  }
  return nullptr;
}

btTransform WorldTransform(const ShapeDesc& s, const Pose& p) {
  const Vector3 origin = p.position + p.rotation * Vector3::Scale(s.center, p.scale);
  return btTransform(Bt(p.rotation.normalized()), Bt(origin));
}

}  // namespace

struct CollisionWorld::Entry {
  BodyId id = 0;
  BodyDesc desc;
  std::uint64_t changedRound = 0;  // the trigger round (see TriggerDispatcher) it last changed before
  ScaledDims dims;
  std::unique_ptr<btConvexShape> shape;
  btCollisionObject object;
  bool pending = false;  // added, not yet in the broadphase
};

namespace {

using Entry = CollisionWorld::Entry;

const Entry* EntryOf(const btCollisionObject* o) { return static_cast<const Entry*>(o->getUserPointer()); }

// Interleaves the bits of x and y: nearby cells get nearby keys.
std::uint64_t Morton(std::uint32_t x, std::uint32_t y) {
  const auto spread = [](std::uint64_t v) {
    v &= 0xffffffffull;
    v = (v | (v << 16)) & 0x0000ffff0000ffffull;
    v = (v | (v << 8)) & 0x00ff00ff00ff00ffull;
    v = (v | (v << 4)) & 0x0f0f0f0f0f0f0f0full;
    v = (v | (v << 2)) & 0x3333333333333333ull;
    v = (v | (v << 1)) & 0x5555555555555555ull;
    return v;
  };
  return spread(x) | (spread(y) << 1);
}

bool TriggerPairEligible(const LayerMatrix& layers, const BodyDesc& a, const BodyDesc& b) {
  if (!a.isTrigger && !b.isTrigger) return false;
  if (!a.hasRigidbody && !b.hasRigidbody) return false;
  if (a.group != 0 && a.group == b.group) return false;
  return layers.Collide(a.layer, b.layer);
}

bool SolidQueryAccepts(const Entry* e, std::uint32_t mask, QueryIgnore ignore) {
  if (!e || e->desc.isTrigger) return false;
  if ((mask & LayerMatrix::Bit(e->desc.layer)) == 0) return false;
  if (e->id == ignore.body) return false;
  return ignore.group == 0 || e->desc.group != ignore.group;
}

// Narrowphase runs only for pairs that can make a trigger contact; everything else is skipped cheaply.
// A pair whose two bodies did not change since the last round keeps its contacts as they were: the
// same shapes at the same places touch as they did.
class TriggerDispatcher : public btCollisionDispatcher {
 public:
  TriggerDispatcher(btCollisionConfiguration* config, const LayerMatrix& layers)
      : btCollisionDispatcher(config), layers_(layers) {
    setNearCallback(&NearCallback);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const Entry* ea = EntryOf(a);
    const Entry* eb = EntryOf(b);
    return ea && eb && TriggerPairEligible(layers_, ea->desc, eb->desc);
  }
  bool needsResponse(const btCollisionObject*, const btCollisionObject*) override { return false; }

  // The round about to run; bodies changed now are marked with it.
  std::uint64_t round = 1;
  // The layers as the last round saw them: any change there may make an idle pair eligible again.
  LayerMatrix lastLayers;
  bool layersChanged = true;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (pair.m_algorithm && !self.layersChanged) {
      const Entry* a = EntryOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
      const Entry* b = EntryOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
      if (a && b && a->changedRound != self.round && b->changedRound != self.round) return;
    }
    defaultNearCallback(pair, dispatcher, info);
  }

  const LayerMatrix& layers_;
};

// Broadphase walk along the ray; each candidate is intersected exactly (Bullet's GJK ray cast is off by
// millimetres on rounded shapes).
struct RayCallback : btBroadphaseRayCallback {
  RayCallback(Vector3 origin, Vector3 dir, float length, std::uint32_t mask, bool triggers)
      : origin_(origin), dir_(dir), best_(length), mask_(mask), triggers_(triggers) {
    const btVector3 d = Bt(dir);
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!e || (mask_ & LayerMatrix::Bit(e->desc.layer)) == 0 || (!triggers_ && e->desc.isTrigger)) return true;
    const btTransform& t = e->object.getWorldTransform();
    const Vector3 c = Ev(t.getOrigin());
    const btQuaternion bq = t.getRotation();
    const Quaternion q{bq.x(), bq.y(), bq.z(), bq.w()};
    std::optional<ray::Hit> h;
    switch (e->dims.type) {
      case ShapeType::Box:
        h = ray::Box(origin_, dir_, best_, c, q, e->dims.half);
        break;
      case ShapeType::Sphere:
        h = ray::Sphere(origin_, dir_, best_, c, e->dims.radius);
        break;
      case ShapeType::Capsule: {
        Vector3 axis = Vector3::zero();
        (e->dims.axis == 0 ? axis.x : (e->dims.axis == 1 ? axis.y : axis.z)) = e->dims.cylinder * 0.5f;
        axis = q * axis;
        h = ray::Capsule(origin_, dir_, best_, c - axis, c + axis, e->dims.radius);
        break;
      }
    }
    if (h && (!hit_ || h->distance < best_)) {
      best_ = h->distance;
      hit_ = RayHit{origin_ + dir_ * h->distance, h->normal, h->distance, e->id};
    }
    return true;
  }
  Vector3 origin_, dir_;
  float best_;
  std::uint32_t mask_;
  bool triggers_;
  std::optional<RayHit> hit_;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, QueryIgnore ignore)
      : ClosestConvexResultCallback(from, to), mask_(mask), ignore_(ignore), dir_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return SolidQueryAccepts(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask_, ignore_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we leave or slide along do not stop the sweep.
    if (n.dot(dir_) >= -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  std::uint32_t mask_;
  QueryIgnore ignore_;
  btVector3 dir_;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const btCollisionObject* probe, std::uint32_t mask, QueryIgnore ignore,
                      std::vector<Penetration>& out)
      : probe_(probe), mask_(mask), ignore_(ignore), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return SolidQueryAccepts(EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask_, ignore_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const float d = cp.getDistance();
    if (d >= 0.0f) return 0;
    // The normal points from the second object towards the first.
    const bool probeFirst = w0->getCollisionObject() == probe_;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    const Entry* e = EntryOf(other);
    if (!e) return 0;
    Vector3 n = Ev(cp.m_normalWorldOnB);
    if (!probeFirst) n = -n;
    // Merge points of one body: keep the deepest push.
    for (Penetration& p : out_) {
      if (p.body == e->id) {
        if (-d > p.depth) p = {n, -d, e->id};
        return 0;
      }
    }
    out_.push_back({n, -d, e->id});
    return 0;
  }
  const btCollisionObject* probe_;
  std::uint32_t mask_;
  QueryIgnore ignore_;
  std::vector<Penetration>& out_;
};

struct BoundsCallback : btBroadphaseAabbCallback {
  BoundsCallback(std::uint32_t mask, bool triggers, std::vector<BodyId>& out)
      : mask_(mask), triggers_(triggers), out_(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const Entry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (e && (mask_ & LayerMatrix::Bit(e->desc.layer)) && (triggers_ || !e->desc.isTrigger)) out_.push_back(e->id);
    return true;
  }
  std::uint32_t mask_;
  bool triggers_;
  std::vector<BodyId>& out_;
};

}  // namespace

namespace {

// Bullet's tree broadphase with a bulk build: while `bulk` is on, new proxies join the fixed set's list
// without a leaf; PlaceBulk then builds their leaves into one balanced subtree of the fixed set. Bullet
// would put each into its dynamic tree one by one (every insert a walk down the tree) and move each to
// the fixed tree again a step later. Their pairs are not searched: the caller adds them.
struct BulkBroadphase : btDbvtBroadphase {
  bool bulk = false;
  std::vector<btDbvtProxy*> unplaced;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int group, int mask, btDispatcher* dispatcher) override {
    if (!bulk) return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
    // As Bullet makes one, staged as fixed.
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(aabbMin, aabbMax, userPtr, group, mask);
    proxy->stage = STAGECOUNT;
    proxy->m_uniqueId = ++m_gid;
    proxy->leaf = nullptr;
    proxy->links[0] = nullptr;
    proxy->links[1] = m_stageRoots[STAGECOUNT];
    if (m_stageRoots[STAGECOUNT]) m_stageRoots[STAGECOUNT]->links[0] = proxy;
    m_stageRoots[STAGECOUNT] = proxy;
    unplaced.push_back(proxy);
    return proxy;
  }

  // The unplaced proxies, in a space-filling order, become the leaves of one subtree (halved at the
  // middle of the order at every level), joined to the fixed set's root.
  void PlaceBulk() {
    if (unplaced.empty()) return;
    btDbvt& fixed = m_sets[FIXED_SET];
    btDbvtNode* built = Build(unplaced.data(), unplaced.size(), nullptr);
    if (!fixed.m_root) {
      fixed.m_root = built;
    } else {
      btDbvtNode* top = NewNode(nullptr);
      top->childs[0] = fixed.m_root;
      top->childs[1] = built;
      fixed.m_root->parent = top;
      built->parent = top;
      Merge(top->childs[0]->volume, top->childs[1]->volume, top->volume);
      fixed.m_root = top;
    }
    fixed.m_leaves += static_cast<int>(unplaced.size());
    unplaced.clear();
  }

 private:
  // Nodes as Bullet allocates them, so that its tree frees them as its own.
  static btDbvtNode* NewNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = node->childs[1] = nullptr;
    return node;
  }
  static btDbvtNode* Build(btDbvtProxy** proxies, std::size_t n, btDbvtNode* parent) {
    btDbvtNode* node = NewNode(parent);
    if (n == 1) {
      node->volume = btDbvtVolume::FromMM(proxies[0]->m_aabbMin, proxies[0]->m_aabbMax);
      node->data = proxies[0];  // childs[1] stays null: a leaf
      proxies[0]->leaf = node;
      return node;
    }
    const std::size_t half = n / 2;
    node->childs[0] = Build(proxies, half, node);
    node->childs[1] = Build(proxies + half, n - half, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
  }
};

}  // namespace

struct CollisionWorld::Impl {
  explicit Impl(const LayerMatrix& layers) : dispatcher(&config, layers), world(&dispatcher, &broadphase, &config) {
    // Bounds are refreshed per body when it moves, not for every body every step.
    world.setForceUpdateAllAabbs(false);
  }
  btDefaultCollisionConfiguration config;
  TriggerDispatcher dispatcher;
  BulkBroadphase broadphase;
  btCollisionWorld world;
  btAlignedObjectArray<btPersistentManifold*> manifolds;
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>(layers_)) {}

CollisionWorld::~CollisionWorld() {
  for (auto& e : entries_) {
    if (e && !e->pending) impl_->world.removeCollisionObject(&e->object);
  }
}

CollisionWorld::Entry& CollisionWorld::At(BodyId id) {
  assert(Contains(id));
  return *entries_[id - 1];
}
const CollisionWorld::Entry& CollisionWorld::At(BodyId id) const {
  assert(Contains(id));
  return *entries_[id - 1];
}

bool CollisionWorld::Contains(BodyId id) const {
  return id != 0 && id <= entries_.size() && entries_[id - 1] != nullptr;
}

BodyId CollisionWorld::Add(const BodyDesc& desc) {
  BodyId id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    entries_.emplace_back();
    id = static_cast<BodyId>(entries_.size());
  }
  auto e = std::make_unique<Entry>();
  e->id = id;
  e->desc = desc;
  e->changedRound = impl_->dispatcher.round;
  e->dims = Dims(desc.shape, desc.pose.scale);
  e->shape = MakeShape(e->dims);
  e->object.setCollisionShape(e->shape.get());
  e->object.setWorldTransform(WorldTransform(desc.shape, desc.pose));
  e->object.setUserPointer(e.get());
  e->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Never simulated: bounds are pushed explicitly by SetPose.
  e->object.forceActivationState(ISLAND_SLEEPING);
  TouchShape(e->desc);
  // Into the broadphase at the next query: see InsertPending.
  e->pending = true;
  NoteBody(id, desc.hasRigidbody);
  entries_[id - 1] = std::move(e);
  ++count_;
  pending_.push_back(id);
  return id;
}

// Bullet's tree takes a new leaf next to the one nearest it and rebalances only while stepping, so
// thousands of neighbours added in a row (a scene restored from a save) grow it into a chain that
// every insert walks. Added in one go, spread out (the median of a space-filling order first, then the
// medians of each half, and so on), they keep it shallow; a large batch is built in bulk from the
// space-filling order itself (InsertBatch).
void CollisionWorld::InsertPending() const {
  if (pending_.empty()) return;
  std::vector<Entry*> batch;
  batch.reserve(pending_.size());
  for (BodyId id : pending_)
    if (Contains(id) && entries_[id - 1]->pending) {
      Entry* e = entries_[id - 1].get();
      e->pending = false;  // an id given out again is listed twice: insert it once
      batch.push_back(e);
    }
  pending_.clear();
  std::vector<Entry*> spatial;
  if (batch.size() > 1) {
    const auto at = [](const Entry* e) { return Ev(e->object.getWorldTransform().getOrigin()); };
    Bounds3 all{at(batch[0]), at(batch[0])};
    for (const Entry* e : batch) all = {Vector3::Min(all.min, at(e)), Vector3::Max(all.max, at(e))};
    const Vector3 size = Vector3::Max(all.size(), Vector3{1e-3f, 1e-3f, 1e-3f});
    std::vector<std::pair<std::uint64_t, Entry*>> keyed;
    keyed.reserve(batch.size());
    for (Entry* e : batch) {
      const Vector3 p = at(e) - all.min;
      const auto cell = [&](float v, float extent) { return static_cast<std::uint32_t>(v / extent * 65535.0f); };
      keyed.emplace_back(Morton(cell(p.x, size.x), cell(p.z, size.z)), e);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    spatial.reserve(keyed.size());
    for (const auto& k : keyed) spatial.push_back(k.second);
    batch.clear();
    std::vector<std::pair<std::size_t, std::size_t>> halves{{0, keyed.size()}};
    for (std::size_t i = 0; i < halves.size(); ++i) {
      const auto [lo, hi] = halves[i];
      if (lo >= hi) continue;
      const std::size_t mid = lo + (hi - lo) / 2;
      batch.push_back(keyed[mid].second);
      halves.emplace_back(lo, mid);
      halves.emplace_back(mid + 1, hi);
    }
  } else {
    spatial = batch;
  }
  InsertBatch(batch, spatial);
}

namespace {

// Pairs a body with the leaves of the fixed tree that overlap it and were placed after `placedAfter`
// (Bullet's proxy ids only grow): a bulk just built.
struct BulkPairs : btDbvt::ICollide {
  BulkPairs(btDbvtBroadphase& broadphase, btDbvtProxy* body, int placedAfter)
      : broadphase_(broadphase), body_(body), placedAfter_(placedAfter) {}
  void Process(const btDbvtNode* leaf) override {
    auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
    if (proxy->m_uniqueId <= placedAfter_) return;
    broadphase_.m_paircache->addOverlappingPair(body_, proxy);
    ++broadphase_.m_newpairs;
  }
  btDbvtBroadphase& broadphase_;
  btDbvtProxy* body_;
  int placedAfter_;
};

}  // namespace

// Bullet finds a new body's pairs by walking its whole tree. A body without a rigid body pairs only
// with bodies that have one (Refilter's filter bits keep the others apart), so in a large batch the
// bodiless ones are built into the tree in bulk, and each of the few bodies already there finds its
// pairs among them in the tree; the bodies of the batch are then inserted as usual and find theirs,
// the bulk's included. The pairs are the same as one by one.
void CollisionWorld::InsertBatch(const std::vector<Entry*>& batch, const std::vector<Entry*>& spatial) const {
  constexpr std::size_t kLargeBatch = 32, kMostBodied = 64;
  std::vector<btDbvtProxy*> bodied;
  const auto proxyOf = [](Entry& e) { return static_cast<btDbvtProxy*>(e.object.getBroadphaseHandle()); };
  if (batch.size() >= kLargeBatch) {
    for (const BodyId id : withBody_) {
      Entry& e = *entries_[id - 1];
      if (!e.pending && proxyOf(e)) bodied.push_back(proxyOf(e));
    }
  }
  if (batch.size() < kLargeBatch || bodied.size() > kMostBodied) {
    for (Entry* e : batch) Refilter(*e);
    return;
  }
  BulkBroadphase& broadphase = impl_->broadphase;
  const int placedAfter = broadphase.m_gid;
  broadphase.bulk = true;
  for (Entry* e : spatial)
    if (!e->desc.hasRigidbody) Refilter(*e);
  broadphase.bulk = false;
  broadphase.PlaceBulk();
  btDbvt& fixed = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
  for (btDbvtProxy* other : bodied) {
    BulkPairs pairs(broadphase, other, placedAfter);
    fixed.collideTV(fixed.m_root, other->leaf->volume, pairs);
  }
  for (Entry* e : batch)
    if (e->desc.hasRigidbody) Refilter(*e);  // pairs with anything: Bullet's own search
}

void CollisionWorld::NoteBody(BodyId id, bool hasRigidbody) {
  const auto at = std::lower_bound(withBody_.begin(), withBody_.end(), id);
  const bool listed = at != withBody_.end() && *at == id;
  if (hasRigidbody && !listed) withBody_.insert(at, id);
  if (!hasRigidbody && listed) withBody_.erase(at);
}

// (Re)inserts the body into the broadphase with filter bits that keep pairs of two bodiless shapes
// out of the pair cache; needed whenever the shape or the rigid-body flag changes.
void CollisionWorld::Refilter(Entry& e) const {
  if (e.pending) return;  // inserted with its flags as they are then
  if (e.object.getBroadphaseHandle()) impl_->world.removeCollisionObject(&e.object);
  const int group = e.desc.hasRigidbody ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
  const int mask = e.desc.hasRigidbody ? btBroadphaseProxy::AllFilter
                                       : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  impl_->world.addCollisionObject(&e.object, group, mask);
}

void CollisionWorld::Changed(Entry& e) const { e.changedRound = impl_->dispatcher.round; }

void CollisionWorld::TouchShape(const BodyDesc& d) {
  if (d.layer < 0 || d.layer >= 32) return;
  ++(d.isTrigger ? triggerVersions_ : solidVersions_)[d.layer];
}

std::uint64_t CollisionWorld::Version(std::uint32_t layerMask, bool withTriggers) const {
  std::uint64_t sum = 0;  // counters only grow, so the sum grows with any of them
  for (int layer = 0; layer < 32; ++layer)
    if (layerMask & (1u << layer)) sum += solidVersions_[layer] + (withTriggers ? triggerVersions_[layer] : 0);
  return sum;
}

void CollisionWorld::Remove(BodyId id) {
  if (!Contains(id)) return;
  TouchShape(entries_[id - 1]->desc);
  NoteBody(id, false);
  if (!entries_[id - 1]->pending) impl_->world.removeCollisionObject(&entries_[id - 1]->object);
  entries_[id - 1].reset();
  free_.push_back(id);
  --count_;
}

const BodyDesc& CollisionWorld::Desc(BodyId id) const { return At(id).desc; }

void CollisionWorld::SetPose(BodyId id, const Pose& pose) {
  Entry& e = At(id);
  Changed(e);
  TouchShape(e.desc);
  e.desc.pose = pose;
  const ScaledDims dims = Dims(e.desc.shape, pose.scale);
  e.object.setWorldTransform(WorldTransform(e.desc.shape, pose));
  if (!(dims == e.dims)) {
    e.dims = dims;
    e.shape = MakeShape(dims);
    e.object.setCollisionShape(e.shape.get());
    Refilter(e);
  } else if (!e.pending) {
    impl_->world.updateSingleAabb(&e.object);
  }
}

void CollisionWorld::SetShape(BodyId id, const ShapeDesc& shape) {
  Entry& e = At(id);
  Changed(e);
  TouchShape(e.desc);
  e.desc.shape = shape;
  e.dims = Dims(shape, e.desc.pose.scale);
  e.shape = MakeShape(e.dims);
  e.object.setCollisionShape(e.shape.get());
  e.object.setWorldTransform(WorldTransform(shape, e.desc.pose));
  Refilter(e);
}

void CollisionWorld::SetLayer(BodyId id, int layer) {
  Changed(At(id));
  BodyDesc& d = At(id).desc;
  TouchShape(d);
  d.layer = layer;
  TouchShape(d);
}

void CollisionWorld::SetTrigger(BodyId id, bool isTrigger) {
  Changed(At(id));
  BodyDesc& d = At(id).desc;
  TouchShape(d);
  d.isTrigger = isTrigger;
  TouchShape(d);
}

void CollisionWorld::SetRigidbody(BodyId id, bool hasRigidbody, std::uint32_t group) {
  Entry& e = At(id);
  Changed(e);
  TouchShape(e.desc);  // the group decides what a query ignores
  const bool refilter = e.desc.hasRigidbody != hasRigidbody;
  e.desc.hasRigidbody = hasRigidbody;
  e.desc.group = group;
  NoteBody(id, hasRigidbody);
  if (refilter) Refilter(e);
}

Bounds3 CollisionWorld::GetBounds(BodyId id) const {
  const Entry& e = At(id);
  btVector3 mn, mx;
  e.shape->getAabb(e.object.getWorldTransform(), mn, mx);
  return {Ev(mn), Ev(mx)};
}

std::optional<RayHit> CollisionWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                              std::uint32_t layerMask, bool hitTriggers) const {
  const Vector3 dir = direction.normalized();
  if (dir == Vector3::zero() || !(maxDistance > 0.0f) || count_ == 0) return std::nullopt;
  InsertPending();
  // An unbounded ray is cut where it leaves everything there is.
  btVector3 wmin, wmax;
  impl_->broadphase.getBroadphaseAabb(wmin, wmax);
  const Vector3 far = Vector3::Max(Abs(Ev(wmin) - origin), Abs(Ev(wmax) - origin));
  const float length = std::min(maxDistance, far.magnitude() + 1.0f);
  RayCallback cb(origin, dir, length, layerMask, hitTriggers);
  impl_->broadphase.rayTest(Bt(origin), Bt(origin + dir * length), cb);
  return cb.hit_;
}

void CollisionWorld::ComputeTriggerOverlaps(std::vector<std::pair<BodyId, BodyId>>& out) {
  out.clear();
  InsertPending();
  TriggerDispatcher& dispatcher = impl_->dispatcher;
  dispatcher.layersChanged = !(dispatcher.lastLayers == layers_);
  dispatcher.lastLayers = layers_;
  impl_->world.performDiscreteCollisionDetection();
  ++dispatcher.round;
  btOverlappingPairCache* cache = impl_->broadphase.getOverlappingPairCache();
  const int n = cache->getNumOverlappingPairs();
  btBroadphasePair* pairs = n > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
  for (int i = 0; i < n; ++i) {
    const btBroadphasePair& pair = pairs[i];
    const Entry* a = EntryOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const Entry* b = EntryOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    // Pairs that stopped being eligible keep their old manifolds; only eligible ones were just updated.
    if (!a || !b || !pair.m_algorithm || !TriggerPairEligible(layers_, a->desc, b->desc)) continue;
    impl_->manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(impl_->manifolds);
    bool touching = false;
    for (int m = 0; m < impl_->manifolds.size() && !touching; ++m) {
      const btPersistentManifold* manifold = impl_->manifolds[m];
      for (int c = 0; c < manifold->getNumContacts(); ++c) {
        if (manifold->getContactPoint(c).getDistance() < kContactSlop) {
          touching = true;
          break;
        }
      }
    }
    if (touching) out.emplace_back(std::min(a->id, b->id), std::max(a->id, b->id));
  }
  std::sort(out.begin(), out.end());
}

std::optional<SweepHit> CollisionWorld::SweepCapsule(const CapsuleQuery& capsule, Vector3 from, Vector3 to,
                                                     std::uint32_t layerMask, QueryIgnore ignore) const {
  const float length = (to - from).magnitude();
  if (length < 1e-6f) return std::nullopt;
  InsertPending();
  const float r = std::max(capsule.radius, kMinExtent);
  btCapsuleShape shape(r, std::max(capsule.height - 2.0f * r, 0.0f));
  const btVector3 bf = Bt(from), bt = Bt(to);
  SweepCallback cb(bf, bt, layerMask, ignore);
  btTransform tf(btQuaternion::getIdentity(), bf), tt(btQuaternion::getIdentity(), bt);
  impl_->world.convexSweepTest(&shape, tf, tt, cb, 0.0f);
  if (!cb.hasHit()) return std::nullopt;
  SweepHit hit;
  hit.distance = cb.m_closestHitFraction * length;
  hit.point = Ev(cb.m_hitPointWorld);
  hit.normal = Ev(cb.m_hitNormalWorld).normalized();
  const Entry* e = EntryOf(cb.m_hitCollisionObject);
  hit.body = e ? e->id : 0;
  return hit;
}

void CollisionWorld::ComputePenetrations(const CapsuleQuery& capsule, Vector3 center, std::uint32_t layerMask,
                                         QueryIgnore ignore, std::vector<Penetration>& out) const {
  out.clear();
  InsertPending();
  const float r = std::max(capsule.radius, kMinExtent);
  btCapsuleShape shape(r, std::max(capsule.height - 2.0f * r, 0.0f));
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
  PenetrationCallback cb(&probe, layerMask, ignore, out);
  impl_->world.contactTest(&probe, cb);
}

void CollisionWorld::QueryBounds(const Bounds3& bounds, std::uint32_t layerMask, bool hitTriggers,
                                 std::vector<BodyId>& out) const {
  out.clear();
  InsertPending();
  BoundsCallback cb(layerMask, hitTriggers, out);
  impl_->broadphase.aabbTest(Bt(bounds.min), Bt(bounds.max), cb);
  std::sort(out.begin(), out.end());
}

}  // namespace engine
