#pragma once

#include <string>

class Cycle;

// What the teaching view says about the load, in the current language (UTF-8; the examples are
// German): a load that waits, what a load above 100 really does, and the load that a panel's
// figures are for.
class LoadSentence {
public:
    // "Neue Last 50 % wartet: wirksam mit der nächsten durchgelassenen Welle".
    static std::string Waiting(int pending);

    // For a load above 100, what the model makes of it from the cycle it runs in: "120 wirkt wie
    // 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über"; empty for a load up to 100.
    static std::string Effect(int load, const Cycle& cycle);

    // The load a panel's figures are for: "bei 50 %"; above 100 with the share it really gives,
    // "bei 120 % (wirkt wie 87 %)".
    static std::string ForLoad(int load, const Cycle& cycle);
};
