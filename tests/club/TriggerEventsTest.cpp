// The trigger relay: which entries run for which contacts, and that real contacts reach them.
#include "club/camera/TriggerEvents.h"
#include "content/club/SceneKit.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using Kind = TriggerEvents::ContactKind;

namespace {

// Checks the relay at two levels: the matching rule by itself, through a table of entries and
// objects, and then a physical volume whose contacts must reach the bound handlers. The first test
// needs no colliders, because Matches takes the entry, the contact kind and the other object
// directly. The second counts handler calls while a tagged body is moved in and out.
class TriggerEventsTest : public gc_test::WorldTest {};

TEST_F(TriggerEventsTest, EntryRulesByContactKind) {
  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  GameObject* hand = GameObject::Create("Hand", &player->transform());
  GameObject* stranger = GameObject::Create("Stranger");

  TriggerEvents::TriggerWithTag byTag;
  byTag.compareTag = true;
  byTag.tag = "Player";
  TriggerEvents::TriggerWithTag byObject;
  byObject.compareTag = false;
  byObject.matchObject = true;
  byObject.objectToMatch = player;
  // Neither rule is switched on, so every contact is accepted on entering. The object to match is
  // still set on purpose, as it affects leaving: the hand is skipped because its root is that
  // object, while the stranger passes.
  TriggerEvents::TriggerWithTag any;
  any.compareTag = false;
  any.matchObject = false;
  any.objectToMatch = player;

  struct Case {
    const TriggerEvents::TriggerWithTag* entry;
    GameObject* other;
    // Staying in contact follows the same rule as entering, so begins serves both kinds and only
    // leaving has its own column.
    bool begins, ends;
  };
  const Case cases[] = {
      {&byTag, player, true, true},        {&byTag, hand, false, false},  // the tag is the collider's own object's
      {&byTag, stranger, false, false},    {&byObject, player, true, true},
      {&byObject, hand, true, false},  // its root matches on contact, only the object itself on leaving
      {&byObject, stranger, false, false}, {&any, player, true, true},
      {&any, hand, true, false},  // leaving: skipped when only the root is the object to match
      {&any, stranger, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TriggerEvents::Matches(*c.entry, Kind::Begins, *c.other), c.begins) << c.other->name();
    EXPECT_EQ(TriggerEvents::Matches(*c.entry, Kind::Continues, *c.other), c.begins) << c.other->name();
    EXPECT_EQ(TriggerEvents::Matches(*c.entry, Kind::Ends, *c.other), c.ends) << c.other->name();
  }
}

TEST_F(TriggerEventsTest, ContactsOfTheVolumeRunTheBoundEvents) {
  GameObject* volume = GameObject::Create("Volume");
  content::SceneKit::AddBoxCollider(*volume, {2, 2, 2}, engine::Vector3::zero(), true);
  auto* relay = volume->AddComponent<TriggerEvents>();
  relay->triggerEventsList.emplace_back();
  int entered = 0, stayed = 0, left = 0;
  auto& entry = relay->triggerEventsList.back();
  // Only the tag is set; the entry's other matching fields keep their defaults.
  entry.tag = "Player";
  entry.onTriggerEnter.Add([&] { ++entered; });
  entry.onTriggerStay.Add([&] { ++stayed; });
  entry.onTriggerExit.Add([&] { ++left; });

  GameObject* player = GameObject::Create("Player");
  player->SetTag("Player");
  // The volume reaches 1 from the origin and the body 0.25 from its centre, so at x = 5 there is a
  // gap of 3.75 and nothing may fire.
  player->transform().SetPosition({5, 0, 0});
  // Kinematic, so gravity and contacts do not move it; it goes only where the test puts it.
  player->AddComponent<engine::Rigidbody>()->isKinematic = true;
  content::SceneKit::AddBoxCollider(*player, {0.5f, 0.5f, 0.5f}, engine::Vector3::zero());
  world.RunFor(0.1);
  EXPECT_EQ(entered, 0);
  player->transform().SetPosition({0, 0, 0});
  world.RunFor(0.1);
  // Entering is reported once, however many physics steps the contact lasts, while staying may
  // repeat.
  EXPECT_EQ(entered, 1);
  EXPECT_GT(stayed, 0);
  EXPECT_EQ(left, 0);
  player->transform().SetPosition({5, 0, 0});
  world.RunFor(0.1);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(entered, 1);
}

}  // namespace
