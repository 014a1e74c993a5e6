#pragma once
// Small text helpers every layer uses: ASCII case changes and comparisons (the same in every
// locale, so saves and scripts behave alike everywhere) and trimming white space.
#include <string>
#include <string_view>

namespace Platform {

// `text` with A-Z lowered; every other byte as it was.
[[nodiscard]] std::string ToLower(std::string_view text);
// `text` with a-z raised; every other byte as it was.
[[nodiscard]] std::string ToUpper(std::string_view text);
// Whether `a` and `b` are the same apart from the case of A-Z.
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// `text` without the white space (space, tab, line breaks, form feed, vertical tab) at its ends.
[[nodiscard]] std::string Trim(std::string_view text);

}  // namespace Platform
