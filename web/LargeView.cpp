/*
 * Turns the segment of the strip's last wave into a range of pixel columns of fixed width.
 */
#include "web/LargeView.h"

#include <algorithm>
#include <vector>

#include "web/WebSession.h"

namespace {

constexpr int kSegmentWidth = 10; // a wave's segment on the strip, in pixels

} // namespace

LargeViewColumns LargeViewColumnsOf(const WebSession& session)
{
    const std::vector<WebSession::Wave> waves = session.StripWaves();
    const int latest = waves.empty() ? 0 : waves.back().Segment;
    // Latest segment 30 gives oldest 11, so First 110 and Count 201.
    const int oldest = std::max(0, latest - (LargeViewColumns::kWaves - 1));
    return {oldest * kSegmentWidth, LargeViewColumns::kWaves * kSegmentWidth + 1};
}
