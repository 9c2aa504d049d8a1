#pragma once
// A mesh put together from the built-in primitives: each sub-mesh is one primitive placed in the
// mesh's own axes, drawn with the renderer's material of the same index. Meshes are shared assets,
// as materials are: many objects may draw one, so an object of many fixed parts costs one filter
// and one renderer, and a thousand objects of one look share a single mesh.
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/MeshFilter.h"

namespace engine {

class Mesh {
 public:
  struct SubMesh {
    PrimitiveType primitive = PrimitiveType::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // in its own axes, which `rotation` turns
    Quaternion rotation = Quaternion::identity();
  };

  std::string name;
  std::vector<SubMesh> subMeshes;

  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  // Adds a sub-mesh; returns its index, which is its material's slot in the renderer.
  int Add(PrimitiveType primitive, Vector3 center, Vector3 size, Quaternion rotation = Quaternion::identity()) {
    subMeshes.push_back({primitive, center, size, rotation});
    return subMeshCount() - 1;
  }
};

}  // namespace engine
