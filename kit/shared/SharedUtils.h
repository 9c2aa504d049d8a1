#pragma once
// Shared project values (filled from the kit settings) and the two prefixed log channels.
#include <string>
#include <string_view>

#include "engine/core/Context.h"
#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Shared {

class SharedUtils {
 public:
  // Held by the current context; each starts at the value below.
  static inline engine::ContextValue<int> ProjectID{-1};
  static inline engine::ContextValue<std::string> Signature;
  static inline engine::ContextValue<bool> EnableLogs{false};
  // The developer asked for both channels whatever the log switch says (--verbose).
  static inline engine::ContextValue<bool> ForceLogs{false};
  static inline engine::ContextValue<bool> TestAds{false};
  static inline engine::ContextValue<Brands> Brand{Brands::Kestrova};
  static inline engine::ContextValue<Platforms> Platform{Platforms::Google};
  static inline engine::ContextValue<ProjectCategory> Category{ProjectCategory::Action};
  static inline engine::ContextValue<Orientation> GameOrientation{Orientation::Landscape};

  // Kit channel: "Tobok: " + message, at information level, only while EnableLogs is on. All three
  // write at the same level; the names say what the caller means.
  static void ShowMessage_TBK(std::string_view message);
  static void ShowWarning_TBK(std::string_view message);
  static void ShowError_TBK(std::string_view message);
  // Mediation channel: the same with "Vantor: ".
  static void ShowMessage_VT(std::string_view message);
  static void ShowWarning_VT(std::string_view message);
  static void ShowError_VT(std::string_view message);

  // The product server reports errors in plain text: true when the reply, lower-cased, contains
  // "failed" (skipped when ignore is true), "sorry", "invalid" or "mismatch".
  static bool HasError_TBK(std::string_view query, bool ignore);
  // The same test with "failed" always included.
  static bool HasError_VT(std::string_view query);
};

}  // namespace PelkoLabs::Shared
