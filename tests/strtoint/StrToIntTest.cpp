/*
 * Checks StrToInt against a table of chosen texts, against two messages spelled out in full, and
 * against ReferenceStrToInt on 200000 generated texts. The table and the message tests look at the
 * EConvertError itself, while the random test turns it into an empty optional so that both
 * readings can be compared directly. The generator draws from one engine with a fixed seed, so a
 * reported text comes up again at the same index when the same build is rerun.
 */
#include "model/StrToInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "model/Exceptions.h"
#include "ReferenceStrToInt.h"

namespace {

// Shows a text with its control and non-ASCII bytes as \xNN, so that failures stay readable.
std::string Visible(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        // Plain char may be signed, and a byte such as 0xC3 would then reach snprintf as a
        // negative int, printed with leading F digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            // Backslash, x, two digits and the closing NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return '"' + shown + '"';
}

// The ü is given as its two UTF-8 bytes. Joining std::string objects keeps a NUL inside the text.
std::string ExpectedMessage(const std::string& text)
{
    return "'" + text + "' ist kein g\xC3\xBCltiger Integerwert";
}

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct Case {
    std::string name;
    std::string text;
    std::optional<std::int32_t> value; // empty: the conversion must fail
};

// Also names the test in ctest, so long texts are cut short.
void PrintTo(const Case& c, std::ostream* os)
{
    if (c.text.size() <= 24)
        *os << Visible(c.text);
    else
        *os << Visible(c.text.substr(0, 12)) << "... (" << c.text.size() << " bytes)";
}

// Long enough that a converter which counts digits before dropping the leading zeros would wrongly
// reject the text.
const std::string kFiveThousandZeros(5000, '0');

std::vector<Case> Cases()
{
    // Some rows need their odd spelling. The smallest value is -2147483647 - 1 because 2147483648
    // does not fit a 32-bit int. Texts with a NUL pass their length, as a std::string made from a
    // bare literal stops at the first NUL. Literals are split after an escape when a digit
    // follows: "\xA01" would be read as one hexadecimal escape, and "\02" as one octal escape.
    return {
        // Decimal.
        {"Ten", "10", 10},
        {"LeadingZeros", "007", 7},
        {"Zero", "0", 0},
        {"MinusZero", "-0", 0},
        {"TwoFiftySix", "256", 256},
        {"ThreeHundred", "300", 300},
        {"Largest", "2147483647", 2147483647},
        {"Smallest", "-2147483648", -2147483647 - 1},
        {"PlusLargest", "+2147483647", 2147483647},
        {"SmallestWithLeadingZeros", "-000000000002147483648", -2147483647 - 1},
        {"Minus", "-3", -3},
        {"Plus", "+3", 3},
        {"OneLeadingBlank", " 12", 12},
        {"TwoLeadingBlanks", "  12", 12},
        {"BlanksBeforeSign", "  -12", -12},
        {"ManyZerosThenFive", kFiveThousandZeros + "5", 5},
        // Hexadecimal.
        {"DollarUpper", "$1F", 31},
        {"DollarLower", "$1f", 31},
        {"XLowerPrefix", "x1F", 31},
        {"XUpperPrefix", "X1F", 31},
        {"XUpperPrefixLowerDigits", "X1f", 31},
        {"ZeroXLower", "0x1F", 31},
        {"ZeroXUpper", "0X1f", 31},
        {"HexZero", "0x0", 0},
        {"AllBitsSet", "$FFFFFFFF", -1},
        {"TopBitOnly", "$80000000", -2147483647 - 1},
        {"HexLargest", "$7FFFFFFF", 2147483647},
        {"HexNineDigitsLeadingZero", "$000000001", 1},
        {"HexTenDigitsLeadingZeros", "$0000000001", 1},
        {"HexManyLeadingZeros", "$" + kFiveThousandZeros + "1", 1},
        {"BlanksBeforeHex", "  $10", 16},
        // Failures: nothing to read.
        {"Empty", "", std::nullopt},
        {"OneBlank", " ", std::nullopt},
        {"TwoBlanks", "  ", std::nullopt},
        {"SignAlone", "-", std::nullopt},
        {"PlusAlone", "+", std::nullopt},
        {"ZeroXAlone", "0x", std::nullopt},
        {"ZeroXUpperAlone", "0X", std::nullopt},
        {"DollarAlone", "$", std::nullopt},
        {"XAlone", "x", std::nullopt},
        {"BlanksThenDollar", "  $", std::nullopt},
        // Failures: characters out of place.
        {"TrailingBlank", "12 ", std::nullopt},
        {"BlankAfterSign", "- 3", std::nullopt},
        {"BlankBetweenDigits", "1 2", std::nullopt},
        {"BlankAfterPrefix", "0x 1F", std::nullopt},
        {"LeadingTab", "\t1", std::nullopt},
        {"TrailingNewline", "1\n", std::nullopt},
        {"LeadingNoBreakSpace", "\xC2\xA0" "1", std::nullopt},
        {"EmbeddedNul", std::string("1\0" "2", 3), std::nullopt},
        {"TrailingNul", std::string("12\0", 3), std::nullopt},
        {"ArabicIndicDigitThree", "\xD9\xA3", std::nullopt}, // U+0663
        {"Exponent", "1e3", std::nullopt},
        {"TrailingLetter", "12a", std::nullopt},
        {"HexDigitsWithoutPrefix", "1F", std::nullopt},
        {"HexDigitG", "$1G", std::nullopt},
        {"SignBeforeDollar", "-$1F", std::nullopt},
        {"PlusBeforeZeroX", "+0x1F", std::nullopt},
        {"SignAfterDollar", "$-1", std::nullopt},
        {"TwoSigns", "+-3", std::nullopt},
        {"DoubleMinus", "--3", std::nullopt},
        {"ZeroBeforeZeroX", "00x1F", std::nullopt},
        {"DoublePrefix", "0x$1F", std::nullopt},
        {"BinaryPrefix", "0b1", std::nullopt},
        // Failures: out of range.
        {"LargestPlusOne", "2147483648", std::nullopt},
        {"SmallestMinusOne", "-2147483649", std::nullopt},
        {"PlusLargestPlusOne", "+2147483648", std::nullopt},
        {"TwoToThe32MinusOne", "4294967295", std::nullopt},
        {"TwentyDigits", "99999999999999999999", std::nullopt},
        {"HexTwoToThe32", "$100000000", std::nullopt},
        {"HexNineSignificantDigits", "0x1FFFFFFFF", std::nullopt},
        {"FiveThousandDigits", std::string(5000, '9'), std::nullopt},
        {"FiveThousandDigitsNegative", "-1" + std::string(4999, '0'), std::nullopt},
        {"FiveThousandHexDigits", "$" + std::string(5000, 'F'), std::nullopt},
    };
}

class StrToIntTable : public testing::TestWithParam<Case> {};

// A row with a value must convert to it, and an unexpected exception fails the test through
// GoogleTest. A row without one must throw EConvertError, so getting past the call is itself the
// failure.
TEST_P(StrToIntTable, ConvertsOrRejects)
{
    const Case& c = GetParam();
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
        return;
    }
    try {
        const std::int32_t value = StrToInt(c.text);
        ADD_FAILURE() << "accepted as " << value;
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), ExpectedMessage(c.text));
        // This compares C strings and so stops at the first NUL: for EmbeddedNul it sees only the
        // opening quote and the 1. The check on Message() above covers the whole text.
        EXPECT_STREQ(error.what(), ExpectedMessage(c.text).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, StrToIntTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& row) { return row.param.name; });

