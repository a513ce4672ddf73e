#pragma once

#include <string>

#include "model/WaveRecord.h"

// One wave of the burst-fire model in words, in German (UTF-8), for the teaching view. Waves are
// numbered from 1, the first tick after the page opened.
class WaveSentence {
public:
    // The wave as a sum: "Welle 37: Summe 94 + 10 = 104 ≥ 100 → Triac an, neue Summe 4". A sum
    // that passed 255 shows the lost carry ("= 290 − 256 = 34"); a waiting load that took effect
    // adds ", neue Last 50 % wirksam".
    static std::string Step(long wave, const WaveRecord& record);

    // The wave as read from the lane: "Welle 37 von 100: Triac an; Summe vorher 94, nachher 4",
    // `of` being the number of the latest wave; an adopted load adds "; neue Last 50 % wirksam".
    static std::string Reading(long wave, long of, const WaveRecord& record);
};
