#pragma once
// Reads a designer's tunables file (JSON under the assets folder) onto a record's defaults: a key
// left out keeps its default; a missing or broken file keeps them all, with one warning.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Record.h"
#include "engine/core/Resources.h"

namespace content {

template <class T>
T LoadTunables(const std::string& fileName, const std::string& what) {
  T config;
  const auto path = engine::Resources::AssetPath(fileName);
  std::string error;
  bool missing = false;
  const auto text = engine::Resources::ReadJsonAsset(path, error, missing);
  if (!text) {
    if (missing)
      engine::Debug::LogWarning(what + " missing (" + path.string() + ": " + error + "); using defaults");
    else
      engine::Debug::LogError(what + " " + error + "; using defaults");
    return config;
  }
  if (!engine::FromJsonOverwrite(*text, config))
    engine::Debug::LogWarning(what + " " + path.string() + " is not a JSON object; using defaults");
  return config;
}

}  // namespace content
