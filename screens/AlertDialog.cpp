/*
 * Runs the modal dialog as a queue whose front request is the one on screen. Show appends a
 * request and presents it only if nothing was open; a button press removes the front, runs its
 * callback and presents the next. The static calls reach the scene's dialog through Instance,
 * which Awake sets, so a request made before that is only logged.
 */
#include "screens/AlertDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace PelkoLabs::Tobok::Controllers {

namespace {

engine::Text* CaptionOf(engine::Button* button) {
  return button ? button->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void AlertDialog::Awake() {
  Instance = this;
  if (Panel) Panel->SetActive(false);
  BindButton(FirstButton.get(), 0);
  BindButton(SecondButton.get(), 1);
}

void AlertDialog::OnDestroy() {
  // A newer dialog may have taken Instance in its own Awake; destroying the older one must not
  // clear that.
  if (Instance.get() == this) Instance = nullptr;
}

void AlertDialog::BindButton(engine::Button* button, std::size_t index) {
  if (!button) return;
  // The listener holds a Ref and tests it, so a click after the dialog is gone does nothing.
  engine::Ref<AlertDialog> self = this;
  button->onClick.AddPersistentListener([self, index] {
    if (self) self->Press(index);
  });
}

void AlertDialog::Show(std::string title, std::string message, std::vector<AlertButton> buttons) {
  AlertDialog* dialog = Instance.get();
  if (!dialog || !dialog->Panel) {
    engine::Debug::LogWarning("No dialog in the scene to show: " + title + ": " + message);
    return;
  }
  if (buttons.empty()) buttons.push_back({"Ok", nullptr, true});
  if (buttons.size() > 2) {
    engine::Debug::LogWarning("A dialog shows at most two buttons; the others of \"" + title + "\" are dropped");
    buttons.resize(2);
  }
  dialog->queue_.push_back({std::move(title), std::move(message), std::move(buttons)});
  // A size of 1 means that the queue was empty before; otherwise Press presents this request when
  // its turn comes.
  if (dialog->queue_.size() == 1) dialog->Present(dialog->queue_.front());
}

void AlertDialog::ShowDismiss(std::string title, std::string message) {
  Show(std::move(title), std::move(message), {{"Ok", nullptr, true}});
}

bool AlertDialog::IsOpen() { return Instance && !Instance->queue_.empty(); }

std::string AlertDialog::OpenTitle() { return IsOpen() ? Instance->queue_.front().title : std::string(); }

std::string AlertDialog::OpenMessage() { return IsOpen() ? Instance->queue_.front().message : std::string(); }

void AlertDialog::Present(const Request& request) {
  if (Title) Title->text = request.title;
  if (Message) Message->text = request.message;
  engine::Button* slots[] = {FirstButton.get(), SecondButton.get()};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!slots[i]) continue;
    // With one button in the request, slot 0 is used and slot 1 is hidden, so no caption from an
    // earlier dialog stays visible.
    const bool used = i < request.buttons.size();
    slots[i]->gameObject().SetActive(used);
    if (engine::Text* caption = CaptionOf(slots[i]); caption && used) caption->text = request.buttons[i].caption;
  }
  Panel->SetActive(true);
}

void AlertDialog::Press(std::size_t index) {
  if (queue_.empty() || index >= queue_.front().buttons.size()) return;
  // Close first: the callback may open the next dialog (a purchase answers with its receipt).
  std::function<void()> callback = queue_.front().buttons[index].callback;
  // Popping destroys the request and its buttons, which is why the callback was copied out first.
  queue_.pop_front();
  if (Panel) Panel->SetActive(false);
  engine::Ref<AlertDialog> self = this;
  if (callback) callback();
  // The callback may have destroyed the dialog, hence the test of self. If B was waiting and the
  // callback shows C, C only joins the queue and B is presented here; if nothing was waiting, Show
  // has already presented C and the active panel prevents a second Present.
  if (self && !queue_.empty() && !Panel->activeSelf()) Present(queue_.front());
}

}  // namespace PelkoLabs::Tobok::Controllers
