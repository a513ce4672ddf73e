#pragma once

#include <string>

// The spectrum of both methods in a sentence each, in the current language (UTF-8; the examples
// are German), for the load in effect: burst fire from the period of its pattern, phase-angle
// control from its third harmonic and its distortion (both in % of the fundamental).
class SpectrumSentence {
public:
    // "Schwingungspaket bei 50 %: Das Muster wiederholt sich alle 2 Wellen, so liegen die Linien
    // im Abstand von 25 Hz (50 Hz durch 2) um 50 Hz; bei 150, 250 und 350 Hz ist nichts."
    static std::string Burst(const std::string& forLoad, int period, int onWaves);

    // "Phasenanschnitt mit α = 90,0°: Die 3. Oberschwingung (150 Hz) hat 53,7 % der
    // Grundschwingung, alle Oberschwingungen zusammen (THD) 64,8 %."
    static std::string PhaseAngle(double degrees, double thirdPercent, double thdPercent);
};
