#pragma once
// Social links shown on the main menu, one set per store. Deliberately outside the kit's namespaces,
// where the asset format has always kept it.
#include <string>

struct SocialMediaLinks {
  std::string Facebook;
  std::string Instagram;
  std::string Youtube;

  template <class V>
  void Fields(V& v) {
    v("Facebook", Facebook);
    v("Instagram", Instagram);
    v("Youtube", Youtube);
  }

  bool operator==(const SocialMediaLinks&) const = default;
};
