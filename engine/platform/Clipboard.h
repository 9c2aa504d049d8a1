#pragma once
// The system clipboard, where sharing puts its text on a desktop: the window's clipboard hands it to
// the desktop; headless runs and tests keep it in memory.
#include <string>

namespace engine {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the system refused the text.
  virtual bool SetText(const std::string& text) = 0;
  virtual std::string GetText() const = 0;
};

class RecordingClipboard final : public Clipboard {
 public:
  bool SetText(const std::string& text) override;
  std::string GetText() const override { return text_; }

  bool accept = true;  // a test makes the clipboard refuse
  int writes = 0;      // attempts, refused ones included

 private:
  std::string text_;
};

}  // namespace engine
