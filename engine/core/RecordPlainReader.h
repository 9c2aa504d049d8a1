#pragma once
// Reads a record straight from its JSON text, without building a JSON tree first: a save with ten
// thousand placed objects reads several times faster. It takes the plain form only: each key at most
// once per object, every value of its field's type, no \u escapes, nesting within the JSON limit.
// On anything else it gives up and the caller reads the text the general way (Record.h), which then
// decides what is valid, what is warned about and what is kept, so the outcome is the same either way.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/JsonText.h"
#include "engine/core/PlainJson.h"
#include "engine/core/RecordFields.h"

namespace engine::record_detail {

template <class F>
bool ReadPlain(PlainJson& in, F& f, int depth);

// An integer field takes an integer within its range, as the general reader does.
template <class I>
bool PlainInteger(const PlainNumber& n, I& out) {
  if (!n.integer) return false;
  if (!n.negative) {
    if (n.magnitude > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(n.magnitude);
    return true;
  }
  const std::int64_t s = n.magnitude == 0 ? 0 : -static_cast<std::int64_t>(n.magnitude - 1) - 1;
  if constexpr (std::is_signed_v<I>) {
    if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min())) return false;
  } else {
    if (s < 0) return false;
  }
  out = static_cast<I>(s);
  return true;
}

template <FieldGroup T>
bool ReadPlainGroup(PlainJson& in, T& group, int depth) {
  if (depth > kMaxJsonDepth || !in.Take('{')) return false;
  in.SkipSpace();
  if (in.Take('}')) return true;
  std::uint64_t seen = 0;  // fields read so far: a key given twice is left to the general reader
  for (;;) {
    std::string_view key;
    if (!in.Key(key)) return false;
    in.SkipSpace();
    if (!in.Take(':')) return false;
    in.SkipSpace();
    int index = 0;
    bool found = false, ok = true;
    auto field = [&](const char* name, auto& value) {
      if (!found && key == name) {
        found = true;
        const std::uint64_t bit = index < 64 ? std::uint64_t{1} << index : 0;
        ok = bit != 0 && (seen & bit) == 0 && ReadPlain(in, value, depth + 1);
        seen |= bit;
      }
      ++index;
    };
    VisitFields(field, group);
    if (!found) ok = in.SkipValue(depth + 1, kMaxJsonDepth);  // unknown keys are ignored
    if (!ok) return false;
    in.SkipSpace();
    if (in.Take(',')) {
      in.SkipSpace();
      continue;
    }
    return in.Take('}');
  }
}

template <class F>
bool ReadPlain(PlainJson& in, F& f, int depth) {
  if constexpr (std::is_same_v<F, bool>) {
    if (in.Literal("true")) {
      f = true;
      return true;
    }
    if (in.Literal("false")) {
      f = false;
      return true;
    }
    return false;
  } else if constexpr (std::is_enum_v<F>) {
    PlainNumber n;
    std::underlying_type_t<F> raw{};
    if (!in.Number(n) || !PlainInteger(n, raw)) return false;
    f = static_cast<F>(raw);
    return true;
  } else if constexpr (std::is_integral_v<F>) {
    PlainNumber n;
    return in.Number(n) && PlainInteger(n, f);
  } else if constexpr (std::is_floating_point_v<F>) {
    if (in.Literal("null")) {
      f = std::numeric_limits<F>::quiet_NaN();  // how a non-finite number is written
      return true;
    }
    PlainNumber n;
    if (!in.Number(n)) return false;
    if constexpr (std::is_same_v<F, float>) {
      if (std::fabs(n.value) >= kFloatLimit) return false;
    }
    f = static_cast<F>(n.value);
    return true;
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (in.Literal("null")) {
      f.clear();
      return true;
    }
    return in.String(f);
  } else if constexpr (IsVector<F>::value) {
    if (depth > kMaxJsonDepth || !in.Take('[')) return false;
    F list;
    in.SkipSpace();
    if (in.Take(']')) {
      f = std::move(list);
      return true;
    }
    for (;;) {
      typename F::value_type element{};
      if (!ReadPlain(in, element, depth + 1)) return false;
      list.push_back(std::move(element));
      in.SkipSpace();
      if (in.Take(',')) {
        in.SkipSpace();
        continue;
      }
      if (!in.Take(']')) return false;
      f = std::move(list);
      return true;
    }
  } else if constexpr (FieldGroup<F>) {
    return ReadPlainGroup(in, f, depth);
  } else {
    static_assert(kUnsupported<F>, "unsupported record field type");
  }
}

// True when the whole text is one object in the plain form, read onto the record; false leaves the
// record partly overwritten, so callers read onto a copy.
template <FieldGroup T>
bool ReadPlainText(std::string_view text, T& record) {
  PlainJson in(text);
  in.SkipSpace();
  if (!ReadPlainGroup(in, record, 1)) return false;
  in.SkipSpace();
  return in.AtEnd();
}

}  // namespace engine::record_detail
