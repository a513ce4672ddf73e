/*
 * Maps a column to its colour in two stages: the column gives a signed step counted from the
 * anchor's band, and the step, shifted so that the first is 0, gives the band whose centre is
 * interpolated.
 */
#include "StepGradient.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace legendgen {

namespace {

// Floor division for a positive divisor.
int FloorDiv(int numerator, int divisor)
{
    // Plain division truncates toward zero, which would misplace columns left of the anchor: with
    // anchor 485 and width 60, column 0 gives -910 / 120, here -8 instead of -7.
    return numerator >= 0 ? numerator / divisor : -((-numerator + divisor - 1) / divisor);
}

int Lerp(int from, int to, int column, int lastColumn)
{
    return static_cast<int>(std::lround(from + (to - from) * static_cast<double>(column) / lastColumn));
}

} // namespace

StepGradient::StepGradient(int width, QRgb left, QRgb right, int anchorColumn, int bandWidth)
    : width_(width), left_(left), right_(right), anchorColumn_(anchorColumn), bandWidth_(bandWidth)
{
    // Comes before Step and BandColour, which divide by the band width and by width - 1.
    if (width < 2 || bandWidth < 1 || anchorColumn < 0 || anchorColumn >= width)
        throw std::invalid_argument("bad gradient geometry");
    firstStep_ = Step(0);
    // Needs firstStep_: for 1001 columns the steps run from -8 to 9, so 18 bands.
    bandCount_ = Step(width - 1) - firstStep_ + 1;
}

int StepGradient::Step(int column) const
{
    // floor((column - anchor) / bandWidth + 1/2), in integers.
    return FloorDiv(2 * (column - anchorColumn_) + bandWidth_, 2 * bandWidth_);
}

int StepGradient::BandOf(int column) const
{
    return Step(column) - firstStep_;
}

QRgb StepGradient::BandColour(int band) const
{
    // An edge band may be centred outside the picture: step 9 gives 485 + 540 = 1025, clamped to
    // 1000.
    const int centre = std::clamp(anchorColumn_ + (band + firstStep_) * bandWidth_, 0, width_ - 1);
    const int last = width_ - 1;
    return qRgb(Lerp(qRed(left_), qRed(right_), centre, last), Lerp(qGreen(left_), qGreen(right_), centre, last),
                Lerp(qBlue(left_), qBlue(right_), centre, last));
}

} // namespace legendgen
