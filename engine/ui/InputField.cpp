/*
 * Edits one line of UTF-8 text while the field has focus. Update feeds typed characters and keys
 * to Insert, Backspace, ForwardDelete and the caret, and the text changes all end in
 * SetTextInternal, which applies the limit, refreshes the label and notifies listeners. Focus is
 * tied to the event system's selection: gaining either one brings the other, and EndEdit releases
 * both. Calls between the two can come back into this class, so focused_ is changed before the
 * selection is touched.
 */
#include "engine/ui/InputField.h"

#include <cctype>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Splits UTF-8 into characters; a malformed byte stands as a character of its own.
std::vector<std::string> Characters(const std::string& s) {
  // Each byte lands in exactly one piece, malformed or not, so Join gives back the same string.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 shifted right by 5 is 0x6, so two bytes. A stray
    // continuation byte matches no pattern and counts as 1.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the string is taken byte by byte, so the loop below does
    // not read past the end.
    if (i + len > s.size()) len = 1;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

std::string Join(const std::vector<std::string>& chars) {
  std::string s;
  for (const auto& c : chars) s += c;
  return s;
}

}  // namespace

void InputField::SetCharacterLimit(int limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Setting the same text again cuts it to the new limit; listeners hear of it only if something
  // was cut.
  SetTextInternal(text_, true);
}

void InputField::SetText(const std::string& value) { SetTextInternal(value, true); }

void InputField::SetTextWithoutNotify(const std::string& value) { SetTextInternal(value, false); }

// Stores the text and brings caret, label and hint into line before the callback runs, so a
// handler sees a consistent field. Text equal to the old one refreshes the label but does not
// notify.
void InputField::SetTextInternal(std::string value, bool notify) {
  std::vector<std::string> chars = Characters(value);
  if (characterLimit_ > 0 && static_cast<int>(chars.size()) > characterLimit_) {
    chars.resize(static_cast<std::size_t>(characterLimit_));
    value = Join(chars);
  }
  const bool changed = value != text_;
  text_ = std::move(value);
  // A shorter text can leave the caret beyond its end, and Insert uses it as an index.
  caret_ = std::min(caret_, static_cast<int>(chars.size()));
  UpdateLabel();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
  const int len = static_cast<int>(Characters(text_).size());
  caret_ = position < 0 ? 0 : (position > len ? len : position);
}

std::string InputField::displayText() const {
  if (contentType != ContentType::Password) return text_;
  return std::string(Characters(text_).size(), '*');
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent.get()) label->text = displayText();
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

bool InputField::Accepts(const std::string& ch) const {
  if (ch.empty()) return false;
  const auto b = static_cast<unsigned char>(ch[0]);
  if (ch.size() == 1 && (b < 0x20 || b == 0x7F)) return false;  // control characters
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::IntegerNumber:
      // The size test turns away multi-byte characters before their lead byte is judged. A minus
      // sign is taken only at the start and only once.
      return ch.size() == 1 && (std::isdigit(b) || (b == '-' && caret_ == 0 && text_.find('-') == std::string::npos));
    case ContentType::DecimalNumber:
      return ch.size() == 1 && (std::isdigit(b) || (b == '.' && text_.find('.') == std::string::npos) ||
                                (b == '-' && caret_ == 0 && text_.find('-') == std::string::npos));
    case ContentType::Alphanumeric:
      return ch.size() == 1 && std::isalnum(b);
  }
  return false;
}

void InputField::Insert(const std::string& ch) {
  std::vector<std::string> chars = Characters(text_);
  if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) return;
  if (!Accepts(ch)) return;
  chars.insert(chars.begin() + caret_, ch);
  // The caret moves before the text is stored, so a handler of onValueChanged already finds it
  // behind the new character. The clamp there uses the new length, so it does not undo the step.
  ++caret_;
  SetTextInternal(Join(chars), true);
}

void InputField::Backspace() {
  if (caret_ <= 0) return;
  std::vector<std::string> chars = Characters(text_);
  chars.erase(chars.begin() + (caret_ - 1));
  --caret_;
  SetTextInternal(Join(chars), true);
}

void InputField::ForwardDelete() {
  std::vector<std::string> chars = Characters(text_);
  if (caret_ >= static_cast<int>(chars.size())) return;
  chars.erase(chars.begin() + caret_);
  SetTextInternal(Join(chars), true);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // Set before selecting the object, so that an OnSelect arriving from that call returns at the
  // check above.
  focused_ = true;
  // Kept so that Escape can bring this text back.
  textAtFocus_ = text_;
  caret_ = static_cast<int>(Characters(text_).size());
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != &gameObject())
    es->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EndEdit(false);
}

void InputField::EndEdit(bool submit) {
  // Cleared first: the deselection below may call OnDeselect, and DeactivateInputField must then
  // find nothing to end, or onEndEdit would run twice.
  focused_ = false;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
    es->SetSelectedGameObject(nullptr);
  // A submit reports onSubmit first and then onEndEdit; other endings report only onEndEdit.
  if (submit) onSubmit.Invoke(text_);
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  Selectable::OnDeselect(e);
  DeactivateInputField();
}

void InputField::OnDisable() {
  // Hiding (or destroying) the field drops the focus quietly: no end-of-edit callbacks run while
  // a panel closes or a scene unloads.
  if (focused_) {
    // With the flag already clear, an OnDeselect caused by the next call does not reach EndEdit.
    focused_ = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
      es->SetSelectedGameObject(nullptr);
  }
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_) return;
  // A field made non-interactable during an edit ends it without a submit, keeping the text typed
  // so far.
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  const std::string typed = Input::inputString();
  bool erasedThroughText = false;
  if (!readOnly) {
    for (const std::string& ch : Characters(typed)) {
      if (!focused_) return;  // a handler ended the edit
      if (ch == "\b") {
        Backspace();
        erasedThroughText = true;
      } else if (ch == "\n" || ch == "\r") {
        EndEdit(true);
        // Text typed after the line break is dropped, and the Return key check below cannot end
        // the same edit again.
        return;
      } else {
        Insert(ch);
      }
    }
    // A window that reports Backspace both as text and as a key must not erase twice.
    if (Input::GetKeyDown(KeyCode::Backspace) && !erasedThroughText) Backspace();
    if (Input::GetKeyDown(KeyCode::Delete)) ForwardDelete();
  }
  // Handlers run by the erasing keys may also have ended the edit.
  if (!focused_) return;
  // SetCaretPosition limits the value, so stepping past either end leaves the caret there.
  if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
  if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
  if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
  if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(Characters(text_).size()));
  if (Input::GetKeyDown(KeyCode::Return)) {
    EndEdit(true);
  } else if (Input::GetKeyDown(KeyCode::Escape)) {
    // Escape abandons the edit, as the usual engine's field does.
    SetTextInternal(textAtFocus_, true);
    // The earlier text is put back before this call, so onEndEdit is given that text and onSubmit
    // does not run.
    EndEdit(false);
  }
}

}  // namespace engine
