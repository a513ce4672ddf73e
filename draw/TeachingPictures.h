#pragma once

#include <vector>

#include "draw/Surface.h"
#include "model/Spectrum.h"

// The teaching view's pictures, drawn with the pen on a surface as the strip is: the lane of sums
// and the mains view under the strip's segments, one wave under phase-angle control, and a
// spectrum as bars over a frequency axis.
namespace TeachingPictures {

// The set of colours: the usual one, or one of more contrast for readers who ask for it and for
// the large view on a projector. The strip and the legend keep the window's colours either way.
enum class Contrast { Normal, High };

// One wave as the lane and the mains view show it.
struct LaneWave {
    long Number = 0;      // from 1
    int Segment = 0;      // the strip's segment that shows it, 0 to 99 from the left
    int Sum = 0;          // the sum after the load was added
    bool On = false;      // the triac conducted
    bool NewLoad = false; // the first wave that ran with a new load
};

// The lane and the mains view lie under the strip, as wide, a wave's segment of kSegment columns
// over each wave.
inline constexpr int kLaneWidth = 1001;
inline constexpr int kSegment = 10;
inline constexpr int kLaneHeight = 145;
inline constexpr int kMainsHeight = 48;

// The lane: each wave's sum as a bar (conducting ones dark, the others pale; a row of sum 0 at
// row 112, half a row per unit), the threshold as a red line with its label, the conducting
// waves marked under the line of sum 0, an orange mark under the first wave of a new load, and
// the wave numbers every 10 waves. The chosen wave (none when 0) is framed. The surface shows
// the strip's columns from `left` on, and the waves whose segments lie wholly on it; a label that
// would stand over one of its edges is moved inside.
void DrawLane(draw::Surface& surface, const std::vector<LaneWave>& waves, int threshold, long chosen,
              Contrast contrast, int left = 0);

// The mains view: one sine period per wave over its segment, conducting ones full, blocked ones
// faint, and the chosen wave framed. `left` as for the lane.
void DrawMains(draw::Surface& surface, const std::vector<LaneWave>& waves, long chosen, Contrast contrast,
               int left = 0);

// The word before the threshold's figure on the lane ("Schwelle 100"), in the teaching's language:
// set with the language (teach/Language.h), as the drawings know no languages. The lane's small
// type has the letters of "Schwelle" and "Threshold".
void SetThresholdWord(const char* word);

// Columns `From` to `To` - 1 of a picture; none when `From` is not below `To`.
struct Columns {
    int From = 0;
    int To = 0;
};

// The lane or the mains view kept up to date on one surface: an update draws again only the
// columns where the picture changed since the update before (a tick changes one wave's segment,
// and on the lane its neighbours' numbers), with exactly the pixels that drawing it whole gives.
class LaneUpdater {
public:
    enum class View { Lane, Mains };
    explicit LaneUpdater(View view) : view_(view) {}

    // The waves drawn as DrawLane or DrawMains draws them (`threshold` only for the lane); returns
    // the columns drawn anew, all of them at the first update and after any change of surface,
    // threshold (or its word), colours or `left`.
    Columns Update(draw::Surface& surface, const std::vector<LaneWave>& waves, int threshold, long chosen,
                   Contrast contrast, int left = 0);

private:
    View view_;
    bool drawn_ = false;
    const draw::Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<LaneWave> waves_;
    int threshold_ = 0;
    const char* thresholdWord_ = nullptr;
    long chosen_ = 0;
    Contrast contrast_ = Contrast::Normal;
    int left_ = 0;
};

// Sizes in pixels.
inline constexpr int kPhaseWidth = 200;
inline constexpr int kPhaseHeight = 90;
inline constexpr int kSpectrumWidth = 401;  // 0 to 800 Hz, 2 Hz a pixel
inline constexpr int kSpectrumHeight = 110; // bars up to row 10 at 100 %, the axis at row 100
inline constexpr double kSpectrumTopHz = 800.0;

// One full wave, faint, with the parts that conduct at the firing angle (degrees, 0 to 180)
// filled and outlined: from α to 180° and from 180° + α to 360°; nothing at 180°.
void DrawPhase(draw::Surface& surface, double degrees, Contrast contrast = Contrast::Normal);

// The lines of a spectrum as bars in % of `reference` (the 50 Hz line's amplitude; none drawn
// when it is 0), on an axis from 0 to 800 Hz with a mark every 50 Hz.
void DrawSpectrum(draw::Surface& surface, const std::vector<Spectrum::Line>& lines, double reference,
                  Contrast contrast = Contrast::Normal);

} // namespace TeachingPictures
