#pragma once
// Serialisable records. A record lists its fields once, in declaration order:
//
//   struct PlayerData {
//     bool Unlocked = false;
//     int Level = 1;
//     template <class V> void Fields(V& v) { v("Unlocked", Unlocked); v("Level", Level); }
//   };
//
// The same list drives writing (ToJson, ToJsonText) and reading (FromJsonOverwrite), so what is
// stored and what is read back can never drift apart. Reading overlays a JSON object onto an existing
// record: a key present replaces the field, an absent key keeps it, unknown keys are ignored, and a
// value of the wrong type keeps the field and logs a warning naming the key.
//
// Field types: bool, integers, float, double, std::string, enums (as their integer value),
// Vector2/Vector3/Quaternion/Color (as {"x":..} / {"r":..} objects), std::vector of any of these
// (a present list replaces the whole list), and nested records. A float is written in its own shortest
// decimal form; a non-finite one, which JSON cannot hold, as null, which reads back as NaN.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/RecordFields.h"
#include "engine/core/RecordPlainReader.h"

namespace engine {

namespace record_detail {

using Json = nlohmann::ordered_json;

// The float's own shortest decimal form as a double: 0.1f is written as 0.1, not 0.10000000149011612.
inline double ShortestDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);  // JSON has no such number; written as null
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
  double d = 0;
  std::from_chars(buf, end, d);
  return d;
}

template <class F>
Json WriteValue(const F& f);

class Writer {
 public:
  explicit Writer(Json& out) : out_(out) {}
  template <class F>
  void operator()(const char* key, F& field) {
    out_[key] = WriteValue(field);
  }

 private:
  Json& out_;
};

template <FieldGroup T>
Json WriteGroup(const T& group) {
  Json out = Json::object();
  Writer w(out);
  // Fields() is one list for reading and writing, so it is not const; the writer only reads.
  VisitFields(w, const_cast<T&>(group));
  return out;
}

template <class F>
Json WriteValue(const F& f) {
  if constexpr (std::is_same_v<F, bool>) {
    return f;
  } else if constexpr (std::is_enum_v<F>) {
    return static_cast<std::underlying_type_t<F>>(f);
  } else if constexpr (std::is_same_v<F, float>) {
    return ShortestDouble(f);
  } else if constexpr (std::is_integral_v<F> || std::is_same_v<F, double>) {
    return f;
  } else if constexpr (std::is_same_v<F, std::string>) {
    return f;
  } else if constexpr (IsVector<F>::value) {
    Json a = Json::array();
    a.get_ref<Json::array_t&>().reserve(f.size());
    for (const auto& e : f) a.push_back(WriteValue<typename F::value_type>(e));
    return a;
  } else if constexpr (FieldGroup<F>) {
    return WriteGroup(f);
  } else {
    static_assert(kUnsupported<F>, "unsupported record field type");
  }
}

// --- Text: written straight into one string, in the layout of nlohmann's dump (4-space indent), which is
// several times faster than building a JSON tree first. Saves are rewritten in full on every change.

void AppendString(std::string& out, std::string_view text);  // quoted, escaped, invalid UTF-8 replaced
void AppendNumber(std::string& out, float value);            // shortest form; non-finite as null
void AppendNumber(std::string& out, double value);
void AppendInteger(std::string& out, long long value);
void AppendUnsigned(std::string& out, unsigned long long value);

struct TextOut {
  std::string& s;
  int indent;  // spaces per level; negative for compact text
  // With a sink, the text is handed over in pieces once it passes flushAt, and s is emptied.
  void (*sink)(void* context, std::string_view piece) = nullptr;
  void* sinkContext = nullptr;
  std::size_t flushAt = 0;

  void Newline(int depth) {
    if (indent < 0) return;
    s += '\n';
    s.append(static_cast<std::size_t>(depth * indent), ' ');
  }
  void MaybeFlush() {
    if (sink && s.size() >= flushAt) Flush();
  }
  void Flush() {
    if (!sink || s.empty()) return;
    sink(sinkContext, s);
    s.clear();
  }
};

template <class F>
void WriteText(TextOut& o, const F& f, int depth);

