#pragma once
// A mediation key for one store, for callers that receive keys from elsewhere
// (VTSettings::OverrideMediationKeys).
#include <string>

namespace PelkoLabs::Shared {

struct MediationData {
  std::string MediationKey;
  std::string Platform;  // a store name

  template <class V>
  void Fields(V& v) {
    v("MediationKey", MediationKey);
    v("Platform", Platform);
  }
};

}  // namespace PelkoLabs::Shared
