#pragma once
// The game's modal dialog, standing in for the platform's alert: a title, a message and one or two
// buttons, one of them the cancel button. One dialog shows at a time; a request made while one is
// open waits its turn, so no message is lost. Its backdrop covers the screen above every other canvas
// but the fader and takes the presses meant for what lies below. One per scene.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContextRef.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace PelkoLabs::Tobok::Controllers {

struct AlertButton {
  std::string caption;
  std::function<void()> callback;  // may be empty
  bool isCancel = false;
};

class AlertDialog : public engine::Component {
 public:
  static inline engine::ContextRef<AlertDialog> Instance;

  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::Text> Title;
  engine::Ref<engine::Text> Message;
  // Shown in this order; the first takes the first button of a request, the second the second.
  engine::Ref<engine::Button> FirstButton;
  engine::Ref<engine::Button> SecondButton;

  // Shows the dialog, or queues it behind the open one. Without a dialog in the scene the title and
  // message go to the log as a warning, so a headless tool still tells what it would have shown.
  static void Show(std::string title, std::string message, std::vector<AlertButton> buttons);
  // A dialog with one cancel button "Ok".
  static void ShowDismiss(std::string title, std::string message);
  static bool IsOpen();
  // What the open dialog shows (empty when none is open).
  static std::string OpenTitle();
  static std::string OpenMessage();

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Request {
    std::string title;
    std::string message;
    std::vector<AlertButton> buttons;
  };
  void Present(const Request& request);
  void Press(std::size_t index);
  void BindButton(engine::Button* button, std::size_t index);

  std::deque<Request> queue_;  // the front one is on screen
};

}  // namespace PelkoLabs::Tobok::Controllers
