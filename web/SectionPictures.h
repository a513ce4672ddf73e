#pragma once

#include <vector>

#include "draw/Surface.h"
#include "draw/TeachingPictures.h"

class WebSession;

// The pictures that the page shows besides the strip, drawn by the core for the session as it is
// now, each with a number for the page: the section's phase drawing and spectra, the lane and
// the mains view, and the large view's three pictures (web/LargeView.h).
enum SectionPicture : int {
    kPhasePicture = 0,
    kBurstSpectrum = 1,
    kPhaseSpectrum = 2,
    kLanePicture = 3,
    kMainsPicture = 4,
    kLargeStrip = 5,
    kLargeLane = 6,
    kLargeMains = 7,
};
inline constexpr int kSectionPictures = 8;

struct PictureSize {
    int Width = 0;
    int Height = 0;
};
// The size of picture `which` (0 x 0 for a number that names none).
[[nodiscard]] PictureSize SectionPictureSize(int which);

// Picture `which` drawn now, with the chosen wave framed on the lane and the mains view (none
// when 0) and in the set of colours asked for (the strip's copy keeps the window's colours).
// Valid until the next call for the same picture; a number that names none draws the phase.
// `changed`, when given, receives the columns that differ from the picture's previous drawing
// (the lane and the mains view are drawn again only there; the others whole).
const draw::Surface& DrawSectionPicture(WebSession& session, int which, long chosen,
                                            TeachingPictures::Contrast contrast,
                                            TeachingPictures::Columns* changed = nullptr);

// The number of the wave whose segment holds column `column` of the lane and the mains view; 0
// for a column under no wave.
[[nodiscard]] long LaneWaveAt(const WebSession& session, int column);

// The strip's waves as the lane shows them, from the left.
[[nodiscard]] std::vector<TeachingPictures::LaneWave> LaneWavesOf(const WebSession& session);
