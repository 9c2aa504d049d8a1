#pragma once
// The signs over a machine: "repair me" while it is damaged and "repairing" while a repair runs.
// Both are world-space panels facing the machine's front, where the player stands to repair it.
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class Machine;

namespace content::MachineSigns {

// Builds both signs on a machine template of the given size and hands them to the machine.
void Build(engine::GameObject& root, Machine& machine, engine::Vector3 size);

}  // namespace content::MachineSigns
