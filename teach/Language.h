#pragma once

#include <optional>
#include <string_view>

// The languages the teaching speaks. The main window speaks German in every one of them: it is
// the described program's, and only the teaching around it is translated.
enum class Language { German, English };

inline constexpr Language kLanguages[] = {Language::German, Language::English};

// The process-wide language of the teaching, German until a front end sets another. The teaching's
// functions read their words from its catalogue (teach/Words.h).
Language CurrentLanguage();
void SetCurrentLanguage(Language language);

// The language's name in itself, as a switch between languages shows it: "Deutsch", "English".
const char* LanguageName(Language language);

// The language's code as an address or a browser names it: "de", "en".
const char* LanguageCode(Language language);

// The language that a code names, from its first part ("en", "en-GB", "en_US.UTF-8", "DE"); none
// for a language the teaching does not speak ("fr", "C", "").
std::optional<Language> LanguageOfCode(std::string_view code);
