#include "teach/Language.h"

#include "draw/TeachingPictures.h"
#include "teach/Words.h"

namespace {

Language current = Language::German;

// The lane's label takes the language's word from the start, and with every change.
void FollowLanguage(Language language)
{
    TeachingPictures::SetThresholdWord(Words::Of(language)[Text::threshold]);
}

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

const char* LanguageCode(Language language)
{
    return language == Language::English ? "en" : "de";
}

std::optional<Language> LanguageOfCode(std::string_view code)
{
    const std::size_t end = code.find_first_of("-_.@");
    const std::string_view first = code.substr(0, end);
    if (first.size() != 2)
        return std::nullopt;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const char a = lower(first[0]);
    const char b = lower(first[1]);
    if (a == 'd' && b == 'e')
        return Language::German;
    if (a == 'e' && b == 'n')
        return Language::English;
    return std::nullopt;
}
