#pragma once
// The autoplay bot's way through the menus, by pointer presses only: from the splash screen to the
// main menu, Play, the highest open day, the first playable character, and into the day. It lives
// across scene loads and leaves the day itself to AutoplayBot.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace app {

class MenuBot : public engine::Component {
 public:
  // How long a menu may take to show up before the bot gives up.
  float screenTimeout = 30.0f;

  // The bot pressed Play on the player selection; the day is on its way.
  bool reachedDay() const { return reachedDay_; }
  // Empty while all goes well; "stuck: ..." once the bot could not go on.
  const std::string& failure() const { return failure_; }
  int chosenLevel() const { return chosenLevel_; }
  // Full-screen ads the bot closed on its way through the menus.
  int adsClosed() const { return adsClosed_; }
  int houseAdsClosed() const { return houseAdsClosed_; }

  void Start() override;
  // Until the day is reached, answers what covers the menus (the consent question on a first
  // start, a full-screen ad); the day's own bot does it from there.
  void Update() override;

 private:
  engine::Task Play();
  engine::Task Press(std::string widget, bool* ok);
  // Waits for the scene to be the active one and its widget to show.
  engine::Task Reach(std::string scene, std::string widget, bool* ok);
  engine::Task ChooseLevel(bool* ok);
  engine::Task ChooseCharacter(bool* ok);
  engine::Task CloseOverlay();

  bool reachedDay_ = false;
  std::string failure_;
  int chosenLevel_ = 0;
  int adsClosed_ = 0;
  int houseAdsClosed_ = 0;
  bool closingOverlay_ = false;
};

}  // namespace app
