#pragma once

#include <vector>

// The mains current's spectrum on a resistive load, for the two ways of setting the same power:
// burst fire, whose on/off pattern repeats every N waves, and phase-angle control, which fires
// each half-wave at the angle α. Amplitudes are in units of the full sine's amplitude (the
// current with the triac always on); frequencies in Hz at 50 Hz mains.
class Spectrum {
public:
    static constexpr double kMainsHz = 50.0;

    struct Line {
        double Hz = 0.0;
        double Amplitude = 0.0;
    };

    // Burst fire with the repeating pattern `on` (one period, a wave each): lines at every
    // multiple of 50/N Hz from 50/N up to `upToHz`. Each on-wave is a whole sine, so every multiple
    // of 50 Hz other than 50 itself is exactly zero.
    static std::vector<Line> Burst(const std::vector<bool>& on, double upToHz);

    // Phase-angle control at the firing angle α (in degrees, 0 to 180): the odd harmonics 1, 3,
    // 5, ... up to `highest` (even ones are zero, the two half-waves being mirror images).
    static std::vector<Line> PhaseAngle(double degrees, int highest);

    // The total harmonic distortion of phase-angle control at α: the harmonics 3 to 199 together
    // against the fundamental; 0 when there is no fundamental.
    static double PhaseAngleThd(double degrees);
};
