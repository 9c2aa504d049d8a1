#pragma once
// Enumerations of the kit settings; each value's name is its text form.
#include <string>

namespace PelkoLabs::Tobok::Settings {

enum class CampaignType { LocalCampaign = 0, BrandCampaign = 1, CategoryCampaign = 2, UniversalCampaign = 3 };

enum class Stage { TESTING = 0, PRODUCTION = 1 };

// Name of the value; its number for a value outside the enumeration.
std::string ToString(CampaignType value);
std::string ToString(Stage value);

}  // namespace PelkoLabs::Tobok::Settings
