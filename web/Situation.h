#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "teach/Language.h"
#include "teach/TeachingFigures.h"
#include "model/BurstFire.h"
#include "web/WebSession.h"

// A situation of the page that its address carries: how many waves have come, the loads entered
// on the way, whether the animation runs, slow or not, the teaching section's window and the
// chosen wave. Opening the address replays waves, so that the model, the strip, the remembered
// waves (what a step back reaches and the section shows) are exactly as they were.
//
// The replay does not start at the start once the session has forgotten its first waves: it
// starts at the wave before the oldest remembered one (at most kHistoryDepth + kSweepTicks =
// 1,102 waves back), from the model as that wave left it, so that a run of any length gives an
// address of bounded length that replays in at most 1,102 ticks. The strip comes right at the
// first wipe of the replay, which is at most kSweepTicks ticks in and so never within reach of a
// step back. The loads entered are kept only as far as the model needs them: an entry that
// leaves the model's loads as they were adds nothing, and the entries between two waves become
// the one or two that give the same loads (two when the first is taken at once).
//
// In the address (a query, every part optional):
//   welle=1250              the waves that have come (up to 9 digits)
//   stand=148:37:50:20      the replay's start: after wave 148 (before the loads entered after
//                           it), the model's sum, its load in effect and the waiting one; without
//                           it the replay starts at the start. At least kSweepTicks and at most
//                           kMaxWaves waves before `welle`.
//   eingaben=120:37,240:50  the loads entered from there on, each after that many waves, in order
//                           (at most kMaxEntries)
//   last=37&wartet=50       the load in effect and a waiting one, as the replay must give them
//   angehalten=1            stopped
//   langsam=1               a wave lasts 2 s
//   fenster=20              the window of the figures, one of kWindowSizes (10, 20, 50 or 100 waves)
//   wahl=245                the wave chosen on the lane
// Addresses without `stand` replay from the start, up to kMaxWaves waves, as before it came.
// Other names (a learning platform's, say) are not the page's: they stay where they are. So does
//   lang=en                 the teaching's language (PageLanguage), which the page writes itself.
struct Situation {
    static constexpr long kMaxWaves = 100000;
    // Two entries after each remembered wave and before the first, as many as the page writes.
    static constexpr std::size_t kMaxEntries = 2 * (WebSession::kHistoryDepth + WebSession::kSweepTicks + 1);

    struct Entry {
        long After = 0;          // the waves that had come when it was entered
        std::uint8_t Load = 0;   // the load entered, as the model takes it (its low 8 bits)
    };

    long Waves = 0;
    long From = 0;      // the wave the replay starts after; 0: the start
    BurstFire AtFrom;   // the model as wave From left it (sum and loads)
    std::vector<Entry> Entries;
    bool Running = true;
    bool Slow = false;
    int Window = kWindowSizes[0];
    long Chosen = 0;   // 0: none
    int Current = -1;  // the load in effect that the replay must give; -1: not named
    int Pending = -1;  // the waiting load, likewise
};

// The situation that a query (with or without its "?") describes, and the names of the parts
// that were left out because their value was bad: the waves, the replay's start and the loads
// are taken together or not at all, and so are the load in effect and the waiting one that they
// must give. Only names that the query held are named.
struct ReadSituation {
    Situation Read;
    std::vector<std::string> Ignored;
    unsigned Held = 0; // the page's names that the query held, a bit each in the order above

    // Leaves out the replay and the chosen wave, naming those parts that the query held.
    void LeaveOutReplay();
    // Names the part `name` (its bit in Held) as left out, once.
    void LeaveOut(int name);

private:
    unsigned named_ = 0;
};
[[nodiscard]] ReadSituation ReadQuery(std::string_view query);

// The note that the page shows when parts of its address were left out; empty when none was.
[[nodiscard]] std::string IgnoredNote(const std::vector<std::string>& ignored);

// The query (without "?") of an address whose query was `address`: the page's parts are now
// `ours`, put where the first of the page's parts stood (at the end when none did); every other
// part stays as it was, in its place.
[[nodiscard]] std::string KeptQuery(std::string_view address, std::string_view ours);

// The page's language: the one that the query's `lang` names, else the first of the browser's
// languages (`preferred`, most preferred first, separated by commas: "en-GB,en,de") that the
// teaching speaks, else German.
[[nodiscard]] Language PageLanguage(std::string_view query, std::string_view preferred);

// The session, and the loads entered in it, for the address.
class SituationLog {
public:
    // A new session created with the page's start text, then replayed to the situation's
    // waves. When the replay does not give the load in effect and the waiting one that the
    // address names, the session is left at the start and false is returned.
    bool Start(WebSession& session, std::string_view startText, const Situation& situation);
    // "Setze Wert" with the entry's text (WebSession::ApplyLoad), kept for the address when the
    // model takes it.
    bool Enter(WebSession& session, std::string_view text);
    // After a step back.
    void SteppedBack(const WebSession& session);

    // The address's query (without "?") for the session as it is now.
    [[nodiscard]] std::string Query(const WebSession& session, bool running, bool slow, int window, long chosen) const;

private:
    // An entry, with the loads that the model had after its wave, before any entry after it.
    struct Logged {
        long After = 0;
        std::uint8_t Load = 0;
        std::uint8_t CurrentBefore = 0;
        std::uint8_t PendingBefore = 0;
    };

    std::vector<Logged> entries_;
    std::uint8_t pending_ = 0; // the load waiting before the first of entries_
};
