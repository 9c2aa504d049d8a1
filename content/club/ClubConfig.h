#pragma once
// The designer's tunables of the gameplay scene, read from "club.json" in the assets folder. Every value
// the scene builder puts on the club's objects comes from here; a key left out keeps the default below.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace content {

struct DoorConfig {
  engine::Vector3 slideAmount{0, 0, 2.1f};
  float slideDuration = 0.8f;
  std::string openSound = "Sounds/Club/DoorOpen";
  std::string closeSound = "Sounds/Club/DoorClose";
  template <class V>
  void Fields(V& v) {
    v("slideAmount", slideAmount);
    v("slideDuration", slideDuration);
    v("openSound", openSound);
    v("closeSound", closeSound);
  }
};

// A box-shaped trigger volume in world space.
struct VolumeConfig {
  engine::Vector3 center;
  engine::Vector3 size{1, 1, 1};
  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("size", size);
  }
};

// The building: the floor and walls are laid out from the interior's extent. The front wall faces +x and
// carries the door opening and the name sign.
struct BuildingConfig {
  int clubPrice = 1000;
  engine::Vector3 interiorMin{-14, 0, -6};
  engine::Vector3 interiorMax{-2, 3.2f, 6};
  float wallThickness = 0.2f;
  float doorWidth = 2.0f;
  float doorHeight = 2.4f;
  engine::Color wallColor{0.80f, 0.78f, 0.74f, 1};
  engine::Color floorColor{0.35f, 0.33f, 0.38f, 1};
  engine::Color groundColor{0.30f, 0.45f, 0.28f, 1};
  float groundSize = 80.0f;
  DoorConfig door;
  VolumeConfig purchaseTrigger{{3, 1, 4}, {2.5f, 2, 2.5f}};
  VolumeConfig openCloseTrigger{{-0.8f, 1, 0}, {1.4f, 2, 2.4f}};
  engine::Vector3 nameSignOffset{0.15f, 0.5f, 0};  // from the top of the door opening, outwards
  template <class V>
  void Fields(V& v) {
    v("clubPrice", clubPrice);
    v("interiorMin", interiorMin);
    v("interiorMax", interiorMax);
    v("wallThickness", wallThickness);
    v("doorWidth", doorWidth);
    v("doorHeight", doorHeight);
    v("wallColor", wallColor);
    v("floorColor", floorColor);
    v("groundColor", groundColor);
    v("groundSize", groundSize);
    v("door", door);
    v("purchaseTrigger", purchaseTrigger);
    v("openCloseTrigger", openCloseTrigger);
    v("nameSignOffset", nameSignOffset);
  }
};

struct PlayerConfig {
  engine::Vector3 startPosition{8, 0, 0};
  float startYaw = -90.0f;
  float moveSpeed = 3.5f;
  float radius = 0.35f;
  float height = 1.8f;
  engine::Vector3 cameraTargetOffset{0, 1.6f, 0};
  template <class V>
  void Fields(V& v) {
    v("startPosition", startPosition);
    v("startYaw", startYaw);
    v("moveSpeed", moveSpeed);
    v("radius", radius);
    v("height", height);
    v("cameraTargetOffset", cameraTargetOffset);
  }
};

struct CameraConfig {
  bool invertY = false;
  engine::Vector2 yMinMax{-30, 60};
  float sensivity = 0.2f;
  float initialPitch = 12.0f;
  engine::Vector3 freelookOffset{0.4f, 0.2f, -3.5f};
  engine::Vector3 aimOffset{0.5f, 0.4f, -1.6f};
  float offsetChangeSmoothness = 0.25f;
  float fieldOfView = 60.0f;
  float wallMargin = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("invertY", invertY);
    v("yMinMax", yMinMax);
    v("sensivity", sensivity);
    v("initialPitch", initialPitch);
    v("freelookOffset", freelookOffset);
    v("aimOffset", aimOffset);
    v("offsetChangeSmoothness", offsetChangeSmoothness);
    v("fieldOfView", fieldOfView);
    v("wallMargin", wallMargin);
  }
};

