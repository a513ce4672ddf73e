#pragma once

#include <string>

#include "model/WaveRecord.h"

// One wave of the burst-fire model in words, in the current language (UTF-8; the examples are
// German), for the teaching view. Waves are numbered from 1, the first tick after the page
// opened. `atOnce` says that the wave's load was entered just before it and took effect at once,
// because the load before it was below 10.
class WaveSentence {
public:
    // The wave as a sum: "Welle 37: Summe 94 + 10 = 104 ≥ 100 → Triac an, neue Summe 4". A sum
    // that passed 255 shows the lost carry ("= 290 − 256 = 34"); a waiting load taken at the end
    // of the wave adds ", neue Last 50 % wirksam ab der nächsten Welle", a load taken at once
    // ", neue Last 30 % sofort wirksam (alte Last unter 10)".
    static std::string Step(long wave, const WaveRecord& record, bool atOnce = false);

    // The same for speech, in words instead of symbols, which screen readers read out in odd
    // ways or drop: "Welle 37: Summe 94 plus 10 gleich 104, mindestens 100: Triac an, neue Summe 4".
    static std::string Spoken(long wave, const WaveRecord& record, bool atOnce = false);

    // The wave as read from the lane: "Welle 37 von 100: Triac an; Summe vorher 94, nachher 4",
    // `of` being the number of the latest wave; a change of load adds it as Step does.
    static std::string Reading(long wave, long of, const WaveRecord& record, bool atOnce = false);

    // The wave as read from the mains view, which says what the mains did rather than repeating
    // the lane: "Welle 37 von 100, Netzspannung: ganze Welle durchgelassen, Strom fließt".
    static std::string Mains(long wave, long of, const WaveRecord& record);
};
