#pragma once
// The signs over a machine: "repair me" while it is damaged and "repairing" while a repair runs.
// Both are world-space panels facing the machine's front, where the player stands to repair it.
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class Machine;

namespace content::MachineSigns {

// Gives a machine of the given size the way to build both signs, which it does when it first
// shows one.
void Build(Machine& machine, engine::Vector3 size);

}  // namespace content::MachineSigns
