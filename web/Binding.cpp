// The functions that the page's JavaScript calls. They hand texts in and out as UTF-8 and the
// strip's pixels as a pointer into the module's memory: 32-bit words, row after row, B, G, R, A
// in memory order. Texts come in NUL-terminated in memory that the page takes from the module's
// heap (malloc) for the call and frees after it, so an entry may be as long as memory allows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
// Built natively too, so that a test can make the page's calls without a browser.
#define EMSCRIPTEN_KEEPALIVE
#endif

#include "teach/TeachingFigures.h"
#include "model/LoadEntry.h"
#include "teach/FigureWords.h"
#include "teach/Language.h"
#include "teach/Words.h"
#include "web/LargeView.h"
#include "web/SectionPictures.h"
#include "web/Situation.h"
#include "web/TableExport.h"
#include "web/TeachingState.h"
#include "web/WebSession.h"

namespace {

WebSession session;
SituationLog situationLog; // the loads entered, for the page's address

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int zarnock_create(const char* startText)
{
    return session.Create(startText) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zarnock_tick()
{
    session.Tick();
}

EMSCRIPTEN_KEEPALIVE int zarnock_apply_load(const char* text)
{
    return situationLog.Enter(session, text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zarnock_error()
{
    return session.Error().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zarnock_strip_description()
{
    static std::string description;
    description = session.Description();
    return description.c_str();
}

// The animation's playback, which the session keeps: running (1) and slow (2) as bits, the
// interval that the page's timer takes, in ms, and the waves that have come.
EMSCRIPTEN_KEEPALIVE int zarnock_playback()
{
    return (session.Running() ? 1 : 0) | (session.Slow() ? 2 : 0);
}

EMSCRIPTEN_KEEPALIVE void zarnock_set_playback(int running, int slow)
{
    session.SetRunning(running != 0);
    session.SetSlow(slow != 0);
}

EMSCRIPTEN_KEEPALIVE int zarnock_interval()
{
    return session.TickInterval();
}

EMSCRIPTEN_KEEPALIVE long zarnock_waves()
{
    return session.Waves();
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* zarnock_strip_pixels()
{
    return session.Strip().Bits();
}

EMSCRIPTEN_KEEPALIVE int zarnock_strip_width()
{
    return session.Strip().Width();
}

EMSCRIPTEN_KEEPALIVE int zarnock_strip_height()
{
    return session.Strip().Height();
}

// What the page takes from the core, as JSON, once and again after a change of language: the
// language (its code), the animation's pace (waveMs, slowWaveMs, in ms a wave), the legend
// picture's size [width, height], the words of the page and the section in the current language
// (words: every text of the catalogue by its name, teach/Words.h, and a few made of a term and a
// figure; the main window's stop and start stay German), the sizes of window for the figures
// (windows, in waves), and the note under the mains view for each pace (notes, by ms a wave).
EMSCRIPTEN_KEEPALIVE const char* zarnock_page_facts()
{
    static std::string facts;
    const auto quoted = [](std::string_view text) {
        facts += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\')
                facts += '\\';
            facts += c;
        }
        facts += '"';
    };
    const auto named = [&](const char* name, std::string_view text) {
        facts += ',';
        quoted(name);
        facts += ':';
        quoted(text);
    };
    const Words& words = Words::Current();
    const int paces[] = {Session::kTickMs, Session::kSlowTickMs};
    facts = "{\"language\":\"";
    facts += LanguageCode(CurrentLanguage());
    facts += "\",\"waveMs\":";
    facts += std::to_string(paces[0]);
    facts += ",\"slowWaveMs\":";
    facts += std::to_string(paces[1]);
    facts += ",\"legend\":[";
    facts += std::to_string(kLegendWidth);
    facts += ",";
    facts += std::to_string(kLegendHeight);
    facts += "],\"words\":{\"stop\":\"";
    facts += FigureWords::kStop;
    facts += "\",\"start\":\"";
    facts += FigureWords::kStart;
    facts += "\"";
    for (std::size_t i = 0; i < kTextCount; ++i)
        named(kTextNames[i], words[static_cast<Text>(i)]);
    // Texts made of a term and a figure.
    named("slowPace", FigureWords::SlowPace(Session::kSlowTickMs));
    named("largestWindow", FigureWords::Waves(kWindowSizes[std::size(kWindowSizes) - 1]));
    named("tableCaption", FigureWords::LatestWaves(TeachingFigures::kTableWaves));
    facts += "},\"windows\":[";
    for (const int size : kWindowSizes) {
        facts += size == kWindowSizes[0] ? "" : ",";
        facts += std::to_string(size);
    }
    facts += "],\"notes\":{";
    for (const int pace : paces) {
        facts += pace == paces[0] ? "" : ",";
        quoted(std::to_string(pace));
        facts += ':';
        quoted(FigureWords::MainsNote(pace));
    }
    facts += "}}";
    return facts.c_str();
}

// The page's language, chosen from its address's query and the browser's languages, most
// preferred first, separated by commas (web/Situation.h); returns its code.
EMSCRIPTEN_KEEPALIVE const char* zarnock_choose_language(const char* query, const char* preferred)
{
    SetCurrentLanguage(PageLanguage(query, preferred));
    return LanguageCode(CurrentLanguage());
}

// Switches the page's language to the one `code` names; 0 for a language the page does not have.
EMSCRIPTEN_KEEPALIVE int zarnock_set_language(const char* code)
{
    const std::optional<Language> language = LanguageOfCode(code);
    if (!language)
        return 0;
    SetCurrentLanguage(*language);
    return 1;
}

// What the entry keeps of typed text: its digits (model/LoadEntry.h).
EMSCRIPTEN_KEEPALIVE const char* zarnock_typed_digits(const char* typed)
{
    static std::string digits;
    digits = LoadEntry::TypedDigits(typed);
    return digits.c_str();
}

// What the entry keeps of a pasted text: its first line (model/LoadEntry.h).
EMSCRIPTEN_KEEPALIVE const char* zarnock_pasted_line(const char* pasted)
{
    static std::string line;
    line = LoadEntry::PastedLine(std::string_view(pasted));
    return line.c_str();
}

// --- The teaching section ("So funktioniert es", "How it works") ---

// Takes back the latest tick; 0 when none is left to take back.
EMSCRIPTEN_KEEPALIVE int zarnock_step_back()
{
    if (!session.StepBack())
        return 0;
    situationLog.SteppedBack(session);
    return 1;
}

// The section's numbers and sentences as JSON, for windows of `window` waves; valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* zarnock_teaching(int window)
{
    static std::string state;
    state = TeachingState(session, window);
    return state.c_str();
}

// Wave number `wave` as read from the lane, or with `mains` from the mains view; empty for a
// wave no longer kept.
EMSCRIPTEN_KEEPALIVE const char* zarnock_wave_reading(long wave, int mains)
{
    static std::string reading;
    reading = WaveReading(session, wave, mains != 0);
    return reading.c_str();
}

// --- The situation in the page's address (web/Situation.h) ---

// A new session with the start text, replayed to what the query names. Returns JSON: whether the
// start text was taken (else zarnock_error has the error box's text), the waves, running, slow,
// window and chosen wave to take, the load entered last (-1: none), and the note on what was
// left out (or "").
EMSCRIPTEN_KEEPALIVE const char* zarnock_open_situation(const char* startText, const char* query)
{
    static std::string answer;
    ReadSituation read = ReadQuery(query);
    const bool replayed = situationLog.Start(session, startText, read.Read);
    if (!replayed)
        read.LeaveOutReplay();
    const Situation& s = read.Read;
    // The entry shows the load entered last, as the model took it (the waiting one, when the
    // replay started on the way or loads were entered); -1: the start text stays.
    const int entered = replayed && (s.From > 0 || !s.Entries.empty()) ? session.Model().PendingLoad : -1;
    // The animation runs as the address says, unless the start text was refused: then the
    // window opens without ticks, as the desktop's does without its timer.
    session.SetRunning(s.Running && session.Error().empty());
    session.SetSlow(s.Slow);
    answer = "{\"created\":" + std::string(session.Error().empty() ? "true" : "false") + ",\"waves\":" + std::to_string(session.Waves()) + ",\"running\":" + (s.Running ? "true" : "false")
             + ",\"slow\":" + (s.Slow ? "true" : "false") + ",\"window\":" + std::to_string(s.Window)
             + ",\"chosen\":" + std::to_string(s.Chosen) + ",\"entered\":" + std::to_string(entered) + ",\"note\":\"" + IgnoredNote(read.Ignored) + "\"}";
    return answer.c_str();
}

// The query (without "?") that the page's address carries now, when its query was `address`:
// the parts that are not the page's stay as they were.
EMSCRIPTEN_KEEPALIVE const char* zarnock_situation_query(int window, long chosen, const char* address)
{
    static std::string query;
    query = KeptQuery(address, situationLog.Query(session, session.Running(), session.Slow(), window, chosen));
    return query.c_str();
}

// The latest 100 waves as CSV for spreadsheet programs in the page's language (web/TableExport.h).
EMSCRIPTEN_KEEPALIVE const char* zarnock_waves_csv()
{
    static std::string csv;
    csv = WavesCsv(session);
    return csv.c_str();
}

// The strip's columns that the large view shows (web/LargeView.h): the first times 65536 plus
// their count.
EMSCRIPTEN_KEEPALIVE int zarnock_large_columns()
{
    const LargeViewColumns columns = LargeViewColumnsOf(session);
    return columns.First * 65536 + columns.Count;
}

// One of the pictures beside the strip (web/SectionPictures.h), drawn now with the chosen wave
// framed (0: none) and, with `contrast`, in the set of colours of more contrast: its pixels as a
// canvas takes them, R, G, B, A in memory, row after row; each picture in memory of its own,
// valid until the next call for it. Its size, which stays, is asked for apart, and so are the
// columns that changed since its previous drawing (zarnock_picture_changed).
namespace {
TeachingPictures::Columns pictureChanged;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* zarnock_picture(int which, long chosen, int contrast)
{
    static std::array<std::vector<std::uint32_t>, kSectionPictures> rgba; // little-endian words 0xAABBGGRR
    const draw::Surface& picture =
        DrawSectionPicture(session, which, chosen,
                           contrast != 0 ? TeachingPictures::Contrast::High : TeachingPictures::Contrast::Normal,
                           &pictureChanged);
    const std::size_t width = static_cast<std::size_t>(picture.Width());
    const std::size_t count = width * static_cast<std::size_t>(picture.Height());
    std::vector<std::uint32_t>& out = rgba[static_cast<std::size_t>(std::clamp(which, 0, kSectionPictures - 1))];
    if (out.size() != count) {
        out.assign(count, 0);
        pictureChanged = {0, picture.Width()};
    }
    const std::uint32_t* words = picture.Bits(); // 0xAARRGGBB
    for (std::size_t row = 0; row < count; row += width)
        for (std::size_t i = row + static_cast<std::size_t>(pictureChanged.From);
             i < row + static_cast<std::size_t>(pictureChanged.To); ++i)
            out[i] = (words[i] & 0xFF00FF00U) | ((words[i] >> 16U) & 0xFFU) | ((words[i] & 0xFFU) << 16U);
    return reinterpret_cast<const std::uint8_t*>(out.data());
}

// The columns of the picture drawn last that changed since its drawing before: the first times
// 65536 plus the one after the last; 0 when none did.
EMSCRIPTEN_KEEPALIVE int zarnock_picture_changed()
{
    return pictureChanged.From < pictureChanged.To ? pictureChanged.From * 65536 + pictureChanged.To : 0;
}

EMSCRIPTEN_KEEPALIVE int zarnock_picture_width(int which)
{
    return SectionPictureSize(which).Width;
}

EMSCRIPTEN_KEEPALIVE int zarnock_picture_height(int which)
{
    return SectionPictureSize(which).Height;
}

// The number of the wave whose segment holds column `column` of the lane and the mains view; 0
// for none.
EMSCRIPTEN_KEEPALIVE long zarnock_wave_at(int column)
{
    return LaneWaveAt(session, column);
}

// The tasks in the current language as JSON, and the check of an answer to one of them
// (web/TeachingState.h); valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zarnock_tasks()
{
    static std::string tasks;
    tasks = TasksJson();
    return tasks.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zarnock_check_task(int index, const char* answer)
{
    static std::string result;
    result = TaskCheckJson(index, answer);
    return result.c_str();
}

} // extern "C"
