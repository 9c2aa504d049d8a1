#pragma once
// The customer templates: one per look of the configuration, each a boxy humanoid with a navigation
// agent, an animator (walking, sitting, hands on the machine), the two countdown panels over its
// head and the trigger at which the player collects its rent.
#include <string>
#include <vector>

#include "content/club/ClubDayConfig.h"
#include "engine/core/Prefab.h"

namespace content::CustomerTemplates {

std::string TemplatePath(const CustomerLookConfig& look);
// Registers one template per look under "Club/Customers/<name>".
void Register(const CustomersConfig& config);
// The registered templates, in the order of the looks.
std::vector<engine::Prefab> Load(const CustomersConfig& config);

}  // namespace content::CustomerTemplates
