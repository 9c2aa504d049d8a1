#include "content/mediation/GameAnalyticsTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "mediation/VT_GameAnalytics.h"

namespace content {

void RegisterGameAnalyticsTemplate() {
  // The service keeps no scene state of its own here; the object marks where it lives.
  engine::Resources::RegisterPrefab(PelkoLabs::Vantor::VT_GameAnalytics::kTemplatePath,
                                    {"GameAnalytics", [](engine::GameObject&) {}});
}

}  // namespace content
