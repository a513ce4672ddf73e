#include "web/Situation.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "teach/Words.h"

namespace {

// A whole number of at most `digits` decimal digits, nothing else; -1 when it is not.
long Number(std::string_view text, std::size_t digits = 6)
{
    if (text.empty() || text.size() > digits)
        return -1;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : -1;
}

// "1" or "0"; -1 for anything else.
int Flag(std::string_view text)
{
    return text == "1" ? 1 : text == "0" ? 0 : -1;
}

// The page's names in the address, in the order of ReadSituation::Held's bits.
constexpr std::string_view kNames[] = {"welle", "stand", "eingaben", "last", "wartet", "angehalten", "langsam", "fenster", "wahl"};
enum Name { kWelle, kStand, kEingaben, kLast, kWartet, kAngehalten, kLangsam, kFenster, kWahl, kNotOurs };

Name NameOf(std::string_view name)
{
    return static_cast<Name>(std::find(std::begin(kNames), std::end(kNames), name) - std::begin(kNames));
}

// The parts of a query, split at "&": each with its name (up to the first "=") and its value.
template <class Each>
void ForEachPart(std::string_view query, Each each)
{
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        const std::size_t eq = part.find('=');
        each(part, part.substr(0, eq), eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1));
    }
}

// A load, as the address writes it: 0 to 255; -1 when it is not one.
int Load(std::string_view text)
{
    const long load = Number(text, 3);
    return load <= 255 ? static_cast<int>(load) : -1;
}

// The replay's start, "148:37:50:20": the wave (from 1), the sum, the load in effect and the
// waiting one.
bool ReadStart(std::string_view text, Situation& s)
{
    long fields[4] = {};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const std::size_t colon = text.find(':');
        if ((colon == std::string_view::npos) != (i + 1 == std::size(fields)))
            return false;
        const std::string_view field = text.substr(0, colon);
        fields[i] = i == 0 ? Number(field, 9) : Load(field);
        if (fields[i] < (i == 0 ? 1 : 0))
            return false;
        text.remove_prefix(colon == std::string_view::npos ? text.size() : colon + 1);
    }
    s.From = fields[0];
    s.AtFrom.WaveAccumulator = static_cast<std::uint8_t>(fields[1]);
    s.AtFrom.CurrentLoad = static_cast<std::uint8_t>(fields[2]);
    s.AtFrom.PendingLoad = static_cast<std::uint8_t>(fields[3]);
    return true;
}

// The loads entered, "120:37,240:50": in order of their waves, each from `from` to `waves`.
bool ReadEntries(std::string_view text, long from, long waves, std::vector<Situation::Entry>& entries)
{
    entries.clear();
    if (text.empty())
        return true;
    if (text.size() > Situation::kMaxEntries * std::string_view("123456789:255,").size())
        return false;
    long last = from;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos || entries.size() == Situation::kMaxEntries)
            return false;
        const long after = Number(item.substr(0, colon), 9);
        const int load = Load(item.substr(colon + 1));
        if (after < last || after > waves || load < 0)
            return false;
        entries.push_back({after, static_cast<std::uint8_t>(load)});
        last = after;
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

// The session's remembered waves, oldest first.
std::vector<WebSession::Wave> Remembered(const WebSession& session)
{
    return session.LatestWaves(WebSession::kHistoryDepth + WebSession::kSweepTicks);
}

// The wave that a replay of the session starts after: the one before its oldest remembered
// wave, 0 while it remembers its waves from the first.
long ReplayFrom(const std::vector<WebSession::Wave>& remembered)
{
    return remembered.empty() ? 0 : remembered.front().Number - 1;
}

} // namespace

void ReadSituation::LeaveOut(int name)
{
    if (!(named_ >> name & 1U))
        Ignored.emplace_back(kNames[name]);
    named_ |= 1U << name;
}

void ReadSituation::LeaveOutReplay()
{
    for (const int name : {kWelle, kStand, kEingaben, kLast, kWartet, kWahl})
        if (Held >> name & 1U)
            LeaveOut(name);
    Situation keep;
    keep.Running = Read.Running;
    keep.Slow = Read.Slow;
    keep.Window = Read.Window;
    Read = keep;
}

