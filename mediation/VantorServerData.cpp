// The fetch of the project's current ad identifiers and banner values from the product server, and
// the reading of its two-line reply.
#include <regex>
#include <string>

#include "engine/core/Record.h"
#include "engine/net/WebRequest.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/JsonHelper.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Vantor {

using Shared::SharedUtils;

namespace {

// One reply line must be {"Data": [ objects ]}; anything else is not a reply we can read.
bool IsDataLine(const std::string& line) {
  const auto j = nlohmann::ordered_json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("Data") || !j["Data"].is_array()) return false;
  for (const auto& row : j["Data"])
    if (!row.is_object()) return false;
  return true;
}

}  // namespace

// The analytics secret key (and any other secret the server sends as an id row) never reaches the log.
std::string MaskMediationSecrets(const std::string& reply) {
  static const std::regex row(R"(\{[^{}]*\})");
  static const std::regex secretNetwork(R"re("Network"\s*:\s*"[^"]*(Secret|APIKey)[^"]*")re");
  static const std::regex key(R"re(("AdKey"\s*:\s*")[^"]*("))re");
  std::string out;
  auto begin = std::sregex_iterator(reply.begin(), reply.end(), row);
  std::size_t last = 0;
  for (auto it = begin; it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    out.append(reply, last, static_cast<std::size_t>(m.position()) - last);
    std::string text = m.str();
    if (std::regex_search(text, secretNetwork)) text = std::regex_replace(text, key, "$1***$2");
    out += text;
    last = static_cast<std::size_t>(m.position() + m.length());
  }
  out.append(reply, last);
  return out;
}

bool Vantor::ApplyMediationReply(const std::string& reply) {
  const auto cut = reply.find('\n');
  if (cut == std::string::npos) return false;
  std::string first = reply.substr(0, cut);
  std::string second = reply.substr(cut + 1);
  if (const auto more = second.find('\n'); more != std::string::npos) second.resize(more);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  if (!second.empty() && second.back() == '\r') second.pop_back();
  if (!IsDataLine(first) || !IsDataLine(second)) return false;
  const auto banners = Shared::JsonHelper::FromJson<BannerData>(first);
  const auto ids = Shared::JsonHelper::FromJson<AdIdData>(second);
  VTSettings::SetMediationDataFromServer(banners, ids);
  return true;
}

void Vantor::ReadMediationReply(const std::string& reply) {
  if (reply.find("Failed") != std::string::npos || reply.find("Invalid") != std::string::npos) {
    SharedUtils::ShowError_VT(MaskMediationSecrets(reply));
  } else if (reply.find("No Data") != std::string::npos) {
    SharedUtils::ShowError_VT("Mediation data is not available on the server for this project!");
  } else if (ApplyMediationReply(reply)) {
    adTimer = VTSettings::GetAdTimer();
    SharedUtils::ShowMessage_VT("Mediation data fetched from server !");
  } else {
    // The shipped identifiers are valid: a reply we cannot read must not leave the run without ads.
    SharedUtils::ShowError_VT("Mediation data from the server could not be read; the shipped values stay.");
  }
}

engine::Task Vantor::FetchMediationData() {
  using engine::net::WebResult;
  using Shared::ProductServer;
  SharedUtils::ShowMessage_VT("Fetching mediation data from server !");
  engine::net::WebForm form;
  form.AddField("Signature", VTSettings::GetSignature());
  form.AddField("ProjectId", std::to_string(SharedUtils::ProjectID.get()));
  form.AddField("Platform", Shared::ToString(VTSettings::GetPlatform()));
  auto request = engine::net::WebRequest::Post(ProductServer::URL(ProductServer::kFetchServerAdIds), form,
                                               ProductServer::RequestOptions());
  co_await request.Send();
  if (request.result() != WebResult::Success) SharedUtils::ShowError_VT(request.error());
  else ReadMediationReply(request.text());
  request.Dispose();
  // Whatever the outcome, the networks start with the values held now.
  InitializeMediation();
}

}  // namespace PelkoLabs::Vantor
