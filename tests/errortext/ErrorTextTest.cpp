// The text of the error box: the message with the full-stop rule, and shortened for display so
// that a message of any length fits a box on the screen, its start and end kept.

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>

#include "model/ErrorText.h"
#include "model/StrToInt.h"

namespace {

// One row of either table: `message` goes in, `shown` must come back byte for byte. Rows are
// filled by position, so the field order matters.
struct TextCase {
    const char* name;
    std::string message;
    std::string shown;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

// GoogleTest takes only letters, digits and underscores in a case name, so "letter gets a full
// stop" becomes letter_gets_a_full_stop. Names that differ only in punctuation would collide.
std::string CaseName(const testing::TestParamInfo<TextCase>& info)
{
    std::string name;
    // The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined.
    for (const char* c = info.param.name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Characters, counted as Unicode code points.
std::size_t Characters(const std::string& text)
{
    // Counts the bytes that do not have the UTF-8 continuation form 10xxxxxx. "ü" is C3 BC: C3
    // counts, BC does not, so it adds one.
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1U : 0U;
    return count;
}

class FullStop : public testing::TestWithParam<TextCase> {};

TEST_P(FullStop, AppendedWhenTheLastCharacterSortsAfterIt)
{
    EXPECT_EQ(ErrorDisplayText(GetParam().message), GetParam().shown);
}

// The expected texts follow the ASCII order around '.', 0x2E: blank, '!', the quote, ',' and '-'
// lie below it and stay last, while '/' (0x2F), digits and letters lie above it and get the full
// stop.
INSTANTIATE_TEST_SUITE_P(Messages, FullStop, testing::Values(
    TextCase{"empty stays empty", "", ""},
    TextCase{"letter gets a full stop", "Nicht genügend Timer verfügbar", "Nicht genügend Timer verfügbar."},
    TextCase{"full stop is not doubled", "Fertig.", "Fertig."},
    TextCase{"exclamation mark sorts before", "Achtung!", "Achtung!"},
    TextCase{"minus sorts before", "x -", "x -"},
    TextCase{"comma sorts before", "a,", "a,"},
    TextCase{"trailing blank sorts before", "Wert ", "Wert "},
    TextCase{"slash sorts after", "a/", "a/."},
    TextCase{"digit sorts after", "Wert 5", "Wert 5."},
    TextCase{"quote sorts before", "'5'", "'5'"},
    TextCase{"umlaut sorts after", "gültig für", "gültig für."},
    TextCase{"character beyond the basic plane sorts after", "Blitz \U0001F329", "Blitz \U0001F329."},
    TextCase{"conversion error of the empty text", "'' ist kein gültiger Integerwert",
             "'' ist kein gültiger Integerwert."},
    TextCase{"single full stop", ".", "."}), CaseName);

class Shortened : public testing::TestWithParam<TextCase> {};

TEST_P(Shortened, KeepsStartAndEndAroundAnEllipsis)
{
    EXPECT_EQ(ShortenedForDisplay(GetParam().message), GetParam().shown);
}

const std::string kDigits60 = Repeat("0123456789", 6);
const std::string kWords = Repeat("Wort ", 100); // 500 characters, no run longer than 4

// Two limits are at work. An unbroken run of more than 60 characters becomes 30 + ellipsis + 29,
// again 60; a text still above 400 becomes 200 + ellipsis + 199, again 400. Quotes belong to the
// run: in the long run among words the first 30 are the quote and 29 sevens, the last 29 are 26
// sevens and 42'. `kWords` has 500 characters, so its last 199 start at 301.
INSTANTIATE_TEST_SUITE_P(Texts, Shortened, testing::Values(
    TextCase{"short message unchanged", "'abc' ist kein gültiger Integerwert.",
             "'abc' ist kein gültiger Integerwert."},
    TextCase{"run of 60 unchanged", kDigits60, kDigits60},
    TextCase{"run of 61 keeps 30 and 29", kDigits60 + "X",
             "012345678901234567890123456789…2345678901234567890123456789X"},
    TextCase{"long run among words", "'" + Repeat("7", 1000) + "42' ist kein gültiger Integerwert.",
             "'" + Repeat("7", 29) + "…" + Repeat("7", 26) + "42'" + " ist kein gültiger Integerwert."},
    TextCase{"runs of umlauts are cut between characters", Repeat("ü", 100),
             Repeat("ü", 30) + "…" + Repeat("ü", 29)},
    TextCase{"characters of four bytes are cut between characters", Repeat("\U0001F329", 61),
             Repeat("\U0001F329", 30) + "…" + Repeat("\U0001F329", 29)},
    TextCase{"400 characters of words unchanged", kWords.substr(0, 400), kWords.substr(0, 400)},
    TextCase{"many words keep 200 and 199", kWords, kWords.substr(0, 200) + "…" + kWords.substr(301)},
    TextCase{"blanks alone count towards the length", Repeat(" ", 1000),
             Repeat(" ", 200) + "…" + Repeat(" ", 199)}), CaseName);

TEST(ErrorBoxText, ConversionErrorOfAHugeEntryFitsAndKeepsBothEnds)
{
    std::string entry = Repeat("0123456789", 500000); // 5,000,000 digits
    std::string message;
    try {
        StrToInt(entry);
        FAIL() << "out of range, yet converted";
    } catch (const std::exception& error) {
        message = error.what();
    }
    // The 33 extra bytes are two quotes and 31 for the German words, "ü" taking two. A full stop
    // would make it 34, so the exception text carries none.
    ASSERT_EQ(message.size(), entry.size() + 33) << "the error's own message is the whole text";

    const std::string shown = ErrorBoxText(message);
    // Both quotes count in the run, which leaves room for 29 digits in front and 28 at the back.
    EXPECT_EQ(shown, "'" + entry.substr(0, 29) + "…" + entry.substr(entry.size() - 28) +
                         "' ist kein gültiger Integerwert.");
    EXPECT_LE(Characters(shown), 400U);
}

TEST(ErrorBoxText, FullStopFollowsTheWholeMessageNotTheShortenedOne)
{
    // The message ends in a blank, so no full stop, however the middle is shortened.
    EXPECT_EQ(ErrorBoxText(Repeat("9", 100) + " "), Repeat("9", 30) + "…" + Repeat("9", 29) + " ");
    // No run is long here, but 600 characters exceed 400. The last 199 start at index 401, a
    // blank, hence " a" 99 times and a final blank.
    EXPECT_EQ(ErrorBoxText(Repeat("a ", 300)), Repeat("a ", 100) + "…" + Repeat(" a", 99) + " ");
}

} // namespace
