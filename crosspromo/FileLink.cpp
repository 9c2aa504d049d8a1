/*
 * Decides whether a link sent by the server may become a path in the cache. The folder part must
 * be the expected project's number and the rest a plain file name; only then are the link and the
 * data folder joined.
 */
#include "crosspromo/FileLink.h"

#include <charconv>

namespace PelkoLabs::PelkoAds {
namespace {

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, are not negative and taken for
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

}  // namespace

std::optional<int> ProjectOfFolderName(std::string_view name) {
  int value = 0;
  const char* end = name.data() + name.size();
  const auto [ptr, ec] = std::from_chars(name.data(), end, value);
  // from_chars stops at the first unusable character: "7a" leaves ptr short of end, and 2147483648
  // sets ec.
  if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool IsAcceptedFileLink(std::string_view link, int project) {
  const std::size_t slash = link.find('/');
  if (slash == std::string_view::npos || slash == 0) return false;
  const std::string_view folder = link.substr(0, slash);
  for (const char c : folder)
    if (c < '0' || c > '9') return false;  // digits only: no sign, no drive letter, no root
  const std::optional<int> number = ProjectOfFolderName(folder);
  // For project 12, "12/icon.png" passes, while "12/a/b.png" fails on its second slash.
  return number && *number == project && IsPlainFileName(link.substr(slash + 1));
}

std::optional<std::filesystem::path> CachePathOf(const std::filesystem::path& dataFolder, std::string_view link,
                                                 int project) {
  if (!IsAcceptedFileLink(link, project)) return std::nullopt;
  return dataFolder / std::filesystem::path(link);
}

}  // namespace PelkoLabs::PelkoAds
