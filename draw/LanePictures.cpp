// The lane of sums and the mains view under the strip (draw/TeachingPictures.h).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

#include "draw/TeachingPictures.h"

namespace {

using draw::TColor;
using TeachingPictures::Contrast;
using TeachingPictures::kSegment;
using TeachingPictures::LaneWave;

constexpr TColor kWhite = draw::RGB(255, 255, 255);

const char* thresholdWord = ""; // set with the teaching's language
constexpr TColor kBlack = draw::RGB(0, 0, 0);

struct Colours {
    TColor on;        // a conducting wave's bar and mark
    TColor off;       // a blocked wave's bar
    TColor threshold; // the line at the threshold and its label
    TColor mark;      // the first wave of a new load, and the chosen wave's frame
    TColor number;    // the wave numbers, and the line of sum 0
    TColor mainsOn;   // a conducted sine period
    TColor mainsOff;  // a blocked one
    TColor mainsAxis;
};
constexpr Colours kNormal{draw::RGB(31, 79, 209),  draw::RGB(166, 172, 201), draw::RGB(208, 0, 0),
                          draw::RGB(224, 112, 0),  kBlack, kBlack, draw::RGB(204, 204, 204),
                          draw::RGB(220, 220, 220)};
constexpr Colours kHigh{draw::RGB(0, 32, 150), draw::RGB(112, 112, 112), draw::RGB(170, 0, 0),
                        draw::RGB(160, 64, 0), kBlack, kBlack, draw::RGB(118, 118, 118),
                        draw::RGB(150, 150, 150)};
const Colours& ColoursOf(Contrast contrast)
{
    return contrast == Contrast::High ? kHigh : kNormal;
}

// The lane's rows.
constexpr int kBase = 112;       // the row of sum 0
constexpr int kMarkTop = 117;    // the conducting mark, 10 rows
constexpr int kNewLoadTop = 113; // the new load's mark, 3 rows
constexpr int kNumberTop = 134;  // the wave numbers, 8 rows

// The mains view's middle row and a sine period's height either side of it.
constexpr int kMiddle = 24;
constexpr double kAmplitude = 18.0;
constexpr double kHalfStroke = 0.75; // the sine's line is 1.5 rows thick

// How much of each pixel of a segment's column the sine period's line covers (0 to 1), as a
// line 1.5 rows thick drawn smooth would: the same for every wave, so worked out once.
using Coverage = std::array<std::array<double, kSegment>, TeachingPictures::kMainsHeight>;
const Coverage& SineCoverage()
{
    static const Coverage coverage = [] {
        constexpr int kSub = 4;        // samples a pixel, each way
        constexpr int kPerColumn = 20; // points of the line a column
        constexpr double kOmega = 2.0 * std::numbers::pi / kSegment;
        // The line's points from a column before the segment to two columns after it.
        std::array<double, (kSegment + 3) * kPerColumn + 1> curve{};
        for (std::size_t i = 0; i < curve.size(); ++i)
            curve[i] = kMiddle + 0.5 - kAmplitude * std::sin(kOmega * (static_cast<double>(i) / kPerColumn - 1.0));
        Coverage c{};
        for (int row = 0; row < TeachingPictures::kMainsHeight; ++row)
            for (int column = 0; column < kSegment; ++column) {
                int inside = 0;
                for (int i = 0; i < kSub; ++i)
                    for (int j = 0; j < kSub; ++j) {
                        const double x = column + (i + 0.5) / kSub;
                        const double y = row + (j + 0.5) / kSub;
                        // The nearest of the line's points from a column before to two after.
                        double nearest = 1e9;
                        for (int k = column * kPerColumn; k <= (column + 3) * kPerColumn; ++k) {
                            const double dx = static_cast<double>(k) / kPerColumn - 1.0 - x;
                            const double dy = curve[static_cast<std::size_t>(k)] - y;
                            nearest = std::min(nearest, dx * dx + dy * dy);
                        }
                        inside += nearest <= kHalfStroke * kHalfStroke ? 1 : 0;
                    }
                c[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    static_cast<double>(inside) / (kSub * kSub);
            }
        return c;
    }();
    return coverage;
}

// A small type of the digits and the letters of "Schwelle" and "Threshold", 8 rows high: each row's bits from the
// left, the highest bit the glyph's first column.
struct Glyph {
    char c;
    std::uint8_t width;
    std::array<std::uint8_t, 8> rows;
};
constexpr std::array kGlyphs{
    Glyph{'0', 5, {0x70, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70}},
    Glyph{'1', 5, {0x20, 0x60, 0xA0, 0x20, 0x20, 0x20, 0x20, 0xF8}},
    Glyph{'2', 5, {0x70, 0x88, 0x08, 0x10, 0x20, 0x40, 0x80, 0xF8}},
    Glyph{'3', 5, {0x70, 0x88, 0x08, 0x30, 0x08, 0x08, 0x88, 0x70}},
    Glyph{'4', 5, {0x10, 0x30, 0x50, 0x90, 0x90, 0xF8, 0x10, 0x10}},
    Glyph{'5', 5, {0xF8, 0x80, 0x80, 0xF0, 0x08, 0x08, 0x88, 0x70}},
    Glyph{'6', 5, {0x70, 0x88, 0x80, 0xF0, 0x88, 0x88, 0x88, 0x70}},
    Glyph{'7', 5, {0xF8, 0x08, 0x10, 0x10, 0x20, 0x20, 0x40, 0x40}},
    Glyph{'8', 5, {0x70, 0x88, 0x88, 0x70, 0x88, 0x88, 0x88, 0x70}},
    Glyph{'9', 5, {0x70, 0x88, 0x88, 0x88, 0x78, 0x08, 0x88, 0x70}},
    Glyph{'S', 5, {0x70, 0x88, 0x80, 0x70, 0x08, 0x08, 0x88, 0x70}},
    Glyph{'T', 5, {0xF8, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
    Glyph{'r', 4, {0x00, 0x00, 0xB0, 0xC0, 0x80, 0x80, 0x80, 0x80}},
    Glyph{'s', 4, {0x00, 0x00, 0x70, 0x80, 0x60, 0x10, 0x10, 0xE0}},
    Glyph{'o', 4, {0x00, 0x00, 0x60, 0x90, 0x90, 0x90, 0x90, 0x60}},
    Glyph{'d', 4, {0x10, 0x10, 0x70, 0x90, 0x90, 0x90, 0x90, 0x70}},
    Glyph{'c', 4, {0x00, 0x00, 0x60, 0x90, 0x80, 0x80, 0x90, 0x60}},
    Glyph{'h', 4, {0x80, 0x80, 0xA0, 0xD0, 0x90, 0x90, 0x90, 0x90}},
    Glyph{'w', 5, {0x00, 0x00, 0x88, 0x88, 0xA8, 0xA8, 0x50, 0x50}},
    Glyph{'e', 4, {0x00, 0x00, 0x60, 0x90, 0xF0, 0x80, 0x90, 0x60}},
    Glyph{'l', 1, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    Glyph{' ', 2, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
};

const Glyph* GlyphOf(char c)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.c == c)
            return &glyph;
    return nullptr;
}

// A text's width in columns: each glyph and one column between them.
int TextWidth(std::string_view text)
{
    int width = -1;
    for (char c : text)
        if (const Glyph* glyph = GlyphOf(c))
            width += glyph->width + 1;
    return std::max(0, width);
}

// The columns of a surface that a drawing may change: every helper below leaves the others as
// they are, so that drawing a picture within them gives exactly the pixels that drawing it whole
// would give there.
struct Area {
    draw::Surface& surface;
    int from = 0;
    int to = 0;
};

void DrawText(Area& area, int x, int top, std::string_view text, TColor color)
{
    area.surface.SetPenColor(color);
    for (char c : text) {
        const Glyph* glyph = GlyphOf(c);
        if (glyph == nullptr)
            continue;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < glyph->width; ++col)
                if ((glyph->rows[static_cast<std::size_t>(row)] << col & 0x80) != 0 && x + col >= area.from
                    && x + col < area.to) {
                    area.surface.MoveTo(x + col, top + row);
                    area.surface.LineTo(x + col + 1, top + row);
                }
        x += glyph->width + 1;
    }
}

// Rows `top` to `bottom` - 1 of columns `left` to `right` - 1.
// In runs along the longer side, the fewer calls.
void FillRect(Area& area, int left, int top, int right, int bottom, TColor color)
{
    left = std::max(left, area.from);
    right = std::min(right, area.to);
    if (left >= right)
        return;
    draw::Surface& surface = area.surface;
    surface.SetPenColor(color);
    if (right - left >= bottom - top) {
        for (int y = top; y < bottom; ++y) {
            surface.MoveTo(left, y);
            surface.LineTo(right, y);
        }
    } else {
        for (int x = left; x < right; ++x) {
            surface.MoveTo(x, top);
            surface.LineTo(x, bottom);
        }
    }
}

void Plot(Area& area, int x, int y, TColor color)
{
    if (x < area.from || x >= area.to)
        return;
    area.surface.SetPenColor(color);
    area.surface.MoveTo(x, y);
    area.surface.LineTo(x + 1, y);
}

// `over` laid over `under` with `weight` (0 to 1), the rest showing through.
TColor Mix(TColor under, TColor over, double weight)
{
    TColor mixed = 0;
    for (unsigned shift : {0U, 8U, 16U}) {
        const double a = static_cast<double>((under >> shift) & 0xFFU);
        const double b = static_cast<double>((over >> shift) & 0xFFU);
        mixed |= static_cast<TColor>(std::lround(a + (b - a) * weight)) << shift;
    }
    return mixed;
}

// `color` laid over the pixels of the rectangle with `weight`.
void BlendRect(Area& area, int left, int top, int right, int bottom, TColor color, double weight)
{
    const draw::Surface& surface = area.surface;
    for (int y = std::max(0, top); y < std::min(bottom, surface.Height()); ++y)
        for (int x = std::max(area.from, left); x < std::min({right, area.to, surface.Width()}); ++x)
            Plot(area, x, y, Mix(surface.Pixel(x, y), color, weight));
}

// The chosen wave's frame, two columns and rows wide, round its whole segment.
void DrawFrame(Area& area, int x, TColor color)
{
    const int bottom = area.surface.Height();
    FillRect(area, x, 0, x + kSegment, 2, color);
    FillRect(area, x, bottom - 2, x + kSegment, bottom, color);
    FillRect(area, x, 0, x + 2, bottom, color);
    FillRect(area, x + kSegment - 2, 0, x + kSegment, bottom, color);
}

// Whether the wave's segment lies on the surface whose first column is the strip's `left`.
bool Inside(const draw::Surface& surface, const LaneWave& wave, int left)
{
    const int x = wave.Segment * kSegment - left;
    return x >= 0 && x + kSegment <= surface.Width();
}

const LaneWave* Chosen(const draw::Surface& surface, const std::vector<LaneWave>& waves, long chosen, int left)
{
    for (const LaneWave& wave : waves)
        if (wave.Number == chosen && Inside(surface, wave, left))
            return &wave;
    return nullptr;
}

// Whether the wave's segment meets the area's columns.
bool Meets(const Area& area, const LaneWave& wave, int left)
{
    const int x = wave.Segment * kSegment - left;
    return x < area.to && x + kSegment > area.from;
}

void DrawLaneIn(Area& area, const std::vector<LaneWave>& waves, int threshold, long chosen, Contrast contrast,
                int left)
{
    draw::Surface& surface = area.surface;
    const Colours& c = ColoursOf(contrast);
    const int width = surface.Width();
    FillRect(area, 0, 0, width, surface.Height(), kWhite);
    for (const LaneWave& wave : waves) {
        if (!Inside(surface, wave, left) || !Meets(area, wave, left))
            continue;
        const int x = wave.Segment * kSegment + 1 - left;
        const TColor bar = wave.On ? c.on : c.off;
        // Half a row per unit: an odd sum ends in a row of half the bar's colour.
        const int top = std::max(0, kBase - std::max(0, wave.Sum) / 2);
        FillRect(area, x, top, x + kSegment - 2, kBase, bar);
        if (wave.Sum % 2 == 1 && top > 0)
            BlendRect(area, x, top - 1, x + kSegment - 2, top, bar, 0.5);
        if (wave.On)
            FillRect(area, x, kMarkTop, x + kSegment - 2, kMarkTop + 10, c.on);
        if (wave.NewLoad)
            FillRect(area, x, kNewLoadTop, x + kSegment - 2, kNewLoadTop + 3, c.mark);
    }
    // The threshold's line, and its label at the right end on a veil over the bars.
    const int thresholdRow = kBase - 1 - threshold / 2;
    FillRect(area, 0, thresholdRow, width, thresholdRow + 1, c.threshold);
    const std::string label = thresholdWord + (" " + std::to_string(threshold));
    const int labelWidth = TextWidth(label) + 6;
    BlendRect(area, width - labelWidth, thresholdRow - 13, width, thresholdRow - 1, kWhite, 0.85);
    DrawText(area, width - labelWidth + 3, thresholdRow - 11, label, c.threshold);
    FillRect(area, 0, kBase, width, kBase + 1, c.number);
    // The wave numbers, every 10 waves, centred under their bars but kept inside the picture.
    for (const LaneWave& wave : waves) {
        if (wave.Number % 10 != 0 || !Inside(surface, wave, left))
            continue;
        const std::string number = std::to_string(wave.Number);
        const int textWidth = TextWidth(number);
        const int centre = wave.Segment * kSegment + kSegment / 2 - left;
        const int x = std::clamp(centre - textWidth / 2, 0, std::max(0, width - textWidth));
        if (x < area.to && x + textWidth > area.from)
            DrawText(area, x, kNumberTop, number, c.number);
    }
    if (const LaneWave* wave = Chosen(surface, waves, chosen, left))
        DrawFrame(area, wave->Segment * kSegment - left, c.mark);
}

void DrawMainsIn(Area& area, const std::vector<LaneWave>& waves, long chosen, Contrast contrast, int left)
{
    draw::Surface& surface = area.surface;
    const Colours& c = ColoursOf(contrast);
    FillRect(area, 0, 0, surface.Width(), surface.Height(), kWhite);
    FillRect(area, 0, kMiddle, surface.Width(), kMiddle + 1, c.mainsAxis);
    // Each wave's period in its own segment, the same for every wave of a kind: the pixels that
    // the line covers, in its colour over the white or the axis as much as it covers them, worked
    // out once for each kind and set of colours.
    constexpr TColor kNone = 0xFFFFFFFFU; // a pixel the line leaves white
    static std::array<std::array<TColor, TeachingPictures::kMainsHeight * kSegment>, 4> stamps;
    static std::array<bool, 4> made{};
    for (const LaneWave& wave : waves) {
        if (!Inside(surface, wave, left) || !Meets(area, wave, left))
            continue;
        const std::size_t kind = (contrast == Contrast::High ? 2U : 0U) + (wave.On ? 1U : 0U);
        auto& stamp = stamps[kind];
        if (!made[kind]) {
            const Coverage& coverage = SineCoverage();
            for (std::size_t i = 0; i < stamp.size(); ++i) {
                const double weight = coverage[i / kSegment][i % kSegment];
                stamp[i] = weight > 0.0 ? Mix(i / kSegment == kMiddle ? c.mainsAxis : kWhite,
                                              wave.On ? c.mainsOn : c.mainsOff, weight)
                                        : kNone;
            }
            made[kind] = true;
        }
        const int x0 = wave.Segment * kSegment - left;
        for (std::size_t i = 0; i < stamp.size(); ++i)
            if (stamp[i] != kNone)
                Plot(area, x0 + static_cast<int>(i % kSegment), static_cast<int>(i / kSegment), stamp[i]);
    }
    if (const LaneWave* wave = Chosen(surface, waves, chosen, left))
        DrawFrame(area, wave->Segment * kSegment - left, c.mark);
}

// How far beside a changed wave's segment the lane may change: its number, centred under it or
// moved inside the picture by at most its own width (wave numbers of up to 9 digits).
constexpr int kLabelReach = 9 * 6 + kSegment;

bool SameWave(const LaneWave& a, const LaneWave& b)
{
    return a.Number == b.Number && a.Segment == b.Segment && a.Sum == b.Sum && a.On == b.On && a.NewLoad == b.NewLoad;
}

} // namespace

void TeachingPictures::SetThresholdWord(const char* word)
{
    thresholdWord = word;
}

void TeachingPictures::DrawLane(draw::Surface& surface, const std::vector<LaneWave>& waves, int threshold,
                                long chosen, Contrast contrast, int left)
{
    Area area{surface, 0, surface.Width()};
    DrawLaneIn(area, waves, threshold, chosen, contrast, left);
}

void TeachingPictures::DrawMains(draw::Surface& surface, const std::vector<LaneWave>& waves, long chosen,
                                 Contrast contrast, int left)
{
    Area area{surface, 0, surface.Width()};
    DrawMainsIn(area, waves, chosen, contrast, left);
}

TeachingPictures::Columns TeachingPictures::LaneUpdater::Update(draw::Surface& surface,
                                                              const std::vector<LaneWave>& waves, int threshold,
                                                              long chosen, Contrast contrast, int left)
{
    const int width = surface.Width();
    Columns changed{0, width};
    const bool same = drawn_ && surface_ == &surface && width_ == width && height_ == surface.Height()
                      && threshold_ == threshold && thresholdWord_ == thresholdWord && contrast_ == contrast
                      && left_ == left;
    if (same) {
        // The segments whose wave came, went or changed, and the chosen wave's old and new ones.
        int first = width;
        int last = -1;
        auto mark = [&](const LaneWave& wave) {
            first = std::min(first, wave.Segment * kSegment - left);
            last = std::max(last, (wave.Segment + 1) * kSegment - left);
        };
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < waves_.size() || j < waves.size()) {
            const LaneWave* before = i < waves_.size() ? &waves_[i] : nullptr;
            const LaneWave* now = j < waves.size() ? &waves[j] : nullptr;
            if (before != nullptr && now != nullptr && before->Segment == now->Segment) {
                if (!SameWave(*before, *now) || (chosen != chosen_ && (before->Number == chosen_ || now->Number == chosen))) {
                    mark(*before);
                    mark(*now);
                }
                ++i;
                ++j;
            } else if (now == nullptr || (before != nullptr && before->Segment < now->Segment)) {
                mark(*before);
                ++i;
            } else {
                mark(*now);
                ++j;
            }
        }
        const int reach = view_ == View::Lane ? kLabelReach : 0;
        changed = last < 0 ? Columns{0, 0} : Columns{std::max(0, first - reach), std::min(width, last + reach)};
    }
    if (changed.From < changed.To) {
        Area area{surface, changed.From, changed.To};
        if (view_ == View::Lane)
            DrawLaneIn(area, waves, threshold, chosen, contrast, left);
        else
            DrawMainsIn(area, waves, chosen, contrast, left);
    }
    drawn_ = true;
    surface_ = &surface;
    width_ = width;
    height_ = surface.Height();
    waves_ = waves;
    threshold_ = threshold;
    thresholdWord_ = thresholdWord;
    chosen_ = chosen;
    contrast_ = contrast;
    left_ = left;
    return changed;
}
