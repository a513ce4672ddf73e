#include "platform/Rules.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Device coordinates computed from a fractional ratio carry rounding noise, in device pixels.
constexpr double kNoise = 1e-6;

// A layout face and its stand-ins.
struct StandIn {
    const char* face;
    const char* windows;  // the scalable face Windows maps it to
    const char* elsewhere; // a free face with the same widths
};
constexpr StandIn kStandIns[] = {
    {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans"},
};

const StandIn* StandInFor(const String& face)
{
    for (const StandIn& standIn : kStandIns) {
        if (face == standIn.face)
            return &standIn;
    }
    return nullptr;
}

int Rounded(double coordinate)
{
    return static_cast<int>(std::lround(coordinate));
}

// Where a length goes within [low, high) by one axis's alignment: at the start, centred (half the
// spare room, the remainder dropped) or at the end, never before the start.
int Aligned(int low, int high, int length, bool centre, bool end)
{
    if (centre)
        return low + std::max(0, (high - low - length) / 2);
    if (end)
        return std::max(low, high - length);
    return low;
}

} // namespace

Point CentredPosition(const Rect& area, int outerWidth, int outerHeight)
{
    return {area.left + std::max(0, (area.Width() - outerWidth) / 2),
            area.top + std::max(0, (area.Height() - outerHeight) / 2)};
}

Point KeptInside(const Rect& area, Point position, int outerWidth, int outerHeight)
{
    // `value` moved so that `size` from it lies in [low, high); the low edge wins when it cannot.
    const auto into = [](int value, int size, int low, int high) { return std::max(low, std::min(value, high - size)); };
    return {into(position.x, outerWidth, area.left, area.right), into(position.y, outerHeight, area.top, area.bottom)};
}

Extent ScrollableExtent(const Rect& area, int outerWidth, int outerHeight, int barWidth, int barHeight)
{
    Extent extent{outerWidth, outerHeight};
    bool widened = false;
    if (extent.height > area.Height()) {
        extent.width += barWidth;
        widened = true;
    }
    if (extent.width > area.Width()) {
        extent.height += barHeight;
        if (!widened && extent.height > area.Height())
            extent.width += barWidth;
    }
    return {std::max(0, std::min(extent.width, area.Width())), std::max(0, std::min(extent.height, area.Height()))};
}

Rect BesideFrame(const Rect& area, const Rect& owner, int outerWidth, int outerHeight, int barWidth, int barHeight)
{
    const Extent extent = ScrollableExtent(area, outerWidth, outerHeight, barWidth, barHeight);
    const Point position = BesidePosition(area, owner, extent.width, extent.height);
    return {position.x, position.y, position.x + extent.width, position.y + extent.height};
}

double FittingScale(const Rect& area, int clientWidth, int clientHeight, int frameWidth, int frameHeight,
                    double wanted)
{
    double scale = wanted;
    if (clientWidth > 0)
        scale = std::min(scale, static_cast<double>(area.Width() - frameWidth) / clientWidth);
    if (clientHeight > 0)
        scale = std::min(scale, static_cast<double>(area.Height() - frameHeight) / clientHeight);
    return std::max(scale, std::min(wanted, kSmallestScale));
}

int ScaledLength(int length, double scale)
{
    return Rounded(length * scale);
}

int ScaleDpi(double scale)
{
    return static_cast<int>(std::floor(scale * 96 + kNoise));
}

ScrollBars NeededScrollBars(int viewWidth, int viewHeight, int contentWidth, int contentHeight, int barWidth,
                            int barHeight)
{
    ScrollBars bars;
    bars.horizontal = contentWidth > viewWidth;
    bars.vertical = contentHeight > viewHeight - (bars.horizontal ? barHeight : 0);
    // The vertical bar narrows the view, which may now need the horizontal one.
    bars.horizontal = contentWidth > viewWidth - (bars.vertical ? barWidth : 0);
    bars.vertical = contentHeight > viewHeight - (bars.horizontal ? barHeight : 0);
    return bars;
}

Point BesidePosition(const Rect& area, const Rect& owner, int outerWidth, int outerHeight)
{
    const Point sides[] = {
        {owner.right, owner.top},
        {owner.left, owner.bottom},
        {owner.left - outerWidth, owner.top},
        {owner.left, owner.top - outerHeight},
    };
    Point best;
    long least = -1;
    for (const Point& side : sides) {
        const Point moved = KeptInside(area, side, outerWidth, outerHeight);
        const long covered =
            static_cast<long>(std::max(0, std::min(owner.right, moved.x + outerWidth) - std::max(owner.left, moved.x)))
            * std::max(0, std::min(owner.bottom, moved.y + outerHeight) - std::max(owner.top, moved.y));
        if (covered == 0)
            return moved;
        if (least < 0 || covered < least) {
            least = covered;
            best = moved;
        }
    }
    return best;
}

int PictureScale(double devicePixelRatio)
{
    return std::max(1, static_cast<int>(std::floor(devicePixelRatio + kNoise)));
}

Rect PicturePlace(const DeviceArea& control, int width, int height, int scale, TAlignment alignment)
{
    // The whole device pixels of the control: a control at a fractional place gets the device
    // pixels its edges round to.
    const int left = Rounded(control.left);
    const int top = Rounded(control.top);
    const int right = Rounded(control.left + control.width);
    const int bottom = Rounded(control.top + control.height);
    const int placedWidth = width * scale;
    const int placedHeight = height * scale;
    const int x = Aligned(left, right, placedWidth, Has(alignment, TAlignment::HCenter),
                          Has(alignment, TAlignment::Right));
    const int y = Aligned(top, bottom, placedHeight, Has(alignment, TAlignment::VCenter),
                          Has(alignment, TAlignment::Bottom));
    return {x, y, x + placedWidth, y + placedHeight};
}

std::vector<String> FontFamilies(const String& face)
{
    if (const StandIn* standIn = StandInFor(face))
        return {face, standIn->elsewhere};
    return {face};
}

String WindowsFace(const String& face)
{
    const StandIn* standIn = StandInFor(face);
    return standIn != nullptr ? String(standIn->windows) : face;
}

int CharacterHeight(const TFont& font)
{
    return font.Height < 0 ? -font.Height : font.Height;
}

} // namespace platform
