#pragma once

#include <cstddef>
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

// What a single-line entry keeps of pasted text: its first line, up to the first line feed or
// carriage return ("12\n34", "12\r\n34" and "12\r34" give "12"; a text that starts with a line
// break gives nothing). For UTF-8, UTF-16 and the wide characters of Windows alike.
template <class Char>
[[nodiscard]] constexpr std::basic_string_view<Char> PastedLine(std::basic_string_view<Char> pasted)
{
    for (std::size_t i = 0; i < pasted.size(); ++i)
        if (pasted[i] == Char('\n') || pasted[i] == Char('\r'))
            return pasted.substr(0, i);
    return pasted;
}

} // namespace LoadEntry
