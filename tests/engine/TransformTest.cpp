/*
 * Checks the transform hierarchy: how local and world poses follow from each other, what
 * reparenting keeps, and how a move marks everything below it as changed. A move must reach the
 * deepest child whether or not poses were read in between. The hasChanged flag is cleared by
 * whoever consumes it, as the tests do by hand. TransformChanges works from the same marking and
 * hands out the watched transforms that changed since the last Take.
 */
#include <vector>

#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Allows a small error per axis, because a turn by 90 degrees is not exact in float. A failure is
// reported at these lines and not at the caller's.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public gc_test::WorldTest {};

TEST_F(TransformTest, ChildWorldPoseComposesParent) {
  auto* parent = GameObject::Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and
  // moved by the parent's 10, which gives 12.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), Vector3::right());
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  child->transform().SetPosition({10, 5, 0});
  // The same steps backwards: the offset from the parent is (0, 5, 0), the turn about y leaves it
  // alone, and dividing by the scale of 2 gives 2.5.
  ExpectNear(child->transform().localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNot) {
  auto* a = GameObject::Create("a");
  a->transform().SetPosition({1, 2, 3});
  auto* b = GameObject::Create("b");
  b->transform().SetPosition({5, 0, 0});
  // The world position is kept by default, so the local one becomes (5, 0, 0) - (1, 2, 3) = (4,
  // -2, -3). The later call with false keeps that local position instead, and without a parent it
  // is the world position too.
  b->transform().SetParent(&a->transform());
  ExpectNear(b->transform().position(), {5, 0, 0});
  b->transform().SetParent(nullptr, false);
  ExpectNear(b->transform().position(), {4, -2, -3});
  EXPECT_EQ(a->transform().childCount(), 0);
}

TEST_F(TransformTest, RefusesCyclesAndFindsByPath) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  auto* c = GameObject::Create("c", &b->transform());
  LogCapture log;
  // This would make a its own ancestor, and a walk up to the root would never end. The call must
  // be refused and leave the parents as they were.
  a->transform().SetParent(&c->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "descendant"));
  // The path starts below the transform it is called on, so a's own name is not part of it.
  EXPECT_EQ(a->transform().Find("b/c"), &c->transform());
  EXPECT_EQ(&c->transform().root(), &a->transform());
}

// A watcher hears of each flagged transform once per look, whether it moved itself or an ancestor
// did, and never of transforms it does not watch or has stopped watching or that are gone.
TEST_F(TransformTest, WatcherListsEachFlaggedTransformOnce) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", &root->transform());
  auto* leaf = GameObject::Create("leaf", &mid->transform());
  auto* other = GameObject::Create("other");
  TransformChanges changes;
  std::vector<Transform*> got;
  // Watches are counted: two of them need two Unwatch calls, as the end of this test shows, but
  // one look still lists the transform once.
  changes.Watch(leaf->transform());
  changes.Watch(leaf->transform());  // a second collider on it
  changes.Take(got);
  EXPECT_EQ(got, std::vector<Transform*>{&leaf->transform()}) << "flagged when first watched";
  // Settles the chain between cases by reading each pose and then clearing its flag, so that a
  // listing can come only from the case's own change.
  const auto clear = [&] {
    for (auto* t : {&root->transform(), &mid->transform(), &leaf->transform()}) (void)t->position(), t->hasChanged = false;
  };
  struct Case {
    const char* name;
    void (*change)(GameObject* root, GameObject* mid, GameObject* leaf, GameObject* other);
    bool listed;
  };
  const Case cases[] = {
      {"own move", [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->transform().Translate({1, 0, 0}); }, true},
      {"ancestor moved twice", [](GameObject* r, GameObject*, GameObject*, GameObject*) {
         r->transform().Translate({1, 0, 0});
         r->transform().Translate({1, 0, 0});
       }, true},
      {"parent rescaled", [](GameObject*, GameObject* m, GameObject*, GameObject*) { m->transform().SetLocalScale({2, 2, 2}); }, true},
      {"unwatched object", [](GameObject*, GameObject*, GameObject*, GameObject* o) { o->transform().Translate({1, 0, 0}); }, false},
      {"same value written", [](GameObject*, GameObject* m, GameObject*, GameObject*) {
         // Writes back the value already held, which must not count as a change.
         m->transform().SetLocalPosition(m->transform().localPosition());
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    c.change(root, mid, leaf, other);
    // The vector still holds the previous result, so Take has to replace its content. If it
    // appended, the unwatched case would still show the leaf from the case before.
    changes.Take(got);
    EXPECT_EQ(got, c.listed ? std::vector<Transform*>{&leaf->transform()} : std::vector<Transform*>{});
  }
  changes.Unwatch(leaf->transform());
  leaf->transform().Translate({1, 0, 0});
  changes.Take(got);
  EXPECT_EQ(got.size(), 1u) << "still watched once";
  changes.Unwatch(leaf->transform());
  leaf->transform().Translate({1, 0, 0});
  changes.Take(got);
  EXPECT_TRUE(got.empty());
  changes.Watch(other->transform());
  other->transform().Translate({1, 0, 0});
  // The transform has a change waiting to be taken when it is destroyed. Take must drop it, or it
  // would hand out a pointer to freed memory.
  world.DestroyImmediate(other);
  world.Step();  // the object's memory goes at the end of the frame
  changes.Take(got);
  EXPECT_TRUE(got.empty()) << "a destroyed transform leaves the list";
}

TEST_F(TransformTest, HasChangedPropagatesToChildren) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  // Both flags are cleared first, so the one checked below can come only from the move.
  a->transform().hasChanged = b->transform().hasChanged = false;
  a->transform().Translate({1, 0, 0});
  EXPECT_TRUE(b->transform().hasChanged);
}

// Moves in a row, with and without reads between them and with the flag consumed on the way: the
// deepest child always reports the latest pose and is flagged after every move above it.
TEST_F(TransformTest, DeepChildFollowsEveryMoveInARow) {
  auto* root = GameObject::Create("root");
  auto* mid = GameObject::Create("mid", &root->transform());
  auto* leaf = GameObject::Create("leaf", &mid->transform());
  mid->transform().SetLocalPosition({0, 1, 0});
  leaf->transform().SetLocalPosition({0, 0, 2});
  Transform& r = root->transform();
  Transform& l = leaf->transform();
  r.SetPosition({1, 0, 0});
  r.SetRotation(Quaternion::Euler(0, 90, 0));  // second change while nothing was read
  // In the root's space the leaf is at (0, 1, 2). The turn makes that (2, 1, 0), and the root's x
  // of 1 gives (3, 1, 0).
  ExpectNear(l.position(), {3, 1, 0});
  l.hasChanged = false;  // consumed after reading, as the physics does
  r.SetPosition({-1, 0, 0});
  EXPECT_TRUE(l.hasChanged);
  mid->transform().SetLocalPosition({0, 2, 0});
  r.SetPosition({-2, 0, 0});
  // The root's -2 and the leaf's turned offset of 2 cancel out on x, and the new height of mid
  // gives the 2 on y.
  ExpectNear(l.position(), {0, 2, 0});
  r.SetPosition({-3, 0, 0});
  mid->transform().hasChanged = false;  // consumed without reading: the next move must flag it again
  // The pose of mid is still unread since the previous move, but its flag is clear. Marking that
  // skips children already out of date would miss it here.
  r.SetPosition({-4, 0, 0});
  EXPECT_TRUE(mid->transform().hasChanged);
  ExpectNear(l.position(), {-2, 2, 0});
}

}  // namespace
