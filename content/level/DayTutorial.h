#pragma once
// A day's tutorial (the "tutorial" steps of its level.json entry): an overlay above the HUD with one
// instruction panel per step, each lifting its HUD element above the dimming. It starts when the
// day's briefing is dismissed (at once when the game shows no briefing) and counts as the day's first
// objective, so the day is still won by running the club.
#include "content/level/LevelConfig.h"

namespace PelkoLabs::Tobok::Controllers {
struct LevelData;
}

namespace engine {
class Button;
}

namespace content::level {

inline constexpr int kTutorialSortingOrder = 30;  // above the level's panels (20)
inline constexpr const char* kTutorialButtonLabel = "Got it!";

// Adds the tutorial of `entry` to `level` (nothing when it has no steps). `briefStart` is the
// briefing's start button, or null when the game shows no briefing.
void AddDayTutorial(PelkoLabs::Tobok::Controllers::LevelData& level, const LevelConfigEntry& entry,
                    engine::Button* briefStart);

}  // namespace content::level
