/*
 * Builds the form fields for the start-up requests and turns the text replies into addresses,
 * records and a catalog. ReadProjectList yields the project ids and promo texts, and
 * ReadCreativeList the creative entries; BuildAdCatalog joins the three into one record per
 * project plus a list of project indexes for each format. The functions keep no state between
 * calls, so the caller carries each result to the next step.
 */
#include "crosspromo/PelkoAdsProtocol.h"

#include <algorithm>

#include "kit/shared/ProductServer.h"
#include "kit/shared/JsonHelper.h"
#include "kit/shared/SharedUtils.h"

namespace PelkoLabs::PelkoAds {
namespace {

using Shared::SharedUtils;

// The server separates its lines with the platform's line separator.
constexpr std::string_view kLineSeparator = "\n";

// Each character of separators splits by itself. Neighbouring separators give empty pieces
// ("a\n\nb" gives "a", "" and "b"), and empty text gives one empty piece, so the result has at
// least one element. The pieces are views into text and must not outlive it.
std::vector<std::string_view> SplitAtAnyOf(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find_first_of(separators, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

// The search goes on after the inserted text, so a replacement that contains the searched string
// is not replaced again. The searched string must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

void AddOnce(std::vector<int>& list, int index) {
  if (std::find(list.begin(), list.end(), index) == list.end()) list.push_back(index);
}

// The colon allows a port, and the brackets with it an IPv6 literal.
bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == ':' || c == '[' || c == ']';
}

}  // namespace

FormFields BaseUrlForm(const std::string& signature) { return {{"Signature", signature}, {"UrlType", "PelkoAds"}}; }

FormFields ProjectListForm(int projectId, const std::string& signature, Shared::Platforms platform,
                           Shared::Brands brand, Shared::ProjectCategory category) {
  return {{"ProjectId", std::to_string(projectId)},
          {"Signature", signature},
          {"Platform", Shared::ToString(platform)},
          {"Brand", Shared::ToString(brand)},
          {"Category", Shared::ToString(category)}};
}

FormFields CreativeListForm(const std::vector<int>& projects, const std::string& signature,
                            Shared::Platforms platform) {
  FormFields form;
  // Keys count from 1: projects {7, 9} give ProjectId1=7 and ProjectId2=9, with Count=2 at the
  // end.
  for (std::size_t i = 0; i < projects.size(); ++i)
    form.emplace_back("ProjectId" + std::to_string(i + 1), std::to_string(projects[i]));
  form.emplace_back("Signature", signature);
  form.emplace_back("Platform", Shared::ToString(platform));
  form.emplace_back("Count", std::to_string(projects.size()));
  return form;
}

std::optional<std::string> CreativeBaseFromReply(std::string_view reply) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = reply.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  // A first non-space character was found, so a last one exists too and the length is at least 1.
  const std::string_view url = reply.substr(first, reply.find_last_not_of(kSpace) - first + 1);
  std::size_t hostStart = 0;
  // The match is case-sensitive; 8 and 7 are the lengths of the two prefixes.
  if (url.starts_with("https://")) hostStart = 8;
  else if (url.starts_with("http://")) hostStart = 7;
  else return std::nullopt;
  // Without a slash after the host, find gives npos and min turns it into the end of the address.
  // A bare scheme leaves an empty host and is refused below.
  const std::size_t hostEnd = std::min(url.find('/', hostStart), url.size());
  if (hostEnd == hostStart) return std::nullopt;
  for (std::size_t i = hostStart; i < hostEnd; ++i)
    if (!IsHostChar(url[i])) return std::nullopt;  // also keeps out user info ('@')
  for (const char c : url.substr(hostEnd)) {
    // Where char is signed, bytes above 0x7f are negative and would wrongly pass the test for 0x20
    // and below.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '?' || c == '#') return std::nullopt;  // one address, no query
  }
  std::string base(url);
  if (!base.ends_with('/')) base += '/';
  return base + Shared::ProductServer::kCreativesFolder;
}

ProjectListReply ReadProjectList(std::string_view reply) {
  ProjectListReply out;
  if (SharedUtils::HasError_VT(reply)) {
    out.status = ProjectListReply::Status::ErrorReport;
    return out;
  }
  const std::vector<std::string_view> lines = SplitAtAnyOf(reply, kLineSeparator);
  // A copy, because the key is rewritten: {"Id":5} becomes {"Project":5}. The replacement covers
  // the whole line, values included.
  std::string first(lines[0]);
  if (first.find("Id") != std::string::npos) first = ReplaceAll(std::move(first), "Id", "Project");
  // Looked for in the whole reply and before the line count, so a one-line reply with this text
  // gives NoPromoMessage, not NoMessageLine.
  if (reply.find("No Promo Message Synced") != std::string_view::npos) {
    out.status = ProjectListReply::Status::NoPromoMessage;
    return out;
  }
  if (lines.size() < 2) {
    out.status = ProjectListReply::Status::NoMessageLine;
    return out;
  }
  // The first line holds the projects and the second the promo texts; further lines are ignored.
  for (const CrossPromoId& id : Shared::JsonHelper::FromJson<CrossPromoId>(first)) out.projects.push_back(id.Project);
  out.promoTexts = Shared::JsonHelper::FromJson<PromoText>(lines[1]);
  return out;
}

std::vector<CrossPromoURL> ReadCreativeList(std::string_view reply) {
  return Shared::JsonHelper::FromJson<CrossPromoURL>(reply);
}

std::vector<std::string> GetLinks(int project, int adType, const std::vector<CrossPromoURL>& url) {
  std::vector<std::string> links;
  for (const CrossPromoURL& e : url)
    if (e.AdType == adType && e.Project == project) links.push_back(e.FileLink);
  return links;
}

std::optional<std::vector<std::string>> GetPromoMessages(int project, const std::vector<PromoText>& promoText) {
  std::optional<std::vector<std::string>> messages;
  for (const PromoText& t : promoText) {
    if (t.Project != project) continue;
    if (!messages) messages.emplace();
    messages->push_back(t.PromoMessage);
  }
  return messages;
}

AdCatalog BuildAdCatalog(const std::vector<int>& projects, const std::vector<PromoText>& promoTxt,
                         const std::vector<CrossPromoURL>& url) {
  AdCatalog c;
  for (std::size_t i = 0; i < projects.size(); ++i) {
    const int p = projects[i];
    const int index = static_cast<int>(i);
    // Added even for a project without entries, so adData[i] belongs to projects[i] and the format
    // lists can hold plain indexes.
    AdData& d = c.adData.emplace_back();
    d.project = p;
    bool first = true;
    for (const CrossPromoURL& e : url) {
      if (e.Project != p) continue;
      if (first) {
        // The name, store link and link lists are set at the project's first entry only; GetLinks
        // scans the whole list itself, so once is enough.
        first = false;
        d.name = e.Name;
        d.downloadLink = e.DownloadLink;
        d.promoMessage = GetPromoMessages(p, promoTxt);
        d.interstitialFileLink = GetLinks(p, 2, url);
        d.videoFileLink = GetLinks(p, 4, url);
        d.interstitialVideoLink = GetLinks(p, 7, url);
      }
      // An entry with an empty link does not make the project eligible for a format, although
      // GetLinks still keeps its place in the list.
      const bool hasLink = !e.FileLink.empty();
      switch (e.AdType) {
        case 1:
          // With several entries of this type, the last one's link is kept.
          d.iconFileLink = e.FileLink;
          // The comma puts both calls under the condition: one icon qualifies the project for icon
          // and banner alike.
          if (hasLink) AddOnce(c.IconAds, index), AddOnce(c.BannerAds, index);
          break;
        case 2:
          if (hasLink) AddOnce(c.InterstitialAds, index), AddOnce(c.NativeAds, index);
          break;
        case 4:
          if (hasLink) AddOnce(c.VideoAds, index);
          break;
        case 7:
          if (hasLink) AddOnce(c.InterstitialVideoAds, index);
          break;
        default:
          break;
      }
    }
  }
  return c;
}

}  // namespace PelkoLabs::PelkoAds