// The message as the user reads it, spelled out in full once.
TEST(StrToIntMessage, QuotesTheTextUnchanged)
{
    // The inner catch looks at the message and throws again, because EXPECT_THROW must still see
    // the exception leave the block.
    EXPECT_THROW(
        {
            try {
                StrToInt(" 12 ");
            } catch (const EConvertError& error) {
                // Here the ü stands in the source itself, so this literal must be compiled as
                // UTF-8 to equal the bytes in ExpectedMessage.
                EXPECT_EQ(error.Message(), "' 12 ' ist kein gültiger Integerwert");
                throw;
            }
        },
        EConvertError);
    EXPECT_THROW(
        {
            try {
                StrToInt("");
            } catch (const EConvertError& error) {
                EXPECT_EQ(error.Message(), "'' ist kein gültiger Integerwert");
                throw;
            }
        },
        EConvertError);
}

// Brings StrToInt to the same form as ReferenceStrToInt. Only EConvertError counts as a rejection;
// another exception passes through and fails the test.
std::optional<std::int32_t> Convert(const std::string& text)
{
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string Describe(const std::optional<std::int32_t>& result)
{
    return result ? std::to_string(*result) : std::string("error");
}

// Random texts, compared with the plain reading in ReferenceStrToInt.h.
class RandomTexts {
public:
    explicit RandomTexts(std::uint64_t seed) : random_(seed) {}

    // One draw out of 64 picks the kind: 2 for Long, 22 each for Scramble and Shaped, 18 for
    // NearBoundary. Of 200000 texts about 6250 are therefore long.
    std::string Next()
    {
        // Long texts are few: they cost a thousand times more than the short ones.
        const std::size_t kind = Below(64);
        if (kind < 2)
            return Long();
        if (kind < 24)
            return Scramble();
        if (kind < 46)
            return Shaped();
        return NearBoundary();
    }

private:
    // Gives 0 to n - 1. n must be at least 1, since 0 - 1 wraps round to the largest size_t.
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    char Pick(const std::string& alphabet) { return alphabet[Below(alphabet.size())]; }

    // Up to 24 bytes from an alphabet of the characters that matter, with now and then a NUL or
    // a byte above 127.
    std::string Scramble()
    {
        // The NUL is appended separately because the literal's own conversion to std::string would
        // end at it.
        static const std::string alphabet = std::string(" +-$xX0123456789abcdefABCDEFg\t\xD9\xA3") + '\0';
        std::string text;
        const std::size_t length = Below(25);
        for (std::size_t i = 0; i < length; ++i)
            text += Pick(alphabet);
        return text;
    }

    // Blanks, a sign or prefix, digits: mostly well formed, sometimes with one byte changed.
    std::string Shaped()
    {
        // The empty head is listed twice to make bare digits more frequent. The last two heads
        // make texts that must be rejected.
        static const std::vector<std::string> heads = {"", "", "-", "+", "$", "x", "X", "0x", "0X", "-$", "00x"};
        std::string text(Below(3), ' ');
        text += heads[Below(heads.size())];
        // Drawn apart from the head, so hexadecimal letters can also follow a sign or no head at
        // all.
        const bool hex = Below(2) == 0;
        const std::size_t digits = Below(12);
        for (std::size_t i = 0; i < digits; ++i)
            text += Pick(hex ? "0123456789abcdefABCDEF" : "0123456789");
        // The test for an empty text must come first, as Below(0) is not allowed.
        if (!text.empty() && Below(4) == 0)
            text[Below(text.size())] = Pick(" +-$xX0g\t");
        if (Below(8) == 0)
            text += ' ';
        return text;
    }

    // Values close to the ends of the decimal and the 32-bit hexadecimal range.
    std::string NearBoundary()
    {
        static const std::vector<long long> centres = {0, 2147483647LL, -2147483648LL, 4294967295LL, 4294967296LL};
        // Moves the centre by -3 to +3. From 2147483647, a draw of 5 gives 2147483649, just out of
        // decimal range.
        const long long value = centres[Below(centres.size())] + static_cast<long long>(Below(7)) - 3;
        switch (Below(3)) {
        case 0:
            return std::to_string(value);
        case 1:
            // A negative value brings its own minus, which lands behind the zeros: 00-3 is a text
            // to reject.
            return (value >= 0 && Below(2) == 0 ? "+" : "") + std::string(Below(4), '0') + std::to_string(value);
        // -1 becomes 4294967295 and is written $FFFFFFFF, which reads back as -1. -2147483651
        // becomes 2147483645, or 7FFFFFFD, and reads back as that positive number.
        default: {
            // Negative values as their 32 bits, as a user would write them in hexadecimal.
            const auto bits = static_cast<unsigned long long>(value < 0 ? value + 4294967296LL : value);
            char hex[32];
            std::snprintf(hex, sizeof hex, Below(2) == 0 ? "$%llX" : "0x%llx", bits);
            return hex;
        }
        }
    }

    // Thousands of digits: many leading zeros before a short number, or simply too many digits.
    std::string Long()
    {
        static const std::vector<std::string> heads = {"", "-", "+", "$", "0x"};
        const std::size_t head = Below(heads.size());
        // Relies on the order of heads: the hexadecimal prefixes start at index 3.
        const bool hex = head >= 3;
        std::string text = heads[head] + std::string(Below(3000), '0');
        const std::size_t digits = Below(2) == 0 ? Below(12) : Below(3000);
        for (std::size_t i = 0; i < digits; ++i)
            text += Pick(hex ? "0123456789ABCDEF" : "0123456789");
        return text;
    }

    // Shared by all the draws. Adding, removing or reordering one changes the texts that follow,
    // even with the same seed.
    std::mt19937_64 random_;
};

TEST(StrToIntDifferential, AgreesWithPlainReadingOnRandomTexts)
{
    constexpr std::uint64_t seed = 20240611;
    constexpr int count = 200000;
    std::cout << "seed " << seed << ", " << count << " texts\n";
    RandomTexts texts(seed);
    int accepted = 0;
    for (int i = 0; i < count; ++i) {
        const std::string text = texts.Next();
        const std::optional<std::int32_t> expected = ReferenceStrToInt(text);
        const std::optional<std::int32_t> actual = Convert(text);
        if (actual != expected) {
            ADD_FAILURE() << "text " << i << " " << Visible(text) << ": got " << Describe(actual)
                          << ", expected " << Describe(expected) << " (seed " << seed << ")";
            // Stops at the first difference, so a broken rule does not flood the output with
            // failures.
            return;
        }
        // Counted to show that the run exercised both outcomes; a total near 0 or near count would
        // mean one-sided texts.
        accepted += expected ? 1 : 0;
    }
    std::cout << accepted << " of " << count << " texts were numbers\n";
}

} // namespace
