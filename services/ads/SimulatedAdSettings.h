#pragma once
// How the simulated ad networks behave: how often a load brings an ad, how often a load or a show
// fails, how long a load takes, how long a rewarded video plays.
#include <cstdint>
#include <string>

namespace services {

struct SimulatedAdSettings {
  float fillRate = 0.9f;     // share of loads that bring an ad ("No fill" otherwise)
  float failureRate = 0.05f; // share of loads and of shows that fail with a network error
  float minLatency = 0.5f;   // seconds of real time until a load answers
  float maxLatency = 2.5f;
  float rewardedSeconds = 5.0f;  // a rewarded video plays this long before its reward and close button
  std::uint64_t seed = 1;

  // Clamps every value into its range; returns the first complaint, empty when all were in range.
  std::string Clamp();
};

}  // namespace services
