#pragma once
// Text forms of the kit's enumerations: each value's name, as it is printed, sent and loaded.
#include <string>
#include <string_view>
#include <type_traits>

namespace PelkoLabs::Shared::enum_text {

template <class E>
struct Entry {
  E value;
  std::string_view name;
};

// A value outside the table prints as its number, so that nothing is lost in a log line.
template <class E, std::size_t N>
std::string ToString(const Entry<E> (&table)[N], E value) {
  for (const auto& e : table)
    if (e.value == value) return std::string(e.name);
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Exact, case-sensitive match of a value's name; `out` is untouched on failure.
template <class E, std::size_t N>
bool TryParse(const Entry<E> (&table)[N], std::string_view text, E& out) {
  for (const auto& e : table) {
    if (e.name == text) {
      out = e.value;
      return true;
    }
  }
  return false;
}

}  // namespace PelkoLabs::Shared::enum_text

// Defines ToString(E) and TryParse(text, E&) for an enumeration from its table.
#define GC_ENUM_TEXT_FUNCTIONS(E, table)                                                           \
  std::string ToString(E value) { return ::PelkoLabs::Shared::enum_text::ToString(table, value); } \
  bool TryParse(std::string_view text, E& out) { return ::PelkoLabs::Shared::enum_text::TryParse(table, text, out); }
