/*
 * Draws a strip chart one wave at a time, sweeping left to right and starting afresh past the
 * right edge. TraceX and the canvas pen carry the state from one DrawWave to the next, so
 * PrepareTrace has to run first and the pen must stay untouched between calls.
 */
#include "draw/Trace.h"

namespace {

constexpr std::int32_t kSegment = 10; // columns per wave
constexpr std::int32_t kOnRow = 10;
constexpr std::int32_t kOffRow = 30;
constexpr std::int32_t kMarkTop = 40;
constexpr std::int32_t kShortMarkEnd = 50; // exclusive: rows 40 to 49
constexpr std::int32_t kLongMarkEnd = 70;  // exclusive: rows 40 to 69
constexpr int kMarksPerLongMark = 10;

void FillRow(draw::Surface& canvas, int y, int width)
{
    canvas.MoveTo(0, y);
    canvas.LineTo(width, y);
}

} // namespace

void Trace::PrepareTrace(draw::ImageControl& Pb)
{
    draw::Surface& canvas = Pb.Canvas();
    for (int y = 0; y < Pb.Height(); ++y) {
        canvas.SetPenColor(kBackgroundColor);
        FillRow(canvas, y, Pb.Width());
    }
    canvas.SetPenWidth(1);
    canvas.SetPenColor(kBlack);
    TraceX = Pb.Width() + kSegment;
    TraceY = kOnRow;
    canvas.MoveTo(TraceX, TraceY);
}

void Trace::DrawWave(draw::ImageControl& Pb, bool TriacOff)
{
    draw::Surface& canvas = Pb.Canvas();
    TraceY = TriacOff ? kOffRow : kOnRow;
    canvas.LineTo(TraceX - kSegment, TraceY); // edge from the previous level
    canvas.LineTo(TraceX, TraceY);            // the wave's run
    if (Pb.Width() > TraceX) {
        TraceX += kSegment;
        return;
    }
    // The wipe and the scale both move the pen, and the scale leaves it in the last mark's colour,
    // so colour and position are set again afterwards. With TraceX at 0 the next run spans columns
    // -10 to -1, off the surface.
    WipeTrace(Pb);
    DrawScale(Pb);
    canvas.SetPenColor(kBlack);
    canvas.MoveTo(0, kOnRow);
    TraceX = 0;
}

bool Trace::Started(const draw::ImageControl& Pb) const
{
    // TraceX grows only while it is below the width, so drawing never brings it back to width +
    // 10.
    return TraceX != Pb.Width() + kSegment;
}

void Trace::WipeTrace(draw::ImageControl& Pb)
{
    draw::Surface& canvas = Pb.Canvas();
    for (int y = 0; y < Pb.Height(); ++y) {
        const draw::TColor kept = canvas.PenColor();
        canvas.SetPenColor(kBackgroundColor);
        FillRow(canvas, y, Pb.Width());
        canvas.SetPenColor(kept);
    }
}

void Trace::DrawScale(draw::ImageControl& Pb)
{
    draw::Surface& canvas = Pb.Canvas();
    int marks = 0;
    canvas.MoveTo(0, kMarkTop);
    canvas.SetPenColor(kRed);
    canvas.LineTo(0, kLongMarkEnd);
    for (int x = 1; x < Pb.Width(); ++x) {
        if (x % kSegment != 0)
            continue;
        // The origin mark is not counted, so the tenth mark falls at x = 100.
        ++marks;
        if (marks == kMarksPerLongMark) {
            canvas.SetPenColor(kRed);
            marks = 0;
        } else {
            canvas.SetPenColor(kBlack);
        }
        canvas.MoveTo(x, kMarkTop);
        canvas.LineTo(x, canvas.PenColor() == kRed ? kLongMarkEnd : kShortMarkEnd);
    }
}
