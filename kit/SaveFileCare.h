#pragma once
// Housekeeping around the save file: damaged files kept aside instead of deleted, and temporary
// files of writes that a kill cut short removed.
#include <filesystem>
#include <string>

namespace PelkoLabs::Tobok::Generic::SaveFileCare {

// Renames `file` to <name>.bad-<UTC time> beside it and keeps only the `keep` newest of those.
// Returns the new path, or an empty one with `error` set when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& file, int keep, std::string& error);

// Removes the temporary files that atomic writes of `file` leave when they are killed mid-way
// (".<name>.tmp.*" beside it). Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);

}  // namespace PelkoLabs::Tobok::Generic::SaveFileCare
