#pragma once
// A one-line text entry. A press on it focuses it; while focused it takes the text typed this
// frame (Input's inputString, where '\b' erases and '\n' or '\r' ends the edit) and the keys
// Backspace, Delete, Left, Right, Home, End, Return and Escape. Positions and the character limit
// count characters, not bytes, so any UTF-8 text is safe.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

  ContentType contentType = ContentType::Standard;
  bool readOnly = false;
  // The label that shows the text, and the hint shown while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;
  UIEvent<std::string> onSubmit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the character limit) and reports the change.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  // 0 means no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit);

  bool isFocused() const { return focused_; }
  // Caret position in characters, 0 .. length.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  void ActivateInputField();
  void DeactivateInputField();
  // What the label shows (stars for passwords).
  std::string displayText() const;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Accepts(const std::string& utf8Char) const;
  void Insert(const std::string& utf8Char);
  void Backspace();
  void ForwardDelete();
  void SetTextInternal(std::string value, bool notify);
  void UpdateLabel();
  void EndEdit(bool submit);

  std::string text_;
  std::string textAtFocus_;
  int characterLimit_ = 0;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