ReadSituation ReadQuery(std::string_view query)
{
    if (query.starts_with('?'))
        query.remove_prefix(1);
    ReadSituation result;
    Situation& s = result.Read;
    std::string_view entries;
    bool replayBad = false;
    ForEachPart(query, [&](std::string_view, std::string_view text, std::string_view value) {
        const Name name = NameOf(text);
        if (name == kNotOurs)
            return; // a learning platform's, say
        result.Held |= 1U << name;
        long number = 0;
        switch (name) {
        case kWelle:
            s.Waves = Number(value, 9);
            replayBad |= s.Waves < 0;
            break;
        case kStand:
            replayBad |= !ReadStart(value, s);
            break;
        case kEingaben:
            entries = value; // read once the waves are known
            break;
        case kLast:
        case kWartet:
            (name == kLast ? s.Current : s.Pending) = Load(value);
            replayBad |= Load(value) < 0;
            break;
        case kAngehalten:
        case kLangsam:
            number = Flag(value);
            if (number < 0)
                result.LeaveOut(name);
            else if (name == kAngehalten)
                s.Running = number == 0;
            else
                s.Slow = number == 1;
            break;
        case kFenster:
            number = Number(value, 3);
            if (std::find(std::begin(kWindowSizes), std::end(kWindowSizes), number) != std::end(kWindowSizes))
                s.Window = static_cast<int>(number);
            else
                result.LeaveOut(name);
            break;
        default:
            s.Chosen = Number(value, 9);
            if (s.Chosen <= 0)
                result.LeaveOut(name);
        }
    });
    // From the start, or from a start at least a sweep back; never more than kMaxWaves replayed.
    const long replayed = s.Waves - s.From;
    replayBad |= replayed > Situation::kMaxWaves || (s.From > 0 && replayed < static_cast<long>(WebSession::kSweepTicks));
    if (replayBad || !ReadEntries(entries, s.From, s.Waves, s.Entries)) {
        result.LeaveOutReplay();
    } else if (s.Chosen > s.Waves || s.Chosen < 0) {
        if (s.Chosen > 0)
            result.LeaveOut(kWahl);
        s.Chosen = 0;
    }
    return result;
}

std::string IgnoredNote(const std::vector<std::string>& ignored)
{
    if (ignored.empty())
        return {};
    std::string note = Words::Current()[Text::addressIgnored];
    std::vector<std::string> named;
    for (const std::string& name : ignored) {
        if (std::find(named.begin(), named.end(), name) != named.end())
            continue;
        note += (named.empty() ? "" : ", ") + name;
        named.push_back(name);
    }
    return note + ".";
}

Language PageLanguage(std::string_view query, std::string_view preferred)
{
    if (query.starts_with('?'))
        query.remove_prefix(1);
    std::optional<Language> language;
    ForEachPart(query, [&](std::string_view, std::string_view name, std::string_view value) {
        if (name == "lang" && !language)
            language = LanguageOfCode(value);
    });
    while (!language && !preferred.empty()) {
        const std::size_t comma = preferred.find(',');
        language = LanguageOfCode(preferred.substr(0, comma));
        preferred = comma == std::string_view::npos ? std::string_view() : preferred.substr(comma + 1);
    }
    return language.value_or(Language::German);
}

std::string KeptQuery(std::string_view address, std::string_view ours)
{
    if (address.starts_with('?'))
        address.remove_prefix(1);
    std::string query;
    bool placed = false;
    auto add = [&](std::string_view part) {
        if (part.empty())
            return;
        query += query.empty() ? "" : "&";
        query += part;
    };
    ForEachPart(address, [&](std::string_view part, std::string_view name, std::string_view) {
        if (NameOf(name) == kNotOurs) {
            add(part);
        } else if (!placed) {
            add(ours);
            placed = true;
        }
    });
    if (!placed)
        add(ours);
    return query;
}

