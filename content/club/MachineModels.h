#pragma once
// The drawn parts of a machine, by its catalogue item's model: cabinet, screen in its bezel,
// controls, and a seat where the customer sits. Only looks: colliders and the points customers
// use are the machine template's.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

class Machine;

namespace content {
struct ItemConfig;
}

namespace content::MachineModels {

// What the machines of one catalogue item share: their fixed parts as one mesh with a paint per
// part, and the places and paints of what shows only while they are played. Composed for the
// first machine of the item; nothing changes it afterwards.
struct ItemModel;

// Builds the machine's look on `root` (front +z, facing the customer): its fixed parts and its
// shadow drawn from one mesh filter and renderer there, for a machine with a controller its resting controller, and
// the way for the machine to make its screens' pictures (one per screen colour) and the controller
// in hand, each an object of its own under `root`, hidden, when it is first played.
// `standZ` is where the customer stands or sits, in front of the machine. `shared`, when given, is
// the item's own: the model is composed into it when it is empty, and taken from it otherwise.
void Build(engine::GameObject& root, const ItemConfig& item, Machine& machine, float standZ,
           std::shared_ptr<const ItemModel>* shared = nullptr);

// The models there are; any other name draws a plain cabinet.
bool Known(const std::string& model);

}  // namespace content::MachineModels
