#pragma once
// A creative's FileLink names both its place on the server and its place in the cache, so it is
// the one thing standing between server data and the file system. Only "<project>/<file name>" is
// accepted: a decimal project number equal to the project the link belongs to, one slash, and a
// plain file name (no further separator, no "." or "..", no control characters).
#include <filesystem>
#include <optional>
#include <string_view>

namespace PelkoLabs::PelkoAds {

bool IsAcceptedFileLink(std::string_view link, int project);

// The cache path of an accepted link under `dataFolder`; none for any other link.
std::optional<std::filesystem::path> CachePathOf(const std::filesystem::path& dataFolder, std::string_view link,
                                                 int project);

// The project number of a cache folder's name ("007" is project 7); none when the name is not a
// 32-bit decimal integer.
std::optional<int> ProjectOfFolderName(std::string_view name);

}  // namespace PelkoLabs::PelkoAds
