#pragma once
// The drawn parts of a machine, by its catalogue item's model: cabinet, screen in its bezel,
// controls, and a seat where the customer sits. Only looks: colliders and the points customers
// use are the machine template's.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
}

class Machine;

namespace content {
struct ItemConfig;
}

namespace content::MachineModels {

// The paints of one item's parts, kept by its template in the order its model asks for them.
struct ModelPaints {
  struct Entry {
    std::string name;
    engine::Color color, emission;
    std::shared_ptr<engine::Material> material;
  };
  std::vector<Entry> inOrder;
};

// Builds the parts under `root` (front +z, facing the customer), drawn from one "Model" child, with,
// for a machine with a controller, its resting controller; and gives the machine the way to make its
// screens' pictures (one per screen colour) and the controller in hand, each an object of its own
// under the model, hidden, when it is first played.
// `standZ` is where the customer stands or sits, in front of the machine. `paints`, when given, is
// the item's own (see ModelPaints).
void Build(engine::GameObject& root, const ItemConfig& item, Machine& machine, float standZ,
           ModelPaints* paints = nullptr);

// The models there are; any other name draws a plain cabinet.
bool Known(const std::string& model);

}  // namespace content::MachineModels
