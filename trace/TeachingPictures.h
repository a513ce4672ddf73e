#pragma once

#include <vector>

#include "model/Spectrum.h"
#include "platform/Surface.h"

// The teaching view's small pictures, drawn with the pen on a surface as the strip is: one wave
// under phase-angle control, and a spectrum as bars over a frequency axis.
namespace TeachingPictures {

// Sizes in pixels.
inline constexpr int kPhaseWidth = 200;
inline constexpr int kPhaseHeight = 90;
inline constexpr int kSpectrumWidth = 401;  // 0 to 800 Hz, 2 Hz a pixel
inline constexpr int kSpectrumHeight = 110; // bars up to row 10 at 100 %, the axis at row 100
inline constexpr double kSpectrumTopHz = 800.0;

// One full wave, faint, with the parts that conduct at the firing angle (degrees, 0 to 180)
// filled and outlined: from α to 180° and from 180° + α to 360°; nothing at 180°.
void DrawPhase(platform::Surface& surface, double degrees);

// The lines of a spectrum as bars in % of `reference` (the 50 Hz line's amplitude; none drawn
// when it is 0), on an axis from 0 to 800 Hz with a mark every 50 Hz.
void DrawSpectrum(platform::Surface& surface, const std::vector<Spectrum::Line>& lines, double reference);

} // namespace TeachingPictures
