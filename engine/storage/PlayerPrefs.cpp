/*
 * Keeps a map of integers in one process-wide state and mirrors it to a JSON file. Reads and
 * changes go through Loaded, which reads the file on first use or when the data folder has
 * changed. A change edits the map and calls Flush, which rewrites the whole file. The dirty flag
 * marks a failed write, so that Save knows there is something to retry.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/storage/Storage.h"

namespace engine {
namespace {

struct PrefsState {
  std::optional<std::filesystem::path> loadedFrom;  // the file the values belong to
  std::map<std::string, int> values;
  bool dirty = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

std::optional<int> AsInt(const nlohmann::json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Unsigned is tested first because the library also reports unsigned numbers as integers:
  // 18446744073709551615 read as int64 would become -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(kMax) ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    return v >= kMin && v <= kMax ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
  }
  return std::nullopt;
}

void LoadFrom(PrefsState& s, const std::filesystem::path& file) {
  s.values.clear();
  s.dirty = false;
  // Set before reading, so that a missing or damaged file is not read and warned about again at
  // every access.
  s.loadedFrom = file;
  if (!Storage::Exists(file)) return;
  std::string error;
  const auto text = Storage::ReadAllText(file, error);
  if (!text) {
    Debug::LogWarning("PlayerPrefs: " + error + "; starting with no preferences");
    return;
  }
  // Depth is checked before parsing. Text that fails the check becomes a null value, which the
  // object test below rejects with the same warning as a syntax error.
  const auto j = JsonDepthFault(*text).empty() ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (j.is_discarded() || !j.is_object()) {
    Debug::LogWarning("PlayerPrefs: '" + file.string() +
                      "' is not a valid preferences file (expected a JSON object); starting with no preferences");
    return;
  }
  for (const auto& [key, value] : j.items()) {
    if (const auto v = AsInt(value)) {
      s.values[key] = *v;
    } else {
      Debug::LogWarning("PlayerPrefs: ignoring '" + key + "' in '" + file.string() + "': not an integer");
    }
  }
}

// The store for the current data folder; reloads when the folder has changed.
PrefsState& Loaded() {
  PrefsState& s = State();
  const auto file = PlayerPrefs::FilePath();
  if (!s.loadedFrom || *s.loadedFrom != file) LoadFrom(s, file);
  return s;
}

void Flush(PrefsState& s) {
  if (!Storage::EnsurePersistentDataPath()) {
    s.dirty = true;
    return;
  }
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, value] : s.values) j[key] = value;
  std::string error;
  // The replace handler substitutes invalid UTF-8 in keys, where the default handler would make
  // dump throw.
  if (Storage::WriteAllTextAtomic(*s.loadedFrom, j.dump(4, ' ', false, nlohmann::json::error_handler_t::replace),
                                  error)) {
    s.dirty = false;
  } else {
    s.dirty = true;
    Debug::LogError("PlayerPrefs: preferences not saved: " + error);
  }
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return Storage::PersistentDataPath() / kFileName; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  const auto& values = Loaded().values;
  const auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  PrefsState& s = Loaded();
  s.values[key] = value;
  Flush(s);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsState& s = Loaded();
  // An absent key changes nothing, so no write is spent on it.
  if (s.values.erase(key) > 0) Flush(s);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = Loaded();
  s.values.clear();
  Flush(s);
}

void PlayerPrefs::Save() {
  PrefsState& s = Loaded();
  if (s.dirty) Flush(s);
}

// Only the path is cleared here; the next LoadFrom then discards the values, including those not
// yet saved.
void PlayerPrefs::Reload() { State().loadedFrom.reset(); }

}  // namespace engine
