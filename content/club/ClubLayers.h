#pragma once
// Physics layers of the gameplay scene and which of them meet.
namespace content::ClubLayers {

inline constexpr int kFloor = 8;  // ground the player walks on and machines stand on
inline constexpr int kWall = 9;   // walls: wall objects hang on them, the camera stays in front
inline constexpr int kPlayer = 10;
inline constexpr int kTrigger = 11;    // the scene's trigger volumes (club areas, machine actions)
inline constexpr int kPreview = 12;    // placement previews
inline constexpr int kPlaceable = 13;  // placed machines and wall objects

inline constexpr int Mask(int layer) { return 1 << layer; }

// Names the layers and sets which pairs meet: a preview overlaps walls, placed objects and the player
// (so it may not be placed there) but not the floor it rests on, nor trigger volumes.
void Register();

}  // namespace content::ClubLayers
