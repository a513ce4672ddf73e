/*
 * Draws the section's pictures by number and reports which columns a drawing changed. Low numbers
 * go to TeachingPicture; the lane and mains views pass through updaters that keep state between
 * calls, and the large strip is copied pixel by pixel. The same list of waves serves both the
 * drawing and the search for the wave under a column.
 */
#include "web/SectionPictures.h"

#include <algorithm>
#include <array>
#include <memory>

#include "model/BurstFire.h"
#include "teach/TeachingFigures.h"
#include "web/LargeView.h"
#include "web/TeachingState.h"
#include "web/WebSession.h"

namespace {

using TeachingPictures::Contrast;
using TeachingPictures::LaneWave;

// The extra column holds the mark after the last wave, as in LargeViewColumns::Count.
constexpr int kLargeWidth = LargeViewColumns::kWaves * TeachingPictures::kSegment + 1;

// Indexed by picture number, so the order here must follow the constants that the switch below
// uses.
constexpr std::array<PictureSize, kSectionPictures> kSizes{{
    {TeachingPictures::kPhaseWidth, TeachingPictures::kPhaseHeight},
    {TeachingPictures::kSpectrumWidth, TeachingPictures::kSpectrumHeight},
    {TeachingPictures::kSpectrumWidth, TeachingPictures::kSpectrumHeight},
    {TeachingPictures::kLaneWidth, TeachingPictures::kLaneHeight},
    {TeachingPictures::kLaneWidth, TeachingPictures::kMainsHeight},
    {kLargeWidth, WebSession::kStripHeight},
    {kLargeWidth, TeachingPictures::kLaneHeight},
    {kLargeWidth, TeachingPictures::kMainsHeight},
}};

} // namespace

PictureSize SectionPictureSize(int which)
{
    return which >= 0 && which < kSectionPictures ? kSizes[static_cast<std::size_t>(which)] : PictureSize{};
}

std::vector<LaneWave> LaneWavesOf(const WebSession& session)
{
    return LaneWaves(session.Core().Now(Session::kSweepTicks + 1));
}

long LaneWaveAt(const WebSession& session, int column)
{
    // A segment's right edge is excluded, so a column on the border of two belongs to the
    // right-hand one.
    for (const LaneWave& wave : LaneWavesOf(session))
        if (column >= wave.Segment * TeachingPictures::kSegment && column < (wave.Segment + 1) * TeachingPictures::kSegment)
            return wave.Number;
    return 0;
}

const draw::Surface& DrawSectionPicture(WebSession& session, int which, long chosen, Contrast contrast,
                                            TeachingPictures::Columns* changed)
{
    // Made on first use and kept, because an updater redraws only some columns and relies on the
    // earlier drawing still being there.
    static std::array<std::unique_ptr<draw::Surface>, kSectionPictures> surfaces;
    using TeachingPictures::LaneUpdater;
    // One updater for each surface: a shared one would compare against a drawing made elsewhere
    // and leave old columns standing.
    static std::array<LaneUpdater, 4> updaters{LaneUpdater(LaneUpdater::View::Lane), LaneUpdater(LaneUpdater::View::Mains),
                                               LaneUpdater(LaneUpdater::View::Lane), LaneUpdater(LaneUpdater::View::Mains)};
    // Also catches numbers out of range, so the array lookups below stay within bounds.
    if (which < kLanePicture || which >= kSectionPictures) {
        const draw::Surface& picture = TeachingPicture(session, which, contrast);
        if (changed != nullptr)
            *changed = {0, picture.Width()};
        return picture;
    }
    auto& surface = surfaces[static_cast<std::size_t>(which)];
    if (surface == nullptr) {
        const PictureSize size = kSizes[static_cast<std::size_t>(which)];
        surface = std::make_unique<draw::Surface>(size.Width, size.Height);
    }
    const LargeViewColumns columns = LargeViewColumnsOf(session);
    // The full width stands for the strip copy, which sets no narrower range.
    TeachingPictures::Columns drawn{0, surface->Width()};
    switch (which) {
    case kLanePicture:
        drawn = updaters[0].Update(*surface, LaneWavesOf(session), BurstFire::kOnThreshold, chosen, contrast);
        break;
    case kMainsPicture:
        drawn = updaters[1].Update(*surface, LaneWavesOf(session), 0, chosen, contrast);
        break;
    case kLargeLane:
        drawn = updaters[2].Update(*surface, LaneWavesOf(session), BurstFire::kOnThreshold, chosen, contrast,
                                   columns.First);
        break;
    case kLargeMains:
        drawn = updaters[3].Update(*surface, LaneWavesOf(session), 0, chosen, contrast, columns.First);
        break;
    default: { // the strip's columns as they are
        const draw::Surface& strip = session.Strip();
        for (int y = 0; y < surface->Height(); ++y)
            for (int x = 0; x < surface->Width(); ++x) {
                // Columns past the strip's right edge repeat its last one.
                surface->SetPenColor(strip.Pixel(std::min(columns.First + x, strip.Width() - 1), y));
                surface->MoveTo(x, y);
                surface->LineTo(x + 1, y);
            }
    }
    }
    if (changed != nullptr)
        *changed = drawn;
    return *surface;
}
