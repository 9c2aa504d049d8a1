/*
 * Runs the start-up sync as a chain of coroutines, each begun by the one before it when that one
 * succeeds: a connectivity probe, the project record, then the ad placements. Replies are checked
 * before they reach TBKSettings, so a rejected one leaves the settings in force untouched.
 * Mediation starts once the project request has been dealt with, whether or not it succeeded, and
 * the placements are not awaited for it. A project ID of -1 ends the chain before any project
 * request is sent, and then mediation is not started from here.
 */
#include "screens/TBK_Initializer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Record.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "kit/settings/TBKSettings.h"
#include "kit/shared/JsonHelper.h"
#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/Vantor.h"

namespace PelkoLabs::Tobok::Controllers {

using engine::net::WebForm;
using engine::net::WebRequest;
using engine::net::WebResult;
using Settings::TBKSettings;
using Shared::ProductServer;
using Shared::SharedUtils;

namespace {

// Guards the casts in FetchProjectData. The upper bound is UniversalCampaign, so that enumerator
// has to keep the highest number and the numbers below it must have no gaps.
bool IsCampaignType(int v) { return v >= 0 && v <= static_cast<int>(Settings::CampaignType::UniversalCampaign); }

// A placements reply is {"Data": [ objects ]}; anything else is treated as an error reply.
bool IsPlacementList(const std::string& text) {
  // The false argument turns parse exceptions off: malformed text yields a discarded value, which
  // is_object() then rejects.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("Data") || !j["Data"].is_array()) return false;
  // An empty array has nothing to reject, so {"Data": []} counts as a valid list.
  for (const auto& e : j["Data"])
    if (!e.is_object()) return false;
  return true;
}

// The two forms differ only in the application's version, which the project form carries third.
WebRequest PostProjectForm(const char* path, bool withVersion) {
  WebForm form;
  form.AddField("ProjectId", std::to_string(TBKSettings::GetProjectID()));
  form.AddField("Signature", TBKSettings::GetSignature());
  if (withVersion) form.AddField("Version", engine::Application::version());
  form.AddField("Platform", Shared::ToString(TBKSettings::GetPlatform()));
  return WebRequest::Post(ProductServer::URL(path), form, ProductServer::RequestOptions());
}

}  // namespace

void TBK_Initializer::Awake() {
  // One sync per process: an initializer in a later copy of the splash scene goes at once.
  if (instance_ && instance_.get() != this) {
    // Returning before the assignment below keeps the first initializer registered.
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance_ = this;
}

void TBK_Initializer::Start() {
  // The retry and both fetches are started on this component, so it has to outlast the splash
  // scene, which may be gone before they finish.
  engine::DontDestroyOnLoad(&gameObject());
  // Applied here with the settings as they stand before any reply, and again in FetchProjectData
  // once the record has changed them.
  TBKSettings::OverrideSharedData();
  StartCoroutine(CheckInternetConnection(0.0f));
}

std::string TBK_Initializer::ProjectAndPlatform() {
  return std::to_string(TBKSettings::GetProjectID()) + " - Platform: " + Shared::ToString(TBKSettings::GetPlatform());
}

void TBK_Initializer::InitializeMediation() {
  if (auto* vantor = Vantor::Vantor::Instance()) vantor->Initialize();
  else engine::Debug::LogWarning("The mediation layer could not be started: there is no \"Vantor\" object");
}

engine::Task TBK_Initializer::CheckInternetConnection(float waitTime) {
  // Real time, so a time scale of zero does not hold up the retry. The first call passes 0; a
  // failed probe starts a new coroutine with kRetrySeconds and lets this one end.
  co_await engine::WaitForSecondsRealtime{waitTime};
  WebRequest request = WebRequest::Get(ProductServer::Addresses().ConnectivityCheckURL, ProductServer::RequestOptions());
  co_await request.Send();
  if (request.result() != WebResult::Success) {
    SharedUtils::ShowMessage_TBK(kNoConnection);
    StartCoroutine(CheckInternetConnection(kRetrySeconds));
  } else {
    SharedUtils::ShowMessage_TBK(kConnected);
    StartCoroutine(FetchProjectData());
  }
}

engine::Task TBK_Initializer::FetchProjectData() {
  if (TBKSettings::GetProjectID() == -1) {
    SharedUtils::ShowError_TBK(kNoProjectId);
    co_return;
  }
  WebRequest request = PostProjectForm(ProductServer::kFetchProject, true);
  co_await request.Send();

  // reply may refer to text held by the request, and shown below is a view of reply, so Dispose
  // has to stay after the last use of both.
  const std::string& reply = request.text();
  TBKVariables variables;
  if (request.result() != WebResult::Success) {
    SharedUtils::ShowError_TBK(request.error());
  } else if (reply.empty() || SharedUtils::HasError_TBK(reply, false) || !engine::FromJsonOverwrite(reply, variables)) {
    // A reply that is not a JSON object is an error reply too, never an exception.
    SharedUtils::ShowError_TBK("Project record not synced to server for Project ID: " + ProjectAndPlatform());
  } else {
    // Trims line breaks for the log only: a reply ending in "\r\n" is logged two characters
    // shorter, while the parsed text stays whole.
    std::string_view shown(reply);
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.remove_suffix(1);
    engine::Debug::Log(shown);
    const TBKSettings& shipped = TBKSettings::Instance();
    // A campaign number outside the enumeration keeps the value in force.
    const auto campaign = IsCampaignType(variables.CampaignType) ? static_cast<Settings::CampaignType>(variables.CampaignType)
                                                                 : shipped.CampaignType;
    // A key missing from the reply leaves 0 in variables, which is in range and is applied. Only a
    // number outside the range, such as -1, falls back to the setting in force.
    const auto campaignOverride = IsCampaignType(variables.CampaignOverride)
                                      ? static_cast<Settings::CampaignType>(variables.CampaignOverride)
                                      : shipped.ReceiveUniversalAds;
    TBKSettings::OverrideProjectSettings(variables.TestAds, variables.ShowAds, variables.ShowCrossPromo,
                                         variables.EnableLog, campaign, campaignOverride);
    SharedUtils::ShowMessage_TBK("Project record fetched from server for Project ID: " + ProjectAndPlatform());
    // Has to follow OverrideProjectSettings, so that the shared data is refreshed from the new
    // values.
    TBKSettings::OverrideSharedData();
    StartCoroutine(FetchProjectPlacements());
  }
  request.Dispose();
  // Reached after a failed request or a rejected reply too; mediation then starts with the
  // settings already in force.
  InitializeMediation();
}

engine::Task TBK_Initializer::FetchProjectPlacements() {
  if (TBKSettings::GetProjectID() == -1) {
    SharedUtils::ShowError_TBK(kNoProjectId);
    co_return;
  }
  WebRequest request = PostProjectForm(ProductServer::kFetchAdPlacements, false);
  co_await request.Send();

  const std::string& reply = request.text();
  if (request.result() != WebResult::Success) {
    SharedUtils::ShowError_TBK(request.error());
  } else if (SharedUtils::HasError_TBK(reply, true) || !IsPlacementList(reply)) {
    SharedUtils::ShowError_TBK("Project ad placements were not synced to server for Project ID: " + ProjectAndPlatform());
  } else {
    // Collected in full before TBKSettings is touched, so the old placements are replaced in one
    // step or, on an error reply, not at all.
    std::vector<Settings::AdPlacements> placements;
    for (const auto& p : Shared::JsonHelper::FromJson<Settings::AdPlacementsServer>(reply)) {
      Settings::AdPlacements placement;
      placement.Use = p.Use != 0;
      // A name outside the enumerations is skipped: it must never turn into their first value.
      if (!Shared::TryParse(p.Placement, placement.PlacementName) ||
          !Shared::TryParse(p.PlacementType, placement.PlacementType)) {
        SharedUtils::ShowWarning_TBK("Ad placement skipped: unknown placement \"" + p.Placement + "\" or type \"" +
                                     p.PlacementType + "\"");
        continue;
      }
      placements.push_back(placement);
    }
    // Entries skipped above are simply absent; if every one was skipped, an empty list is passed.
    TBKSettings::OverridePlacements(std::move(placements));
    SharedUtils::ShowMessage_TBK("Project ad placements fetched from server for Project ID: " + ProjectAndPlatform());
  }
  request.Dispose();
}

}  // namespace PelkoLabs::Tobok::Controllers
