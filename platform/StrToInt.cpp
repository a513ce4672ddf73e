/*
 * Parses a whole decimal string into a 32-bit integer and throws EConvertError otherwise.
 */
#include "platform/StrToInt.h"

#include <charconv>
#include <string>

#include "platform/Exceptions.h"

namespace platform {

// Placeholder: decimal only. Replaced by the full conversion.
std::int32_t StrToInt(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" parses as 12 but leaves end before the "a", so it is refused.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        throw EConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
    return value;
}

} // namespace platform