template <FieldGroup T>
void WriteGroupText(TextOut& o, const T& group, int depth) {
  o.s += '{';
  bool first = true;
  auto field = [&o, &first, depth](const char* key, const auto& value) {
    if (!first) o.s += ',';
    first = false;
    o.Newline(depth + 1);
    AppendString(o.s, key);
    o.s += o.indent < 0 ? ":" : ": ";
    WriteText(o, value, depth + 1);
  };
  VisitFields(field, const_cast<T&>(group));  // see WriteGroup
  if (!first) o.Newline(depth);
  o.s += '}';
}

template <class F>
void WriteText(TextOut& o, const F& f, int depth) {
  if constexpr (std::is_same_v<F, bool>) {
    o.s += f ? "true" : "false";
  } else if constexpr (std::is_enum_v<F>) {
    WriteText(o, static_cast<std::underlying_type_t<F>>(f), depth);
  } else if constexpr (std::is_floating_point_v<F>) {
    AppendNumber(o.s, f);
  } else if constexpr (std::is_integral_v<F> && std::is_signed_v<F>) {
    AppendInteger(o.s, f);
  } else if constexpr (std::is_integral_v<F>) {
    AppendUnsigned(o.s, f);
  } else if constexpr (std::is_same_v<F, std::string>) {
    AppendString(o.s, f);
  } else if constexpr (IsVector<F>::value) {
    o.s += '[';
    bool first = true;
    for (const auto& e : f) {
      if (!first) o.s += ',';
      first = false;
      o.Newline(depth + 1);
      WriteText<typename F::value_type>(o, e, depth + 1);
      o.MaybeFlush();
    }
    if (!first) o.Newline(depth);
    o.s += ']';
  } else if constexpr (FieldGroup<F>) {
    WriteGroupText(o, f, depth);
  } else {
    static_assert(kUnsupported<F>, "unsupported record field type");
  }
}

template <class I>
bool ReadInteger(const Json& j, I& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const auto s = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
          s > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
        return false;
    } else {
      if (s < 0 || static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return false;
    }
    out = static_cast<I>(s);
    return true;
  }
  return false;
}

// Where a value sits, for warnings: "PlaceablesList[2].position.x". Built only when a warning is written.
struct KeyPath {
  const KeyPath* parent = nullptr;
  const char* name = nullptr;  // a field, or nullptr for a list element
  std::size_t index = 0;

  std::string Text() const {
    std::string head = parent ? parent->Text() : std::string();
    if (!name) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + name;
  }
};

inline void WarnWrongType(const KeyPath& key, const char* expected, const Json& j) {
  Debug::LogWarning("JSON field '" + key.Text() + "': expected " + expected + ", found " + j.type_name() +
                    "; keeping its value");
}

template <class F>
void ReadValue(const Json& j, F& f, const KeyPath& key);

class Reader {
 public:
  Reader(const Json& object, const KeyPath* parent) : object_(object), parent_(parent) {}
  template <class F>
  void operator()(const char* key, F& field) {
    const auto it = object_.find(key);
    if (it == object_.end()) return;
    ReadValue(*it, field, KeyPath{parent_, key, 0});
  }

 private:
  const Json& object_;
  const KeyPath* parent_;
};

template <class F>
void ReadValue(const Json& j, F& f, const KeyPath& key) {
  if constexpr (std::is_same_v<F, bool>) {
    if (j.is_boolean())
      f = j.get<bool>();
    else
      WarnWrongType(key, "a boolean", j);
  } else if constexpr (std::is_enum_v<F>) {
    std::underlying_type_t<F> raw{};
    if (ReadInteger(j, raw))
      f = static_cast<F>(raw);
    else
      WarnWrongType(key, "an integer (enumeration value)", j);
  } else if constexpr (std::is_integral_v<F>) {
    if (!ReadInteger(j, f)) WarnWrongType(key, "an integer in range", j);
  } else if constexpr (std::is_floating_point_v<F>) {
    if (j.is_null()) {
      // How a non-finite number is written; reading it back as NaN keeps write-read-write stable.
      f = std::numeric_limits<F>::quiet_NaN();
      return;
    }
    if (!j.is_number()) {
      WarnWrongType(key, "a number", j);
      return;
    }
    const double d = j.get<double>();
    if constexpr (std::is_same_v<F, float>) {
      if (std::isfinite(d) && std::fabs(d) >= kFloatLimit) {
        WarnWrongType(key, "a number in float range", j);
        return;
      }
    }
    f = static_cast<F>(d);
  } else if constexpr (std::is_same_v<F, std::string>) {
    if (j.is_string())
      f = j.get_ref<const std::string&>();
    else if (j.is_null())
      f.clear();  // a null string reads as empty, the form it is written in
    else
      WarnWrongType(key, "a string", j);
  } else if constexpr (IsVector<F>::value) {
    if (!j.is_array()) {
      WarnWrongType(key, "a list", j);
      return;
    }
    F list;
    list.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      typename F::value_type element{};
      ReadValue(j[i], element, KeyPath{&key, nullptr, i});
      list.push_back(std::move(element));
    }
    f = std::move(list);
  } else if constexpr (FieldGroup<F>) {
    if (!j.is_object()) {
      WarnWrongType(key, "an object", j);
      return;
    }
    Reader r(j, &key);
    VisitFields(r, f);
  } else {
    static_assert(kUnsupported<F>, "unsupported record field type");
  }
}

}  // namespace record_detail

