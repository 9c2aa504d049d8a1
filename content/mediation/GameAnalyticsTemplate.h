#pragma once
// The analytics service's object, which its adapter puts under the facade's object at start-up.
namespace content {

void RegisterGameAnalyticsTemplate();

}  // namespace content
