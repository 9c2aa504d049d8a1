#pragma once
// The product server's house-ad records, read by field name from {"Data": [...]} replies, and the
// per-project record that the rotation works on.
#include <optional>
#include <string>
#include <vector>

namespace PelkoLabs::PelkoAds {

// An entry of the promoted-project list (the server's "Id" key is renamed "Project" before reading).
struct CrossPromoId {
  int Project = 0;

  template <class V>
  void Fields(V& v) {
    v("Project", Project);
  }
};

struct PromoText {
  int Project = 0;
  std::string PromoMessage;

  template <class V>
  void Fields(V& v) {
    v("Project", Project);
    v("PromoMessage", PromoMessage);
  }
};

// One creative file of a promoted project.
struct CrossPromoURL {
  std::string Name;  // the promoted game's display name
  int Project = 0;
  int AdType = 0;            // an AdTypes value
  std::string FileLink;      // relative to the creative base, and the file's place in the cache
  std::string DownloadLink;  // store link opened when the ad is clicked

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Project", Project);
    v("AdType", AdType);
    v("FileLink", FileLink);
    v("DownloadLink", DownloadLink);
  }
};

// One promoted project: its texts and the creatives it rotates through.
struct AdData {
  int project = 0;
  std::optional<std::vector<std::string>> promoMessage;  // none when the project has no message
  std::string name;
  std::string iconFileLink;
  int interstitialFileCounter = 0;
  std::vector<std::string> interstitialFileLink;
  int videoFileCounter = 0;
  std::vector<std::string> videoFileLink;
  int interstitialVideoCounter = 0;
  std::vector<std::string> interstitialVideoLink;
  std::string downloadLink;
};

}  // namespace PelkoLabs::PelkoAds
