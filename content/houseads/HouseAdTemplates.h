#pragma once

namespace content {

// The house-ad view templates, for both orientations, at the paths the house-ad system loads.
void RegisterHouseAdTemplates();
// Those of the video formats (interstitial video, native video, video).
void RegisterHouseAdVideoTemplates();

}  // namespace content
