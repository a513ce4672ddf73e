/*
 * Maps each language to its name and code, and a browser's or system's locale string back to a
 * language. Anything but English falls to German in the first two, whereas an unknown code gives
 * no language.
 */
#include "teach/Language.h"

// The current language is kept with the catalogues (teach/Words.cpp).

const char* LanguageName(Language language)
{
    return language == Language::English ? "English" : "Deutsch";
}

const char* LanguageCode(Language language)
{
    return language == Language::English ? "en" : "de";
}

std::optional<Language> LanguageOfCode(std::string_view code)
{
    // Without a separator the whole code is taken; "en_US.UTF-8" is cut to "en". The length check
    // below must precede the indexing, and it also turns away "" and "eng".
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
