/*
 * Loads the club's tunables and replaces numbers outside their permitted ranges with defaults.
 * Load reads the file over a default configuration and then runs CheckRanges, which passes one
 * ValueCheck through the building, camera, HUD, player and catalogue checks, so that it counts the
 * refusals of them all. Each check takes its fallbacks from a freshly constructed default record.
 * Limits that depend on other values are tested after those values have been settled, so the order
 * of the checks matters.
 */
#include "content/club/ClubConfig.h"

#include <algorithm>
#include <string>

#include "content/TunablesFile.h"
#include "engine/core/ValueCheck.h"

namespace content {
namespace {

using engine::ValueCheck;
using engine::Vector3;

// Two amounts of this size still add up within a 32-bit int, whose maximum is 2,147,483,647.
constexpr int kMostCoins = 1'000'000'000;

std::string Text(Vector3 v) {
  return "(" + ValueCheck::Text(v.x) + ", " + ValueCheck::Text(v.y) + ", " + ValueCheck::Text(v.z) + ")";
}

// Each coordinate within lo..hi; a refused one takes the default's.
void CheckVector(ValueCheck& check, Vector3& v, float lo, float hi, Vector3 fallback, const std::string& key) {
  check.Range(v.x, lo, hi, fallback.x, key + ".x");
  check.Range(v.y, lo, hi, fallback.y, key + ".y");
  check.Range(v.z, lo, hi, fallback.z, key + ".z");
}

void CheckVolume(ValueCheck& check, VolumeConfig& volume, const VolumeConfig& fallback, const std::string& key) {
  CheckVector(check, volume.center, -1000.0f, 1000.0f, fallback.center, key + ".center");
  // The lower bound keeps a trigger box from being flat or turned inside out.
  CheckVector(check, volume.size, 0.1f, 100.0f, fallback.size, key + ".size");
}

void CheckBuilding(ValueCheck& check, BuildingConfig& b) {
  const BuildingConfig d;
  check.Range(b.clubPrice, 0, kMostCoins, d.clubPrice, "building.clubPrice");
  check.Range(b.groundSize, 10.0f, 2000.0f, d.groundSize, "building.groundSize");
  CheckVector(check, b.interiorMin, -1000.0f, 1000.0f, d.interiorMin, "building.interiorMin");
  CheckVector(check, b.interiorMax, -1000.0f, 1000.0f, d.interiorMax, "building.interiorMax");
  // Room for the player to walk in and for the door's opening, on every axis.
  constexpr float kSmallestRoom = 2.0f;
  // Corners that each pass their own range can still lie too close together or be swapped: x from
  // -14 to -13 leaves an extent of 1 and is refused.
  const Vector3 extent = b.interiorMax - b.interiorMin;
  if (extent.x < kSmallestRoom || extent.y < kSmallestRoom || extent.z < kSmallestRoom) {
    check.Refuse("building.interiorMax", "must be at least 2 m beyond building.interiorMin on every axis, got " +
                                             Text(b.interiorMin) + " and " + Text(b.interiorMax) + "; using " +
                                             Text(d.interiorMin) + " and " + Text(d.interiorMax));
    // Both corners are replaced together, since one default corner beside a configured one could
    // again leave too little room.
    b.interiorMin = d.interiorMin;
    b.interiorMax = d.interiorMax;
  }
  // Measured again because the corners may just have been reset; the door limits below must fit
  // the room that will be built.
  const Vector3 room = b.interiorMax - b.interiorMin;
  check.Range(b.wallThickness, 0.05f, 5.0f, d.wallThickness, "building.wallThickness");
  // The door's opening is cut into the front wall, which spans the room's depth (z) and height.
  check.Range(b.doorWidth, 0.5f, room.z, std::min(d.doorWidth, room.z), "building.doorWidth");
  // The fallback is limited as well, because the default door may not fit: in a room 2.0 high, the
  // default height of 2.4 becomes 2.0.
  check.Range(b.doorHeight, 0.5f, room.y, std::min(d.doorHeight, room.y), "building.doorHeight");
  check.Range(b.door.slideDuration, 0.0f, 60.0f, d.door.slideDuration, "building.door.slideDuration");
  CheckVolume(check, b.purchaseTrigger, d.purchaseTrigger, "building.purchaseTrigger");
  CheckVolume(check, b.openCloseTrigger, d.openCloseTrigger, "building.openCloseTrigger");
}

void CheckCamera(ValueCheck& check, CameraConfig& c) {
  const CameraConfig d;
  // Pitch limits short of straight up and down, where the view has no direction left.
  const bool limits = check.Range(c.yMinMax.x, -89.0f, 89.0f, d.yMinMax.x, "camera.yMinMax.x") &
                      check.Range(c.yMinMax.y, -89.0f, 89.0f, d.yMinMax.y, "camera.yMinMax.y");
  // The single & above evaluates both Range calls, so a bad x does not keep y from being checked.
  if (limits && c.yMinMax.y <= c.yMinMax.x) {
    check.Refuse("camera.yMinMax", "must have y above x, got " + ValueCheck::Text(c.yMinMax.x) + " and " +
                                       ValueCheck::Text(c.yMinMax.y) + "; using " + ValueCheck::Text(d.yMinMax.x) +
                                       " and " + ValueCheck::Text(d.yMinMax.y));
    c.yMinMax = d.yMinMax;
  }
  // Checked after the limits, which form its range. The default is clamped to them too: with
  // limits of 20 and 60, the default pitch of 12 becomes 20.
  check.Range(c.initialPitch, c.yMinMax.x, c.yMinMax.y, std::clamp(d.initialPitch, c.yMinMax.x, c.yMinMax.y),
              "camera.initialPitch");
  check.Range(c.sensivity, 0.001f, 10.0f, d.sensivity, "camera.sensivity");
  check.Range(c.offsetChangeSmoothness, 0.0f, 10.0f, d.offsetChangeSmoothness, "camera.offsetChangeSmoothness");
  // Stays short of 0 and 180 degrees, where a perspective view breaks down.
  check.Range(c.fieldOfView, 1.0f, 179.0f, d.fieldOfView, "camera.fieldOfView");
  check.Range(c.wallMargin, 0.0f, 5.0f, d.wallMargin, "camera.wallMargin");
  CheckVector(check, c.freelookOffset, -50.0f, 50.0f, d.freelookOffset, "camera.freelookOffset");
  CheckVector(check, c.aimOffset, -50.0f, 50.0f, d.aimOffset, "camera.aimOffset");
}

void CheckHud(ValueCheck& check, HudConfig& h) {
  const HudConfig d;
  check.Range(h.notificationAnimationDuration, 0.0f, 10.0f, d.notificationAnimationDuration,
              "hud.notificationAnimationDuration");
  check.Range(h.clubLifeInitialFill, 0.0f, 1.0f, d.clubLifeInitialFill, "hud.clubLifeInitialFill");
  // The canvas scales by the screen over this size: it must be a screen's size.
  check.Range(h.referenceResolution.x, 160.0f, 16384.0f, d.referenceResolution.x, "hud.referenceResolution.x");
  check.Range(h.referenceResolution.y, 160.0f, 16384.0f, d.referenceResolution.y, "hud.referenceResolution.y");
}

}  // namespace

ClubConfig ClubConfig::Load() {
  ClubConfig config = LoadTunables<ClubConfig>(kFileName, "Club configuration");
  config.CheckRanges();
  return config;
}

// Corrects the configuration in place, so a second run on the result starts from the replaced
// values.
int ClubConfig::CheckRanges() {
  constexpr int kDaySeconds = 24 * 3600;
  const ItemConfig item;
  engine::ValueCheck check(kFileName);
  CheckBuilding(check, building);
  CheckCamera(check, camera);
  CheckHud(check, hud);
  check.Range(player.moveSpeed, 0.1f, 50.0f, PlayerConfig{}.moveSpeed, "player.moveSpeed");
  for (std::size_t c = 0; c < categories.size(); ++c) {
    for (std::size_t i = 0; i < categories[c].objectsList.size(); ++i) {
      // Taken by reference, so that a replacement lands in the configuration and not in a copy.
      ItemConfig& each = categories[c].objectsList[i];
      // Gives the error the item's exact place in the file, counted from zero: the third item of
      // the first category yields "categories[0].objectsList[2].price".
      const std::string key = "categories[" + std::to_string(c) + "].objectsList[" + std::to_string(i) + "].";
      check.Range(each.price, 0, kMostCoins, item.price, key + "price");
      // Life starts at 1 where the prices and repair values may be 0, so no item enters the
      // catalogue already used up.
      check.Range(each.life, 1, kDaySeconds, item.life, key + "life");
      check.Range(each.rentPerHour, 0, kMostCoins, item.rentPerHour, key + "rentPerHour");
      check.Range(each.repairCost, 0, kMostCoins, item.repairCost, key + "repairCost");
      check.Range(each.repairDuration, 0, kDaySeconds, item.repairDuration, key + "repairDuration");
    }
  }
  return check.refused();
}

}  // namespace content
