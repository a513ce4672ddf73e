/*
 * Turns a text into a 32-bit integer, or into nullopt when the text breaks a rule, so that a test
 * can compare two optionals instead of catching exceptions. Leading blanks go first, then a prefix
 * sends the text down the hexadecimal path, where bit 31 makes the result negative. A text without
 * a prefix is decimal and may carry one sign.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

// A second, deliberately plain reading of the text-to-integer rules, for comparison in the tests:
// it checks the pieces with find_first_not_of, drops leading zeros, rejects by digit count, and
// lets std::stoll/std::stoul convert the few digits that remain.
inline std::optional<std::int32_t> ReferenceStrToInt(const std::string& text)
{
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos)
        return std::nullopt;
    const std::string body = text.substr(start);

    const auto significant = [](const std::string& digits) {
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string::npos ? std::string("0") : digits.substr(first);
    };

    for (const std::string prefix : {"0x", "0X", "$", "x", "X"}) {
        if (body.rfind(prefix, 0) != 0)
            continue;
        const std::string digits = body.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return std::nullopt;
        const std::string rest = significant(digits);
        // Eight hexadecimal digits fill exactly 32 bits, so std::stoul cannot overflow on what
        // passes.
        if (rest.size() > 8)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(std::stoul(rest, nullptr, 16));
        // For FFFFFFFF this gives 4294967295 - 4294967296 = -1.
        return bits >= 0x8000'0000u ? static_cast<std::int32_t>(static_cast<std::int64_t>(bits) - 0x1'0000'0000)
                                    : static_cast<std::int32_t>(bits);
    }

    std::string digits = body;
    bool negative = false;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        digits = body.substr(1);
    }
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::string rest = significant(digits);
    // Ten digits reach at most 9999999999, which long long holds, so std::stoll cannot throw and
    // the range check below decides.
    if (rest.size() > 10)
        return std::nullopt;
    const long long value = negative ? -std::stoll(rest) : std::stoll(rest);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
