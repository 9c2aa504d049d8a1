#pragma once
// URL-encoded form fields in the order they were sent (the order is part of what is checked).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace productserver {

using FormFields = std::vector<std::pair<std::string, std::string>>;

FormFields ParseForm(std::string_view body);
// The first field of that name.
std::optional<std::string> Field(const FormFields& fields, std::string_view name);

}  // namespace productserver
