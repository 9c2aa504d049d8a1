#pragma once
// Makes sure the save record is loaded before the club's managers read it on their first frame: on
// creation it follows the screens' start-up rule (handler on the game-initialised event, then
// InitializeGame). Components wake before any of them starts, so every club Start sees the record.
#include "engine/core/Component.h"

class ClubSession : public engine::Component {
 public:
  void Awake() override;

  bool initialized() const { return initialized_; }

 private:
  void OnGameInitialized();
  bool initialized_ = false;
};
