#pragma once
// Puts the working day into the gameplay scene: the shift's length, the customer templates, the
// building's wear, maintenance options and dirt decals. Runs while the scene is built, after the
// club building, on the scene's manager object.
#include "engine/core/GameObject.h"

class GamingClub;

namespace content::ClubDay {

void Build(engine::GameObject& managers, GamingClub& club);

}  // namespace content::ClubDay
