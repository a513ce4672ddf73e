#include "model/StrToInt.h"

#include <string>

#include "model/Exceptions.h"

namespace {

// The value of one ASCII digit in the given base (10 or 16), or -1 when the byte is none.
int DigitValue(char c, unsigned base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the whole of `digits` as a number in `base`. Fails when there is no digit, when any byte
// is not a digit, or when the value exceeds `limit`. The check after every digit keeps the
// running value at most `limit` * 16 + 15, so any number of (leading zero) digits is safe.
bool ParseDigits(std::string_view digits, unsigned base, std::uint32_t limit, std::uint32_t& value)
{
    if (digits.empty())
        return false;
    std::uint64_t accumulated = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return false;
        accumulated = accumulated * base + static_cast<unsigned>(digit);
        if (accumulated > limit)
            return false;
    }
    value = static_cast<std::uint32_t>(accumulated);
    return true;
}

// Takes away `prefix` from the front of `text` if it is there.
bool ConsumePrefix(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

// Accepted are leading spaces (no other blank, and none behind), then either a decimal number
// with an optional sign, from -2147483648 to 2147483647, or an unsigned hexadecimal number
// behind one of the prefixes "$", "x", "X", "0x", "0X", whose 32 bits are read as a signed value
// ("$FFFFFFFF" is -1). Leading zeros are fine in both forms; anything else is an error that
// quotes the text unchanged.
std::int32_t StrToInt(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    std::uint32_t magnitude = 0;
    if (ConsumePrefix(rest, "0x") || ConsumePrefix(rest, "0X") || ConsumePrefix(rest, "$")
        || ConsumePrefix(rest, "x") || ConsumePrefix(rest, "X")) {
        if (ParseDigits(rest, 16, 0xFFFF'FFFFu, magnitude))
            return static_cast<std::int32_t>(magnitude); // two's complement wrap, defined in C++20
    } else {
        const bool negative = ConsumePrefix(rest, "-");
        if (!negative)
            ConsumePrefix(rest, "+");
        if (ParseDigits(rest, 10, negative ? 0x8000'0000u : 0x7FFF'FFFFu, magnitude))
            return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    }
    throw EConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

