#pragma once

#include <string>
#include <string_view>

// The entry of the load: typed characters other than the digits 0 to 9 are dropped, as the
// window's entry drops them (pasted text is not typed and passes as it is).
namespace LoadEntry {

[[nodiscard]] constexpr bool Typable(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// What stays of typed text (UTF-8): its digits.
[[nodiscard]] std::string TypedDigits(std::string_view typed);

} // namespace LoadEntry
