/*
 * Holds the program's current language and looks texts up by their id in one catalogue per
 * language. Changing the language also passes its threshold word to the drawing code, so the
 * change has to go through SetCurrentLanguage.
 */
#include "teach/Words.h"

#include "draw/TeachingPictures.h"

namespace {

Language current = Language::German;

// The lane's label takes the language's word from the start, and with every change.
void FollowLanguage(Language language)
{
    TeachingPictures::SetThresholdWord(Words::Of(language)[Text::threshold]);
}

// Initialising this constant makes the first call; the comma expression drops the void result and
// yields true.
[[maybe_unused]] const bool followed = (FollowLanguage(current), true);

} // namespace

Language CurrentLanguage()
{
    return current;
}

void SetCurrentLanguage(Language language)
{
    current = language;
    FollowLanguage(language);
}

Words::Words(char decimalSeparator, std::initializer_list<std::pair<Text, const char*>> texts)
    : decimal_(decimalSeparator)
{
    for (const auto& [text, words] : texts)
        texts_[static_cast<std::size_t>(text)] = words;
}

const Words& Words::Of(Language language)
{
    return language == Language::English ? EnglishWords() : GermanWords();
}

std::string Words::Fill(Text pattern, std::initializer_list<std::string_view> parts) const
{
    std::string text;
    for (const char* c = (*this)[pattern]; *c != '\0'; ++c) {
        // The tests run left to right, so a brace at the very end stops at the terminator before
        // c[2] is read.
        if (c[0] == '{' && c[1] >= '0' && c[1] <= '9' && c[2] == '}') {
            const auto index = static_cast<std::size_t>(c[1] - '0');
            // A placeholder without a matching part vanishes from the text.
            if (index < parts.size())
                text += parts.begin()[index];
            c += 2;
            continue;
        }
        text += *c;
    }
    return text;
}
