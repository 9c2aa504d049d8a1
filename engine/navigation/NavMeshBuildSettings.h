#pragma once
// Bake parameters. Lengths in metres; the defaults suit walking people in a room of a few tens of metres.
namespace engine {

struct NavMeshBuildSettings {
  float cellSize = 0.2f;     // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size; floors at multiples of it come out exact
  float agentRadius = 0.4f;  // the walkable area keeps this far from walls and obstacles
  float agentHeight = 1.8f;  // clearance needed under ceilings
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;   // degrees
  float minRegionArea = 1.0f;    // m²; smaller islands (box tops) are dropped
  float mergeRegionArea = 8.0f;  // m²
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;          // in cells
  float detailSampleDistance = 6.0f;  // in cells
  float detailSampleMaxError = 1.0f;  // in cell heights
  // Tile edge in cells; a change rebuilds only the tiles it touches.
  int tileSize = 48;
};

}  // namespace engine
