#pragma once
// What every placed machine and wall object carries: its price, its life in uses, its catalogue name and
// icon, and the id of its entry in the save record's placed-object list.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

class PlaceableBase : public engine::Component {
 public:
  int price = 0;
  int life = 0;
  // Catalogue name shown on the selection button. (The object's own name stays gameObject().name().)
  std::string name;
  std::shared_ptr<engine::Sprite> iconsSprite;
  int id = 0;
  int remainingLife = 0;

  // Called once `id` and `remainingLife` are set: after a new placement, and after the object has been
  // recreated from the save record. Machines take their wear state from here.
  virtual void OnPlaced() {}
  virtual void OnRestored() {}
};

// A placeable that hangs on a wall; it adds nothing to the base.
class WallObjectPlaceable : public PlaceableBase {};
