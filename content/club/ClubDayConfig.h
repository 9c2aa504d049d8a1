#pragma once
// The designer's tunables of the club's working day, read from the same "club.json" as the rest of
// the gameplay scene: the shift, the customers and their looks, the building's wear and maintenance
// options, the dirt decals and the machines' repair signs. A key left out keeps the default below.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace content {

struct ShiftConfig {
  int timeInMinutes = 5;
  template <class V>
  void Fields(V& v) {
    v("timeInMinutes", timeInMinutes);
  }
};

// Whole seconds, x inclusive and y exclusive.
struct SecondsRange {
  int x = 0;
  int y = 1;
  template <class V>
  void Fields(V& v) {
    v("x", x);
    v("y", y);
  }
};

// One kind of customer: the colours and build of a boxy figure.
struct CustomerLookConfig {
  std::string name;
  float height = 1.75f;
  float build = 1.0f;  // widens the torso and limbs
  engine::Color skinColor{0.92f, 0.76f, 0.62f, 1};
  engine::Color hairColor{0.2f, 0.12f, 0.06f, 1};
  engine::Color shirtColor{0.2f, 0.4f, 0.8f, 1};
  engine::Color pantsColor{0.15f, 0.15f, 0.2f, 1};
  bool cap = false;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("height", height);
    v("build", build);
    v("skinColor", skinColor);
    v("hairColor", hairColor);
    v("shirtColor", shirtColor);
    v("pantsColor", pantsColor);
    v("cap", cap);
  }
};

struct CustomersConfig {
  SecondsRange machineUsageTimeMinMax{30, 61};
  SecondsRange waitTimeMinMax{20, 41};
  float walkSpeed = 2.2f;
  float stoppingDistance = 0.2f;
  std::string rentPaidSound = "Sounds/Club/RentPaid";
  // Height of the countdown panels above the head.
  float panelHeight = 0.45f;
  // The panels' height on a 720-line screen, in pixels (x the least, y the most): near the
  // camera they shrink, far away they grow, so that they stay readable and never fill the view.
  engine::Vector2 panelPixelHeightMinMax{26, 58};
  std::vector<CustomerLookConfig> looks;
  template <class V>
  void Fields(V& v) {
    v("machineUsageTimeMinMax", machineUsageTimeMinMax);
    v("waitTimeMinMax", waitTimeMinMax);
    v("walkSpeed", walkSpeed);
    v("stoppingDistance", stoppingDistance);
    v("rentPaidSound", rentPaidSound);
    v("panelHeight", panelHeight);
    v("panelPixelHeightMinMax", panelPixelHeightMinMax);
    v("looks", looks);
  }
};

// One maintenance option: the building's walls take this colour and texture after the repair.
struct MaintenanceOptionConfig {
  std::string name;
  int price = 500;
  engine::Color color{0.8f, 0.78f, 0.74f, 1};
  std::string texture;  // picture path; also shown on the option's button
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("price", price);
    v("color", color);
    v("texture", texture);
  }
};

// A dirt decal on one of the building's surfaces, placed in the surface's own axes: `position` is
// the offset from the surface's centre, and the decal lies on the face towards the club's inside.
struct DirtDecalConfig {
  std::string surface = "BackWall";
  engine::Vector3 position;
  float size = 1.0f;
  float angle = 0.0f;  // turn within the surface, degrees
  std::string sprite;
  template <class V>
  void Fields(V& v) {
    v("surface", surface);
    v("position", position);
    v("size", size);
    v("angle", angle);
    v("sprite", sprite);
  }
};

struct MaintenanceConfig {
  int lifeTime = 240;
  int repairTime = 10;
  float dirtAlpha = 0.7f;
  std::vector<MaintenanceOptionConfig> options;
  std::vector<DirtDecalConfig> dirtDecals;
  template <class V>
  void Fields(V& v) {
    v("lifeTime", lifeTime);
    v("repairTime", repairTime);
    v("dirtAlpha", dirtAlpha);
    v("options", options);
    v("dirtDecals", dirtDecals);
  }
};

// The signs over a machine: a warning while it is damaged, another while it is being repaired.
struct RepairSignsConfig {
  std::string warningText = "Repair me!";
  engine::Color warningColor{0.85f, 0.1f, 0.1f, 0.95f};
  std::string repairingText = "Repairing...";
  engine::Color repairingColor{1.0f, 0.8f, 0.1f, 0.95f};
  float heightAboveMachine = 0.45f;
  template <class V>
  void Fields(V& v) {
    v("warningText", warningText);
    v("warningColor", warningColor);
    v("repairingText", repairingText);
    v("repairingColor", repairingColor);
    v("heightAboveMachine", heightAboveMachine);
  }
};

struct ClubDayConfig {
  ShiftConfig shift;
  CustomersConfig customers;
  MaintenanceConfig maintenance;
  RepairSignsConfig repairSigns;
  template <class V>
  void Fields(V& v) {
    v("shift", shift);
    v("customers", customers);
    v("maintenance", maintenance);
    v("repairSigns", repairSigns);
  }

  // The day's part of the scene configuration file; the defaults above, with a warning, when the
  // file is missing or not a JSON object.
  // Out-of-range values are refused (see CheckRanges).
  static ClubDayConfig Load();
  // Refuses each value the day cannot run with: one error naming the file and the key, and the
  // key's default in its place. Returns the number refused.
  int CheckRanges();
  // The longest shift, a whole day: its length in seconds stays far inside an int.
  static constexpr int kLongestShiftMinutes = 24 * 60;
};

}  // namespace content
