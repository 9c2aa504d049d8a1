#pragma once
// Shared project values (filled from the kit settings) and the two prefixed log channels.
#include <string>
#include <string_view>

#include "kit/shared/SharedEnums.h"

namespace PelkoLabs::Shared {

class SharedUtils {
 public:
  static inline int ProjectID = -1;
  static inline std::string Signature;
  static inline bool EnableLogs = false;
  static inline bool TestAds = false;
  static inline Brands Brand = Brands::Kestrova;
  static inline Platforms Platform = Platforms::Google;
  static inline ProjectCategory Category = ProjectCategory::Action;
  static inline Orientation GameOrientation = Orientation::Landscape;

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

  // Back to the initial values (tests, and a clean start).
  static void ResetToDefaults();
};

}  // namespace PelkoLabs::Shared
