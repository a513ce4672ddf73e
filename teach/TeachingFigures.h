#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/PhaseAngle.h"
#include "model/Spectrum.h"
#include "model/Spread.h"
#include "model/WaveRecord.h"
#include "draw/TeachingPictures.h"
#include "teach/Moment.h"

class Cycle;

// Everything the teaching view shows of a session, as values, so that each edition only lays it
// out: the latest wave in words, the load in effect and a waiting one, the table of the latest
// waves, the window figures, the phase angle and switching counts at the same power, and the
// spectrum of both methods. Above 100 the ideal, the block, the phase angle and the switching
// are those of the share the load really gives.
struct TeachingFigures {
    static constexpr std::size_t kTableWaves = 100; // the rows of the table, the latest waves

    // How a row's wave came to its load.
    enum class Change { None, Waited, AtOnce };

    // One row of the table of waves.
    struct Row {
        long Number = 0;
        int Segment = -1; // where the strip shows the wave now (0 to 99 from the left), else -1
        WaveRecord Record;
        Change LoadChange = Change::None; // the first wave of a load that waited, or was taken at once
        friend bool operator==(const Row&, const Row&) = default;
    };

    // The on-waves in windows of Window waves, over the Count remembered waves of the load in
    // effect (back to its latest change, up to 1,000): in the latest window and the fewest and
    // most over every window (none while fewer than Window are remembered); beside the ideal and
    // a block pattern of BlockOn waves on, then BlockOff off.
    struct Windows {
        int Window = 0;
        int Count = 0;
        std::optional<int> Latest;
        std::optional<Spread::Range> Seen;
        Spread::Range Ideal;
        Spread::Range Block;
        int BlockOn = 0;
        int BlockOff = 0;
        friend bool operator==(const Windows&, const Windows&) = default;
    };

    // One line of the spectrum's table: its frequency in Hz and its height in % of each method's
    // own 50 Hz line (none where the method has no fundamental, or no line there).
    struct SpectrumRow {
        double Hz = 0.0;
        std::optional<double> Burst;
        std::optional<double> Phase;
        friend bool operator==(const SpectrumRow&, const SpectrumRow&) = default;
    };

    long Wave = 0;           // the latest wave's number, 0 before the first
    bool CanStepBack = false;
    int Load = 0;            // in effect, in percent
    int Pending = 0;         // entered last
    std::string Waiting;     // the line for a load that waits, empty when none does
    std::string Effect;      // what a load above 100 really does, else empty
    std::string ForLoad;     // the load the figures are for: "bei 50 %"
    std::string Sentence;    // the latest wave in words, empty before the first
    std::string Spoken;      // the same for speech
    std::vector<Row> Rows;   // the latest 100 waves, oldest first
    Windows Counts;
    PhaseAngle Phase;        // the firing angle at the same power
    int BurstSwitching = 0;  // switching counts per minute
    int BlockSwitching = 0;
    int Threshold = 0;       // the sum at which a wave conducts
    int Period = 0;          // burst fire's pattern, in waves
    std::vector<SpectrumRow> SpectrumRows; // burst fire's strongest lines below 100 Hz, then 50 Hz and its odd multiples
    std::optional<double> Thd; // phase-angle control's total harmonic distortion, in %
    std::string BurstText;   // the spectra in words
    std::string PhaseText;

    // The figures for windows of `window` waves.
    static TeachingFigures Of(const Moment& now, int window);

    friend bool operator==(const TeachingFigures&, const TeachingFigures&) = default;
};

// The sizes of window, in waves, that the figures offer to choose from.
inline constexpr int kWindowSizes[] = {10, 20, 50, 100};

// Both methods' spectra at the share that a load's cycle really gives, for the figures and the
// pictures. They are kept for the latest pattern, at whichever of its waves the model stands.
struct TeachingSpectra {
    std::vector<Spectrum::Line> Burst;
    double BurstReference = 0.0; // the 50 Hz line
    double Degrees = 0.0;        // the firing angle of phase-angle control at the same power
    std::vector<Spectrum::Line> Phase;
    double PhaseReference = 0.0;
    double Thd = 0.0; // phase-angle control's, in %

    static const TeachingSpectra& Of(const Cycle& cycle);
};

// The strip's waves as the lane and the mains view show them, from the left.
std::vector<TeachingPictures::LaneWave> LaneWaves(const Moment& now);

// Wave number `wave` as read from the lane ("Welle 37 von 100: Triac an; ..."), for one of the
// latest 100 waves; empty for any other. With `mains`, as read from the mains view instead.
std::string WaveReading(const Moment& now, long wave, bool mains = false);
