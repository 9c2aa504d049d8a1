#pragma once
// What the scripted doubles share: the calls they recorded, counted or picked by their start.
#include <string>
#include <vector>

namespace services {

inline std::vector<std::string> CallsStartingWith(const std::vector<std::string>& calls, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  return found;
}

inline int CountCallsStartingWith(const std::vector<std::string>& calls, const std::string& prefix) {
  return static_cast<int>(CallsStartingWith(calls, prefix).size());
}

}  // namespace services
