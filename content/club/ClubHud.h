#pragma once
// The gameplay HUD: canvas, every button and panel, the joystick and the touch field, and the
// templates of the selection and maintenance buttons.
#include "content/club/ClubConfig.h"

class CustomGameplayUI;

namespace content::ClubHud {

inline constexpr const char* kCategoryButtonPath = "Club/UI/CategorySelectButton";
inline constexpr const char* kItemButtonPath = "Club/UI/ItemSelectButton";
inline constexpr const char* kMaintenanceButtonPath = "Club/UI/MaintenanceSelectButton";

void RegisterTemplates();
CustomGameplayUI* Build(const ClubConfig& config);

}  // namespace content::ClubHud
