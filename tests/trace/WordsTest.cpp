// The teaching's catalogues: every text in both languages, each pattern with the figures the
// German one has, each language's number format, and the language a code names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "teach/FigureWords.h"
#include "teach/Language.h"
#include "teach/Words.h"

namespace {

// The texts that are empty on purpose: the second task has no unit, and its answer no words.
bool EmptyOnPurpose(Text text)
{
    return text == Text::task2Unit || text == Text::task2Words;
}

// The {0}, {1} ... and the link targets "](#...)" of a text.
std::multiset<std::string> Slots(std::string_view text)
{
    std::multiset<std::string> slots;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
        slots.insert(std::string(text.substr(at, 3)));
    for (std::size_t at = text.find("](#"); at != std::string_view::npos; at = text.find("](#", at + 1))
        slots.insert(std::string(text.substr(at, text.find(')', at) - at)));
    return slots;
}

class Catalogue : public testing::TestWithParam<Language> {};

TEST_P(Catalogue, HoldsEveryTextWithTheGermanOnesFigures)
{
    const Words& words = Words::Of(GetParam());
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const auto text = static_cast<Text>(i);
        EXPECT_TRUE(words.Has(text)) << kTextNames[i];
        EXPECT_EQ(std::string_view(words[text]).empty(), EmptyOnPurpose(text)) << kTextNames[i];
        EXPECT_EQ(Slots(words[text]), Slots(GermanWords()[text])) << kTextNames[i] << ": " << words[text];
    }
}

TEST_P(Catalogue, WritesNumbersInItsFormat)
{
    const Language before = CurrentLanguage();
    SetCurrentLanguage(GetParam());
    const bool english = GetParam() == Language::English;
    EXPECT_EQ(FigureWords::Decimal(0.5, 1), english ? "0.5" : "0,5");
    EXPECT_EQ(FigureWords::Hz(12.5), english ? "12.5 Hz" : "12,5 Hz");
    SetCurrentLanguage(before);
}

INSTANTIATE_TEST_SUITE_P(Languages, Catalogue, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& row) {
                             return std::string(LanguageCode(row.param));
                         });

TEST(Words, FillPutsThePartsInTheirPlaces)
{
    // The teaching window's hint names its figures in an order of its own.
    EXPECT_EQ(GermanWords().Fill(Text::slowInstead, {"2 s je Welle", "500 ms je Welle"}),
              "2 s je Welle statt 500 ms je Welle");
    EXPECT_EQ(EnglishWords().Fill(Text::burstPattern, {"4", "12.5"}).substr(0, 70),
              "The pattern repeats every 4 waves, so the lines lie 12.5 Hz apart (50 ");
    EXPECT_EQ(EnglishWords().Fill(Text::windowOnWaves, {"3"}), "3 of  on"); // a missing part stays empty
}

TEST(Language, OfCode)
{
    const struct {
        const char* code;
        std::optional<Language> language;
    } cases[] = {
        {"de", Language::German}, {"de-AT", Language::German}, {"de_DE.UTF-8", Language::German},
        {"en", Language::English}, {"en-GB", Language::English}, {"EN_us", Language::English},
        {"en_US@euro", Language::English}, {"fr", std::nullopt}, {"C", std::nullopt},
        {"C.UTF-8", std::nullopt}, {"", std::nullopt}, {"eng", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfCode(c.code), c.language) << c.code;
}

TEST(Language, GermanUntilAFrontEndSetsAnother)
{
    EXPECT_EQ(CurrentLanguage(), Language::German);
    EXPECT_EQ(FigureWords::Term(Text::stepForward), std::string("Schritt vor"));
    SetCurrentLanguage(Language::English);
    EXPECT_EQ(FigureWords::Term(Text::stepForward), std::string("Step forward"));
    SetCurrentLanguage(Language::German);
}

} // namespace
