#pragma once
// What the game knows about itself as an installed application, and the way out to a browser or
// store: the product name and version string of this build, and opening a link.
#include <string>

namespace engine {

class Application {
 public:
  // The build's own values unless set (tests set their own).
  static const std::string& productName();
  static const std::string& version();
  static void SetProductInfo(std::string productName, std::string version);
  static void ResetProductInfo();

  // Opens an http(s) or store link with the world's link opener; false when it was refused.
  static bool OpenURL(const std::string& url);
};

}  // namespace engine