struct HudConfig {
  float notificationAnimationDuration = 0.35f;
  std::string timerInitialText = "--:--";
  float clubLifeInitialFill = 1.0f;
  engine::Vector2 referenceResolution{1280, 720};
  template <class V>
  void Fields(V& v) {
    v("notificationAnimationDuration", notificationAnimationDuration);
    v("timerInitialText", timerInitialText);
    v("clubLifeInitialFill", clubLifeInitialFill);
    v("referenceResolution", referenceResolution);
  }
};

struct PlacementConfig {
  int raycastRange = 12;
  engine::Color canPlaceColor{0.2f, 0.9f, 0.3f, 0.5f};
  engine::Color canNotPlaceColor{0.95f, 0.2f, 0.2f, 0.5f};
  std::string placeSound = "Sounds/Club/Place";
  std::string removeSound = "Sounds/Club/Remove";
  template <class V>
  void Fields(V& v) {
    v("raycastRange", raycastRange);
    v("canPlaceColor", canPlaceColor);
    v("canNotPlaceColor", canNotPlaceColor);
    v("placeSound", placeSound);
    v("removeSound", removeSound);
  }
};

// One catalogue item. Machine-only values are ignored for wall objects.
struct ItemConfig {
  std::string name;
  std::string icon;  // picture path under the assets folder
  int price = 100;
  int life = 10;
  engine::Vector3 size{1, 1.8f, 0.8f};
  engine::Color color{0.5f, 0.5f, 0.5f, 1};
  engine::Vector3 previewOffset{0, 0, 0};
  // Machines.
  int rentPerHour = 200;
  int repairCost = 100;
  int repairDuration = 10;
  bool customerWillSit = false;
  bool haveController = false;
  std::vector<engine::Color> screens;  // one screen content per colour
  // How it is drawn: "arcade", "racing", "desk", "sofa", "vr"; anything else a plain cabinet.
  std::string model;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("icon", icon);
    v("price", price);
    v("life", life);
    v("size", size);
    v("color", color);
    v("previewOffset", previewOffset);
    v("rentPerHour", rentPerHour);
    v("repairCost", repairCost);
    v("repairDuration", repairDuration);
    v("customerWillSit", customerWillSit);
    v("haveController", haveController);
    v("screens", screens);
    v("model", model);
  }
};

struct CategoryConfig {
  std::string categoryName;
  std::string kind = "machine";  // "machine" (stands on the floor) or "wall" (hangs on a wall)
  std::vector<ItemConfig> objectsList;
  template <class V>
  void Fields(V& v) {
    v("categoryName", categoryName);
    v("kind", kind);
    v("objectsList", objectsList);
  }
};

struct ClubConfig {
  BuildingConfig building;
  PlayerConfig player;
  CameraConfig camera;
  HudConfig hud;
  PlacementConfig placement;
  std::vector<engine::Vector3> customerSpawnPoints;
  std::vector<CategoryConfig> categories;
  template <class V>
  void Fields(V& v) {
    v("building", building);
    v("player", player);
    v("camera", camera);
    v("hud", hud);
    v("placement", placement);
    v("customerSpawnPoints", customerSpawnPoints);
    v("categories", categories);
  }

  // The configuration from the assets folder; the defaults above, with a warning, when the file is
  // missing or not a JSON object.
  // Out-of-range values are refused (see CheckRanges).
  static ClubConfig Load();
  // Refuses each value the club cannot run with (the building's sizes, the camera's and the HUD's
  // values, the player's speed, the catalogue's prices, lives, rents and repairs): one error naming
  // the file and the key, and the key's default in its place.
  // Returns the number refused.
  int CheckRanges();
  static constexpr const char* kFileName = "club.json";
};

}  // namespace content
