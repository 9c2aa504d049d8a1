#pragma once
// The three start-up requests' forms and the reading of their replies, free of any task or state.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/CrossPromoRecords.h"
#include "crosspromo/PelkoAdsTransport.h"
#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::PelkoAds {

FormFields BaseUrlForm(const std::string& signature);
FormFields ProjectListForm(int projectId, const std::string& signature, Shared::Platforms platform,
                           Shared::Brands brand, Shared::ProjectCategory category);
// "ProjectId1".."ProjectIdN", then "Signature", "Platform" and "Count" = N.
FormFields CreativeListForm(const std::vector<int>& projects, const std::string& signature,
                            Shared::Platforms platform);

// The creative base for a base-address reply: the reply, trimmed, with "pelkoads/ads/" after it.
// None unless the reply is one absolute http(s) address (a missing final slash is added).
std::optional<std::string> CreativeBaseFromReply(std::string_view reply);

struct ProjectListReply {
  enum class Status { Read, ErrorReport, NoPromoMessage, NoMessageLine };
  Status status = Status::Read;
  std::vector<int> projects;
  std::vector<PromoText> promoTexts;
};
ProjectListReply ReadProjectList(std::string_view reply);

std::vector<CrossPromoURL> ReadCreativeList(std::string_view reply);

// FileLinks of `project`'s entries of `adType`, in order, empty ones included.
std::vector<std::string> GetLinks(int project, int adType, const std::vector<CrossPromoURL>& url);
// The project's messages in order; none (not an empty list) when it has none.
std::optional<std::vector<std::string>> GetPromoMessages(int project, const std::vector<PromoText>& promoText);

// The per-project records and, per format, the indexes of the projects that can serve it, in
// project order (the rotation shuffles them afterwards).
struct AdCatalog {
  std::vector<AdData> adData;
  std::vector<int> IconAds, BannerAds, InterstitialAds, InterstitialVideoAds, VideoAds, NativeAds;
};
AdCatalog BuildAdCatalog(const std::vector<int>& projects, const std::vector<PromoText>& promoTxt,
                         const std::vector<CrossPromoURL>& url);

}  // namespace PelkoLabs::PelkoAds
