#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/TeachingFigures.h"
#include "web/WebSession.h"

// A situation of the page that its address carries: how many waves have come, the loads entered
// on the way, whether the animation runs, slow or not, the teaching section's window and the
// chosen wave. Opening the address replays the waves from the start, so that the model, the
// strip and the section are exactly as they were.
//
// In the address (a query, every part optional):
//   welle=250               the waves that have come (at most kMaxWaves)
//   eingaben=120:37,240:50  the loads entered, each after that many waves, in order
//   last=37&wartet=50       the load in effect and a waiting one, as the replay must give them
//   angehalten=1            stopped
//   langsam=1               a wave lasts 2 s
//   fenster=20              the window of the figures, one of kWindowSizes (10, 20, 50 or 100 waves)
//   wahl=245                the wave chosen on the lane
struct Situation {
    static constexpr long kMaxWaves = 100000;
    static constexpr std::size_t kMaxEntries = 1000;

    struct Entry {
        long After = 0;          // the waves that had come when it was entered
        std::uint8_t Load = 0;   // the load entered, as the model takes it (its low 8 bits)
    };

    long Waves = 0;
    std::vector<Entry> Entries;
    bool Running = true;
    bool Slow = false;
    int Window = kWindowSizes[0];
    long Chosen = 0;   // 0: none
    int Current = -1;  // the load in effect that the replay must give; -1: not named
    int Pending = -1;  // the waiting load, likewise
};

// The situation that a query (with or without its "?") describes, and the names of the parts
// that were left out because their value was bad: the waves and the loads are taken together or
// not at all, and so are the load in effect and the waiting one that they must give.
struct ReadSituation {
    Situation Read;
    std::vector<std::string> Ignored;
};
[[nodiscard]] ReadSituation ReadQuery(std::string_view query);

// The note that the page shows when parts of its address were left out; empty when none was.
[[nodiscard]] std::string IgnoredNote(const std::vector<std::string>& ignored);

// The session, and the loads entered in it, for the address.
class SituationLog {
public:
    // A new session created with the page's start text, then replayed to the situation's
    // waves. When the replay does not give the load in effect and the waiting one that the
    // address names, the session is left at the start and false is returned.
    bool Start(WebSession& session, std::string_view startText, const Situation& situation);
    // After "Setze Wert" took a load, and after a step back.
    void Entered(const WebSession& session);
    void SteppedBack(const WebSession& session);

    // The address's query (without "?") for the session as it is now.
    [[nodiscard]] std::string Query(const WebSession& session, bool running, bool slow, int window, long chosen) const;

private:
    std::vector<Situation::Entry> entries_;
};
