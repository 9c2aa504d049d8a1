#pragma once
// The run's one interval-ad object with its loading panel and close button; the first scene of a run
// makes it and it lives on across scene loads.
namespace content {

inline constexpr const char* kIntervalAdObject = "TBK_IntervalAd";
inline constexpr const char* kIntervalAdPanel = "IntervalAdLoadingPanel";
inline constexpr const char* kIntervalAdCloseButton = "IntervalAdCloseButton";

// Makes it unless one exists already.
void EnsureIntervalAd();

}  // namespace content
