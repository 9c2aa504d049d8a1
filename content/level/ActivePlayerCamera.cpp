/*
 * Compares the controller's main player with the character last followed and, when it has changed,
 * links camera and character to each other.
 */
#include "content/level/ActivePlayerCamera.h"

#include "club/camera/PlayerCamera.h"
#include "content/level/LevelCharacters.h"
#include "engine/characters/ThirdPersonCharacter.h"
#include "engine/core/GameObject.h"
#include "kit/level/TBK_GameController.h"

namespace content::level {

void ActivePlayerCamera::Start() { Update(); }

void ActivePlayerCamera::Update() {
  if (!controller) return;
  engine::GameObject* main = controller->Setup.MainPlayer.get();
  if (main && main != following_.get()) Follow(main);
}

void ActivePlayerCamera::Follow(engine::GameObject* character) {
  // Noted before the checks, so Update does not call again for the same character.
  following_ = character;
  if (!character || !playerCamera) return;
  // Without a child of that name the camera keeps its earlier target.
  if (engine::Transform* target = character->transform().Find(kCameraTargetName)) playerCamera->target = target;
  if (auto* body = character->GetComponent<engine::ThirdPersonCharacter>()) {
    body->cameraTransform = &playerCamera->transform();
    body->aiming = playerCamera->aiming;
    playerCamera->thirdPersonCharacter = body;
  }
}

}  // namespace content::level
