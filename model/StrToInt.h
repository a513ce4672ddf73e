#pragma once

#include <cstdint>
#include <string_view>

// Converts a text (UTF-8) to a signed 32-bit integer, or throws EConvertError with the message
// "'<text>' ist kein gültiger Integerwert".
std::int32_t StrToInt(std::string_view text);

