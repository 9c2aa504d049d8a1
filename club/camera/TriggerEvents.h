#pragma once
// Turns the contacts of a trigger volume into events bound in the scene: which HUD button to offer at
// the club's door, at a machine or at a paying customer is wiring, not code.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TriggerEvents : public engine::Component {
 public:
  enum class ContactKind { Begins, Continues, Ends };

  struct TriggerWithTag {
    bool compareTag = true;
    bool matchObject = false;
    std::string tag;
    engine::Ref<engine::GameObject> objectToMatch;
    engine::Event<> onTriggerEnter;
    engine::Event<> onTriggerStay;
    engine::Event<> onTriggerExit;
  };

  std::vector<TriggerWithTag> triggerEventsList;

  // Whether an entry's events run for a contact of this kind with `other` (the object of the other
  // collider).
  static bool Matches(const TriggerWithTag& entry, ContactKind kind, const engine::GameObject& other);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Relay(ContactKind kind, engine::Collider& other);
};
