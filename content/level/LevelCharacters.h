#pragma once
// The three player characters of the gameplay scene, as templates ("Players/Alex", ...) built on
// the engine's third-person character: tagged "Player" for the club's trigger volumes, a capsule
// body, keyboard and joystick control, and a "CameraTarget" child for the orbit camera.
#include <string>

#include "content/level/LevelConfig.h"

namespace engine {
class GameObject;
}

namespace content::level {

inline constexpr const char* kCameraTargetName = "CameraTarget";

std::string CharacterTemplatePath(const CharacterConfig& character);
void RegisterCharacterTemplates(const LevelControllerConfig& config);
// A copy of character `index`'s template at the scene's spawn position (nullptr when unregistered).
engine::GameObject* SpawnCharacter(const LevelControllerConfig& config, int index);

}  // namespace content::level
