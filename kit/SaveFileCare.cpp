/*
 * Sets damaged save files aside under time-stamped names and clears leftover temporaries. Both
 * jobs find their files through Matching, whose sorted result lets MoveAside treat the first
 * entries as the oldest.
 */
#include "kit/SaveFileCare.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

namespace PelkoLabs::Tobok::Generic::SaveFileCare {
namespace fs = std::filesystem;
namespace {

// Sorts as it was made: 20261224T110203.123Z.
std::string UtcStamp() {
  using namespace std::chrono;
  // Seconds and milliseconds come from this one clock reading, so they describe the same instant.
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[96];  // room for any int the compiler imagines, so the length check stays quiet
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // Zero-padded, fixed-width fields make text order equal time order. tm_year counts from 1900 and
  // tm_mon from 0, hence the additions.
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
  return text;
}

std::vector<fs::path> Matching(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  std::error_code ec;
  // An error, such as a missing folder, ends the walk and leaves what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().starts_with(prefix)) found.push_back(it->path());
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

fs::path MoveAside(const fs::path& file, int keep, std::string& error) {
  const fs::path folder = file.parent_path();
  const std::string prefix = file.filename().string() + ".bad-";
  const std::string stamp = UtcStamp();
  fs::path target = folder / (prefix + stamp);
  std::error_code ec;
  // Two in one millisecond: a suffix that still sorts after the first.
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)) && n < 100; ++n)
    target = folder / (prefix + stamp + "-" + std::to_string(n / 10) + std::to_string(n % 10));
  // The target is in the same folder, so this is a plain rename and not a copy between file
  // systems.
  fs::rename(file, target, ec);
  if (ec) {
    error = "cannot move '" + file.string() + "' aside: " + ec.message();
    return {};
  }
  std::vector<fs::path> kept = Matching(folder, prefix);
  // With five files and keep 3, indexes 0 and 1 go. Adding keep to i avoids a subtraction that
  // would wrap when fewer than keep files exist. A failed removal does not change the result.
  for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < kept.size(); ++i) fs::remove(kept[i], ec);
  return target;
}

// A write in progress uses the same name pattern, so call this only when none is running. Links
// and directories are left alone and not counted.
int RemoveStaleTemporaries(const fs::path& file) {
  int removed = 0;
  std::error_code ec;
  for (const fs::path& temp : Matching(file.parent_path(), "." + file.filename().string() + ".tmp."))
    if (fs::is_regular_file(fs::symlink_status(temp, ec)) && fs::remove(temp, ec)) ++removed;
  return removed;
}

}  // namespace PelkoLabs::Tobok::Generic::SaveFileCare
