#pragma once
// Server replies of the form {"Data": [ {...}, ... ]}, read into a list of records field by field by
// name (see engine/core/Record.h). Input that is not of that form gives an empty list and a warning.
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/Record.h"

namespace PelkoLabs::Shared {

class JsonHelper {
 public:
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    Wrapper<T> reply;
    std::string why;
    const auto j = engine::ParseJsonText(json, &why);
    if (j.is_discarded() || !j.is_object()) {
      engine::Debug::LogWarning("JsonHelper: reply is not a JSON object" + (why.empty() || why == "not JSON" ? "" : " (" + why + ")") +
                                "; no records read");
      return {};
    }
    if (!j.contains("Data")) {
      engine::Debug::LogWarning("JsonHelper: reply has no \"Data\" list; no records read");
      return {};
    }
    engine::FromJsonOverwrite(j, reply);  // element faults are warned about by key, e.g. "Data[2].id"
    return std::move(reply.Data);
  }

 private:
  template <class T>
  struct Wrapper {
    std::vector<T> Data;
    template <class V>
    void Fields(V& v) {
      v("Data", Data);
    }
  };
};

}  // namespace PelkoLabs::Shared
