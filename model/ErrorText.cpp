#include "model/ErrorText.h"

#include <cstddef>

#include "model/Exceptions.h"

namespace {

constexpr std::size_t kLongestRun = 60;   // characters without a blank
constexpr std::size_t kLongestText = 400; // characters in all
constexpr std::string_view kEllipsis = "\u2026";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether a byte starts a character (is not a UTF-8 continuation byte).
bool StartsCharacter(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
}

std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += StartsCharacter(c) ? 1U : 0U;
    return count;
}

// Appends `text`, or, when it has more than `limit` characters, its first and last characters
// around the ellipsis, `limit` characters in all.
void AppendShortened(std::string& out, std::string_view text, std::size_t limit)
{
    if (Characters(text) <= limit) {
        out.append(text);
        return;
    }
    const std::size_t head = limit / 2;
    const std::size_t tail = limit - head - 1;
    std::size_t headEnd = 0;
    for (std::size_t seen = 0; headEnd < text.size(); ++headEnd) {
        if (StartsCharacter(text[headEnd]) && seen++ == head)
            break;
    }
    std::size_t tailStart = text.size();
    for (std::size_t seen = 0; seen < tail && tailStart > headEnd;) {
        --tailStart;
        if (StartsCharacter(text[tailStart]))
            ++seen;
    }
    out.append(text.substr(0, headEnd));
    out.append(kEllipsis);
    out.append(text.substr(tailStart));
}

} // namespace

std::string ErrorMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unbekannter Fehler";
    }
}

std::string ErrorDisplayText(std::string_view message)
{
    std::string text(message);
    // The last byte of a character beyond ASCII is a continuation byte, which sorts after "." too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text.push_back('.');
    return text;
}

std::string ShortenedForDisplay(std::string_view text)
{
    std::string runs;
    runs.reserve(text.size() < 4096 ? text.size() : 4096);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i;
        if (IsBlank(text[i])) {
            while (end < text.size() && IsBlank(text[end]))
                ++end;
            runs.append(text.substr(i, end - i));
        } else {
            while (end < text.size() && !IsBlank(text[end]))
                ++end;
            AppendShortened(runs, text.substr(i, end - i), kLongestRun);
        }
        i = end;
    }
    std::string shown;
    AppendShortened(shown, runs, kLongestText);
    return shown;
}

std::string ErrorBoxText(std::string_view message)
{
    return ShortenedForDisplay(ErrorDisplayText(message));
}

