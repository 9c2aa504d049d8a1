#pragma once
// Presses the widgets of --press in turn, by pointer, as a player would: each once it shows (an
// object of that name, or a button whose label reads so). Screen checks use it to bring up a panel or
// a dialog in the real way before the last frame is taken. It lives across scene loads.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

namespace app {

class PressBot : public engine::Component {
 public:
  std::vector<std::string> presses;
  // How long a widget may take to show up before the bot gives up, in real seconds.
  float widgetTimeout = 30.0f;

  bool finished() const { return finished_; }
  // The widget being waited for or pressed; empty once all are pressed.
  const std::string& pending() const { return pending_; }
  // Empty while all goes well; what could not be pressed otherwise.
  const std::string& failure() const { return failure_; }

  void Start() override;

 private:
  engine::Task PressAll();

  bool finished_ = false;
  std::string pending_;
  std::string failure_;
};

}  // namespace app
