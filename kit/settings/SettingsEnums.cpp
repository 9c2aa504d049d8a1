/*
 * Gives the text form of the settings enumerations. The switches have no default case, so a
 * compiler can warn when a new enumerator lacks a name.
 */
#include "kit/settings/SettingsEnums.h"

namespace PelkoLabs::Tobok::Settings {

std::string ToString(CampaignType value) {
  switch (value) {
    case CampaignType::LocalCampaign:
      return "LocalCampaign";
    case CampaignType::BrandCampaign:
      return "BrandCampaign";
    case CampaignType::CategoryCampaign:
      return "CategoryCampaign";
    case CampaignType::UniversalCampaign:
      return "UniversalCampaign";
  }
  // Reached only by a value cast from outside the enumeration: 7 gives "7".
  return std::to_string(static_cast<int>(value));
}

std::string ToString(Stage value) {
  switch (value) {
    case Stage::TESTING:
      return "TESTING";
    case Stage::PRODUCTION:
      return "PRODUCTION";
  }
  return std::to_string(static_cast<int>(value));
}

}  // namespace PelkoLabs::Tobok::Settings
