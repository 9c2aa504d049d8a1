#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace PelkoLabs::Tobok::Generic {

// One placed machine or wall object, in the save record's placing-order list.
struct PlaceableObjectData {
  int id = 0;             // taken from SaveData::LastObjectId when placed
  int categoryIndex = 0;  // category in the placement catalogue
  int objectIndex = 0;    // object within its category
  int remainingLife = 0;  // uses left before it needs repair
  engine::Vector3 position;
  engine::Quaternion rotation;

  PlaceableObjectData() = default;
  PlaceableObjectData(int id_, int categoryIndex_, int objectIndex_, int remainingLife_, engine::Vector3 position_,
                      engine::Quaternion rotation_)
      : id(id_),
        categoryIndex(categoryIndex_),
        objectIndex(objectIndex_),
        remainingLife(remainingLife_),
        position(position_),
        rotation(rotation_) {}

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("categoryIndex", categoryIndex);
    v("objectIndex", objectIndex);
    v("remainingLife", remainingLife);
    v("position", position);
    v("rotation", rotation);
  }
};

}  // namespace PelkoLabs::Tobok::Generic
