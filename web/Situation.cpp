#include "web/Situation.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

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

// The loads entered, "120:37,240:50": in order of their waves, each at most `waves`.
bool ReadEntries(std::string_view text, long waves, std::vector<Situation::Entry>& entries)
{
    entries.clear();
    if (text.empty())
        return true;
    long last = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t colon = item.find(':');
        if (colon == std::string_view::npos || entries.size() == Situation::kMaxEntries)
            return false;
        const long after = Number(item.substr(0, colon));
        const long load = Number(item.substr(colon + 1), 3);
        if (after < last || after > waves || load < 0 || load > 255)
            return false;
        entries.push_back({after, static_cast<std::uint8_t>(load)});
        last = after;
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

ReadSituation ReadQuery(std::string_view query)
{
    if (query.starts_with('?'))
        query.remove_prefix(1);
    ReadSituation result;
    Situation& s = result.Read;
    std::string_view entries;
    bool replayBad = false;
    auto ignore = [&](std::string_view name) {
        for (const std::string& known : result.Ignored)
            if (known == name)
                return;
        result.Ignored.emplace_back(name);
    };
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        const std::size_t eq = part.find('=');
        const std::string_view name = part.substr(0, eq);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : part.substr(eq + 1);
        if (name == "welle") {
            const long waves = Number(value);
            if (waves < 0 || waves > Situation::kMaxWaves)
                replayBad = true;
            else
                s.Waves = waves;
        } else if (name == "eingaben") {
            entries = value; // read once the waves are known
            if (value.size() > Situation::kMaxEntries * 11)
                replayBad = true;
        } else if (name == "last" || name == "wartet") {
            const long load = Number(value, 3);
            if (load < 0 || load > 255)
                replayBad = true;
            else
                (name == "last" ? s.Current : s.Pending) = static_cast<int>(load);
        } else if (name == "angehalten" || name == "langsam") {
            const int flag = Flag(value);
            if (flag < 0)
                ignore(name);
            else if (name == "angehalten")
                s.Running = flag == 0;
            else
                s.Slow = flag == 1;
        } else if (name == "fenster") {
            const long window = Number(value, 3);
            if (std::find(std::begin(kWindowSizes), std::end(kWindowSizes), window) != std::end(kWindowSizes))
                s.Window = static_cast<int>(window);
            else
                ignore(name);
        } else if (name == "wahl") {
            const long chosen = Number(value);
            if (chosen <= 0)
                ignore(name);
            else
                s.Chosen = chosen;
        }
        // Other names (a learning platform's own, say) are left alone.
    }
    if (!replayBad && !ReadEntries(entries, s.Waves, s.Entries))
        replayBad = true;
    if (s.Chosen > s.Waves) {
        ignore("wahl");
        s.Chosen = 0;
    }
    if (replayBad) {
        for (const char* name : {"welle", "eingaben", "last", "wartet"})
            ignore(name);
        Situation keep;
        keep.Running = s.Running;
        keep.Slow = s.Slow;
        keep.Window = s.Window;
        s = keep;
    }
    return result;
}

std::string IgnoredNote(const std::vector<std::string>& ignored)
{
    if (ignored.empty())
        return {};
    std::string note = "Aus der Adresse nicht übernommen (ungültig): ";
    std::vector<std::string> named;
    for (const std::string& name : ignored) {
        if (std::find(named.begin(), named.end(), name) != named.end())
            continue;
        note += (named.empty() ? "" : ", ") + name;
        named.push_back(name);
    }
    return note + ".";
}

bool SituationLog::Start(WebSession& session, std::string_view startText, const Situation& situation)
{
    session = WebSession();
    entries_.clear();
    session.Create(startText);
    std::size_t next = 0;
    for (long wave = 0;; ++wave) {
        for (; next < situation.Entries.size() && situation.Entries[next].After == wave; ++next) {
            session.ApplyLoad(std::to_string(situation.Entries[next].Load));
            Entered(session);
        }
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
    return false;
}

void SituationLog::Entered(const WebSession& session)
{
    entries_.push_back({session.Waves(), session.Model().PendingLoad});
}

void SituationLog::SteppedBack(const WebSession& session)
{
    while (!entries_.empty() && entries_.back().After > session.Waves())
        entries_.pop_back();
}

std::string SituationLog::Query(const WebSession& session, bool running, bool slow, int window, long chosen) const
{
    const BurstFire& model = session.Model();
    std::string query = "welle=" + std::to_string(session.Waves());
    if (!entries_.empty()) {
        query += "&eingaben=";
        for (std::size_t i = 0; i < entries_.size(); ++i)
            query += (i ? "," : "") + std::to_string(entries_[i].After) + ":" + std::to_string(entries_[i].Load);
    }
    query += "&last=" + std::to_string(model.CurrentLoad);
    if (model.PendingLoad != model.CurrentLoad)
        query += "&wartet=" + std::to_string(model.PendingLoad);
    if (!running)
        query += "&angehalten=1";
    if (slow)
        query += "&langsam=1";
    if (window != kWindowSizes[0])
        query += "&fenster=" + std::to_string(window);
    if (chosen > 0)
        query += "&wahl=" + std::to_string(chosen);
    return query;
}
