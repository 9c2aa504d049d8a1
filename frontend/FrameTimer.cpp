/*
 * Collects frame times in seconds and sums them up in one line of milliseconds, working on a
 * sorted copy so the samples keep their order.
 */
#include "frontend/FrameTimer.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace frontend {

std::string FrameTimer::Summary(std::size_t warmup) const {
  if (samples_.size() <= warmup) return "no frames timed";
  std::vector<double> s(samples_.begin() + static_cast<std::ptrdiff_t>(warmup), samples_.end());
  std::sort(s.begin(), s.end());
  const double mean = std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
  const double median = s[s.size() / 2];
  // Truncates to an index: 50 samples give 47.5, so s[47]. The minimum keeps it within the list.
  const double p95 = s[std::min(s.size() - 1, static_cast<std::size_t>(static_cast<double>(s.size()) * 0.95))];
  char buf[200];
  std::snprintf(buf, sizeof buf,
                "%zu frames: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms (%.0f fps)", s.size(),
                mean * 1e3, median * 1e3, p95 * 1e3, s.back() * 1e3, mean > 0 ? 1.0 / mean : 0.0);
  return buf;
}

}  // namespace frontend
