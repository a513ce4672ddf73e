#pragma once

// Phase-angle control at the same mean power as burst fire: the firing angle α after each zero
// crossing at which a resistive load gets the share P of full power,
//   P = 1 − α/π + sin(2α)/(2π),
// and the delay that α means at 50 Hz (a half-wave lasts 10 ms).
struct PhaseAngle {
    double Degrees = 0.0; // α, from 0 (full power) to 180 (none)
    double DelayMs = 0.0; // time from the zero crossing to the firing, in ms

    // The angle for a power share from 0 to 1 (clamped).
    static PhaseAngle ForPower(double share);

    friend bool operator==(const PhaseAngle&, const PhaseAngle&) = default;
};
