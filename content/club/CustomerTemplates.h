#pragma once
// The customer templates: one per look of the configuration, each a boxy humanoid with a navigation
// agent, an animator (walking, sitting, hands on the machine), the two countdown panels over its
// head and the trigger at which the player collects its rent.
#include <string>
#include <vector>

#include "content/club/ClubDayConfig.h"
#include "engine/core/Prefab.h"

namespace engine {
class Animator;
}

namespace content::CustomerTemplates {

// The boxy humanoid of a look under `root`: skeleton, body and the animator that walks and seats
// it (its "Forward" float is the walking speed as a share of the top speed). The player is drawn
// with it too.
engine::Animator* BuildFigure(engine::GameObject& root, const CustomerLookConfig& look);

std::string TemplatePath(const CustomerLookConfig& look);
// Registers one template per look under "Club/Customers/<name>".
void Register(const CustomersConfig& config);
// The registered templates, in the order of the looks.
std::vector<engine::Prefab> Load(const CustomersConfig& config);

}  // namespace content::CustomerTemplates
