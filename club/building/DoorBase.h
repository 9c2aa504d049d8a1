#pragma once
// A door of the club building.
#include "engine/core/Component.h"

class DoorBase : public engine::Component {
 public:
  virtual void Open() = 0;
  virtual void Close() = 0;
};
