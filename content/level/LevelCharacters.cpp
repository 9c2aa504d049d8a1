/*
 * Turns the configured characters into player templates and spawns them.
 * RegisterCharacterTemplates stores a build function per character under a path made from its
 * name, and SpawnCharacter loads that path and instantiates it, so registration has to come first.
 * The body, controls, figure and camera target are put together when a copy is built, not when it
 * is registered.
 */
#include "content/level/LevelCharacters.h"

#include "club/camera/MobileInputs.h"
#include "content/club/CustomerTemplates.h"
#include "content/level/CharacterWalkAnimation.h"
#include "engine/characters/ThirdPersonCharacter.h"
#include "engine/characters/ThirdPersonUserControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"

namespace content::level {

using engine::GameObject;

// Registration and spawning both take the path from here, so they can't drift apart. The name is
// the whole key: two characters with the same name would share one path.
std::string CharacterTemplatePath(const CharacterConfig& character) { return "Players/" + character.name; }

namespace {

void BuildCharacter(GameObject& root, const LevelControllerConfig& config, const CharacterConfig& character) {
  root.SetName("Player (" + character.name + ")");
  root.SetTag("Player");
  // The club names its player layer; without it the character stays on the default layer.
  const int layer = engine::LayerMask::NameToLayer("Player");
  if (layer >= 0) root.SetLayer(layer);
  const float radius = config.characterRadius, height = config.characterHeight;
  auto* capsule = root.AddComponent<engine::CapsuleCollider>();
  capsule->radius = radius;
  capsule->height = height;
  // Raised by half the height so that the capsule's foot is at the root's origin: a height of 1.8
  // puts the centre at 0.9.
  capsule->center = {0, height * 0.5f, 0};
  root.AddComponent<engine::Rigidbody>();
  root.AddComponent<engine::ThirdPersonCharacter>()->moveSpeed = character.moveSpeed;
  root.AddComponent<engine::ThirdPersonUserControl>();
  root.AddComponent<MobileInputs>();  // the club HUD's joystick and touch field
  root.AddComponent<engine::NavMeshObstacle>()->radius = radius;  // customers walk around the player

  // Drawn like the customers, in the character's colours.
  CustomerLookConfig look;
  look.name = character.name;
  look.height = height;
  look.shirtColor = character.color;
  // A dark shade of the shirt, with slightly more blue kept. The default colour 0.9, 0.55, 0.25
  // gives 0.27, 0.165, 0.0875.
  look.pantsColor = {character.color.r * 0.3f, character.color.g * 0.3f, character.color.b * 0.35f, 1};
  look.hairColor = {0.2f, 0.12f, 0.06f, 1};
  CustomerTemplates::BuildFigure(root, look);
  // The same speed the character moves at, so the two must be changed together.
  root.AddComponent<CharacterWalkAnimation>()->topSpeed = character.moveSpeed;

  GameObject* target = GameObject::Create(kCameraTargetName, &root.transform());
  // Local to the root, so the target moves and turns with the character; the default offset is 1.6
  // above its feet.
  target->transform().SetLocalPosition(config.cameraTargetOffset);
}

}  // namespace

void RegisterCharacterTemplates(const LevelControllerConfig& config) {
  for (const CharacterConfig& character : config.characters) {
    // The build function captures copies of config and character, since it runs after this loop
    // and perhaps after the caller's config is gone. Later edits to that config don't reach a
    // function already stored.
    engine::Resources::RegisterPrefab(CharacterTemplatePath(character),
                                      engine::Prefab{character.name, [config, character](GameObject& root) {
                                                       BuildCharacter(root, config, character);
                                                     }});
  }
}

GameObject* SpawnCharacter(const LevelControllerConfig& config, int index) {
  if (index < 0 || index >= static_cast<int>(config.characters.size())) return nullptr;
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(CharacterTemplatePath(config.characters[index]));
  if (!prefab) return nullptr;
  // Position and yaw come from the config passed to this call, while size, colours and speed come
  // from the one given at registration.
  return engine::Instantiate(*prefab, config.spawnPosition, engine::Quaternion::Euler(0, config.spawnYaw, 0));
}

}  // namespace content::level
