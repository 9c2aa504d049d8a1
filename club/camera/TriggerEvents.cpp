/*
 * Offers each contact to the list entries in order and runs an entry's event for that kind of
 * contact when Matches accepts the other object. Entries are independent, so one contact can run
 * several of them.
 */
#include "club/camera/TriggerEvents.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

bool TriggerEvents::Matches(const TriggerWithTag& entry, ContactKind kind, const engine::GameObject& other) {
  const engine::GameObject* own = &other;
  const engine::GameObject* root = &other.transform().root().gameObject();
  const engine::GameObject* match = entry.objectToMatch.get();
  // The tag test decides alone: with compareTag set, matchObject and objectToMatch are ignored.
  if (entry.compareTag) return other.CompareTag(entry.tag);
  if (entry.matchObject) {
    // An exit counts only for the matched object itself, while the other kinds also accept an
    // object whose root it is.
    if (kind == ContactKind::Ends) return own == match;
    return own == match || root == match;
  }
  // With neither test chosen, only the exit of an object lying below objectToMatch as its root is
  // refused.
  if (kind == ContactKind::Ends) return !(root == match && own != match);
  return true;
}

void TriggerEvents::OnTriggerEnter(engine::Collider& other) { Relay(ContactKind::Begins, other); }
void TriggerEvents::OnTriggerStay(engine::Collider& other) { Relay(ContactKind::Continues, other); }
void TriggerEvents::OnTriggerExit(engine::Collider& other) { Relay(ContactKind::Ends, other); }

void TriggerEvents::Relay(ContactKind kind, engine::Collider& other) {
  engine::Ref<engine::GameObject> otherObject = &other.gameObject();
  engine::Ref<TriggerEvents> self = this;
  // A handler may destroy this volume or the other object (at the end of the frame, or at once).
  for (std::size_t i = 0; i < triggerEventsList.size(); ++i) {
    // Tested before the list is read again, since the list is destroyed along with this component.
    if (!self || !otherObject) return;
    TriggerWithTag& entry = triggerEventsList[i];
    engine::Event<>& events = kind == ContactKind::Begins      ? entry.onTriggerEnter
                              : kind == ContactKind::Continues ? entry.onTriggerStay
                                                               : entry.onTriggerExit;
    if (events.empty() || !Matches(entry, kind, *otherObject)) continue;
    events.Invoke();
  }
}
