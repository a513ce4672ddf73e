// What the load's entry keeps of typed text: the ASCII digits, nothing else (other scripts'
// digits, letters, signs and blanks are dropped, whole characters of any length in UTF-8).
#include <gtest/gtest.h>

#include "model/LoadEntry.h"

TEST(LoadEntry, KeepsTheDigitsOfTypedText)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"42", "42"},
        {"", ""},
        {"a", ""},
        {"4 2", "42"},
        {"-5", "5"},
        {"1,5", "15"},
        {"0x1F", "01"},
        {"٣٤", ""},      // Arabic-Indic digits
        {"１２", ""},    // full-width digits
        {"ä9€", "9"},
        {"\t7\n", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LoadEntry::TypedDigits(c.typed), c.kept) << c.typed;
}
