#pragma once
// The two process-wide screen services every scene carries: the sound controller and the
// settings panel. Each lives on from the first scene that creates it; later scenes' copies find
// the live one and remove themselves, so any scene can be started on its own.
#include <string>
#include <vector>

namespace content::screens {

inline constexpr const char* kSFXControllerPath = "PelkoLabs/Tobok/TBK_SFXController";
inline constexpr const char* kGameSettingsPath = "PelkoLabs/Tobok/TBK_GameSettings";

// The drop-down's entries: the renderer's own quality levels, lowest first, so that every level can
// be chosen and the save record's default, 2, is "Medium" in both.
std::vector<std::string> QualityLevels();

// Clip files under the assets folder, synthesised at build time (tools/soundgen).
std::string SoundAsset(const std::string& name);

// Registers both templates by their resource paths.
void RegisterSoundAndSettings();

// For scene builders: creates the sound controller and the settings panel unless live ones exist.
void AddSoundAndSettings();

}  // namespace content::screens