// The record as a JSON object, keys in declaration order.
template <FieldGroup T>
nlohmann::ordered_json ToJson(const T& record) {
  return record_detail::WriteGroup(record);
}

// The record's JSON text, the one routine for text that is stored or hashed; pretty is indented by four
// spaces. It parses to ToJson(record). Text that is not valid UTF-8 is written with replacement
// characters rather than failing the whole write.
template <FieldGroup T>
std::string ToJsonText(const T& record, bool pretty = true) {
  // Records of one type are written again and again at about the same size (a save on every change),
  // so the last size saves the string's repeated growth and copying.
  thread_local std::size_t sizeHint[2] = {0, 0};
  std::string text;
  text.reserve(sizeHint[pretty] + sizeHint[pretty] / 8);
  record_detail::TextOut out{text, pretty ? 4 : -1};
  record_detail::WriteGroupText(out, record, 0);
  sizeHint[pretty] = text.size();
  return text;
}

// The same text handed to sink(std::string_view) in pieces of about `piece` bytes, in order, so that a
// large record is hashed without holding its whole text.
template <FieldGroup T, class Sink>
void StreamJsonText(const T& record, Sink& sink, bool pretty = true, std::size_t piece = 64u << 10) {
  std::string buffer;
  buffer.reserve(piece + piece / 4);
  record_detail::TextOut out{buffer, pretty ? 4 : -1};
  out.sink = [](void* context, std::string_view text) { (*static_cast<Sink*>(context))(text); };
  out.sinkContext = &sink;
  out.flushAt = piece;
  record_detail::WriteGroupText(out, record, 0);
  out.Flush();
}

// Overlays a JSON object onto the record (see the top of this file). A value that is not an object
// leaves the record unchanged and logs a warning.
// (A template on the JSON type so that a C string goes to the text overload, not to a JSON string.)
template <class J, FieldGroup T>
requires std::same_as<J, nlohmann::ordered_json>
void FromJsonOverwrite(const J& j, T& record) {
  if (!j.is_object()) {
    Debug::LogWarning(std::string("JSON record: expected an object, found ") + j.type_name() + "; nothing read");
    return;
  }
  record_detail::Reader r(j, nullptr);
  VisitFields(r, record);
}

// Reads the text and overlays it. Returns false, leaving the record unchanged, when the text is
// nested too deep to parse safely (see JsonText.h), not valid JSON or not an object; `why`, when
// given, then says which ("nested deeper than 64 levels", "not JSON", "not a JSON object").
// Text in the plain form is read straight onto a copy of the record (RecordPlainReader.h); any other
// goes through a JSON tree, with the same outcome.
template <FieldGroup T>
bool FromJsonOverwrite(std::string_view text, T& record, std::string* why = nullptr) {
  if constexpr (std::is_copy_assignable_v<T>) {
    T copy = record;
    if (record_detail::ReadPlainText(text, copy)) {
      record = std::move(copy);
      return true;
    }
  }
  const auto j = ParseJsonText(text, why);
  if (j.is_discarded()) return false;
  if (!j.is_object()) {
    if (why) *why = "not a JSON object";
    return false;
  }
  FromJsonOverwrite(j, record);
  return true;
}

}  // namespace engine