bool SituationLog::Start(WebSession& session, std::string_view startText, const Situation& situation)
{
    session = WebSession();
    entries_.clear();
    session.Create(startText);
    if (situation.From > 0)
        session.Resume(situation.From, situation.AtFrom);
    pending_ = session.Model().PendingLoad;
    std::size_t next = 0;
    for (long wave = situation.From;; ++wave) {
        for (; next < situation.Entries.size() && situation.Entries[next].After == wave; ++next)
            Enter(session, std::to_string(situation.Entries[next].Load));
        if (wave == situation.Waves)
            break;
        session.Tick();
    }
    const BurstFire& model = session.Model();
    const bool agrees = (situation.Current < 0 || situation.Current == model.CurrentLoad)
                        && (situation.Pending < 0 || situation.Pending == model.PendingLoad);
    if (agrees)
        return true;
    session = WebSession();
    entries_.clear();
    session.Create(startText);
    pending_ = session.Model().PendingLoad;
    return false;
}

bool SituationLog::Enter(WebSession& session, std::string_view text)
{
    BurstFire before = session.Model();
    if (!session.ApplyLoad(text))
        return false;
    // The entries after this wave so far give way to the fewest that take the model from its
    // loads after the wave to those it has now: none, the waiting load alone, or the load in
    // effect (taken at once) and then the waiting one.
    const long wave = session.Waves();
    if (!entries_.empty() && entries_.back().After == wave) {
        before.CurrentLoad = entries_.back().CurrentBefore;
        before.PendingLoad = entries_.back().PendingBefore;
    }
    while (!entries_.empty() && entries_.back().After == wave)
        entries_.pop_back();
    const BurstFire& now = session.Model();
    const std::uint8_t loads[] = {now.CurrentLoad, now.PendingLoad};
    int first = 2;
    for (; first > 0; --first) {
        BurstFire model = before;
        for (int i = first; i < 2; ++i)
            model.ApplyLoad(loads[i]);
        if (model.CurrentLoad == now.CurrentLoad && model.PendingLoad == now.PendingLoad)
            break;
    }
    for (int i = first; i < 2; ++i)
        entries_.push_back({wave, loads[i], before.CurrentLoad, before.PendingLoad});
    // Entries before the waves a session remembers come before any replay's start: let go.
    const long forgotten = wave - static_cast<long>(WebSession::kHistoryDepth + WebSession::kSweepTicks);
    std::size_t gone = 0;
    for (; gone < entries_.size() && entries_[gone].After < forgotten; ++gone)
        pending_ = entries_[gone].Load;
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(gone));
    return true;
}

void SituationLog::SteppedBack(const WebSession& session)
{
    while (!entries_.empty() && entries_.back().After > session.Waves())
        entries_.pop_back();
}

std::string SituationLog::Query(const WebSession& session, bool running, bool slow, int window, long chosen) const
{
    std::string query;
    const auto put = [&query](const char* text, long number) {
        query += text;
        query += std::to_string(number);
    };
    const BurstFire& model = session.Model();
    const std::vector<WebSession::Wave> remembered = Remembered(session);
    const long from = ReplayFrom(remembered);
    put("welle=", session.Waves());
    auto entry = entries_.begin();
    if (from > 0) {
        // The model as wave `from` left it: the sum and the load that the next wave found, and
        // the load entered last before; unless loads were entered after it, which knew them.
        const WaveRecord& next = remembered.front().Record;
        int current = next.Load;
        int pending = pending_;
        for (; entry != entries_.end() && entry->After < from; ++entry)
            pending = entry->Load;
        if (entry != entries_.end() && entry->After == from) {
            current = entry->CurrentBefore;
            pending = entry->PendingBefore;
        }
        put("&stand=", from);
        put(":", next.SumBefore);
        put(":", current);
        put(":", pending);
    }
    for (auto i = entry; i != entries_.end(); ++i) {
        put(i == entry ? "&eingaben=" : ",", i->After);
        put(":", i->Load);
    }
    put("&last=", model.CurrentLoad);
    if (model.PendingLoad != model.CurrentLoad)
        put("&wartet=", model.PendingLoad);
    if (!running)
        query += "&angehalten=1";
    if (slow)
        query += "&langsam=1";
    if (window != kWindowSizes[0])
        put("&fenster=", window);
    if (chosen > 0)
        put("&wahl=", chosen);
    return query;
}
