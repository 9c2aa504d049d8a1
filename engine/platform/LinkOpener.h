#pragma once
// Opens a link outside the game: the window's opener hands it to the desktop; headless runs and tests
// record it. Only http(s) and store links are opened, whatever a server or an asset asks for.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False when the link was refused or could not be opened.
  virtual bool OpenURL(const std::string& url) = 0;

  // http, https and the stores' own schemes (market, itms-apps, amzn).
  static bool IsOpenable(std::string_view url);
};

class RecordingLinkOpener final : public LinkOpener {
 public:
  bool OpenURL(const std::string& url) override;
  // The links opened, in order (refused ones are not listed).
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
