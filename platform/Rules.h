#pragma once

#include <vector>

#include "platform/Drawing.h"
#include "platform/Component.h"

// The rules every back end follows, in plain numbers: where a window opens, how large and where a
// picture is drawn on a scaled screen, when a hint shows and for how long, and which faces stand
// in for a layout's font. Each back end only converts its system's types to these and back.

namespace platform {

// A hint shows once the pointer has rested on its control this long (ms), and stays this long.
constexpr int kHintPause = 500;
constexpr int kHintShowTime = 2500;

// Where a window's outer frame goes when centred on an area (a screen or a monitor's work area):
// half the free room, remainders dropped, at least 0 from the area's edge.
Point CentredPosition(const Rect& area, int outerWidth, int outerHeight);

// Where a second window's outer frame goes beside its owner's (`owner`, its outer frame) on the
// owner's work area `area`: right of it at its top edge, else below it at its left edge, left of
// it or above it, each moved into the area as far as needed, the first of these places that
// covers nothing of the owner. Where each covers some of it, the one that covers least, the first
// on a tie; a window larger than the area stays at the area's top left corner.
Point BesidePosition(const Rect& area, const Rect& owner, int outerWidth, int outerHeight);

// `position` of an outer frame `outerWidth` x `outerHeight` moved into `area` as far as needed; a
// frame larger than the area keeps to its top left corner.
Point KeptInside(const Rect& area, Point position, int outerWidth, int outerHeight);

// A width and a height.
struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// The outer size a scrollable window opens with on a work area: its full outer size, cut to the
// area. Where the area cuts its height, it is first made wider by the vertical scroll bar
// (`barWidth`), and where it cuts its width, higher by the horizontal one (`barHeight`), so that
// a window cut one way only needs no bar the other way where the area has the room.
Extent ScrollableExtent(const Rect& area, int outerWidth, int outerHeight, int barWidth, int barHeight);

// Where and how large a scrollable window opens beside its owner: at ScrollableExtent, placed by
// BesidePosition for that size.
Rect BesideFrame(const Rect& area, const Rect& owner, int outerWidth, int outerHeight, int barWidth, int barHeight);

// A window of fixed layout is never drawn smaller than this (a tiny monitor would shrink it to
// nothing).
constexpr double kSmallestScale = 0.25;

// The scale a window of fixed layout is drawn at on a work area: `wanted` (the screen's), or,
// where its client area (`clientWidth` x `clientHeight` layout pixels) at that scale with its frame
// (`frameWidth` x `frameHeight`, in the area's units) would leave the area, the largest scale at
// which it fits, at least kSmallestScale. Client lengths at the scale are rounded to the nearest
// unit (ScaledLength); the client area's lengths then fit as well.
double FittingScale(const Rect& area, int clientWidth, int clientHeight, int frameWidth, int frameHeight,
                    double wanted);
// A layout length or coordinate at a scale, to the nearest whole unit. A control's edges are
// scaled each, so that neighbours still meet.
int ScaledLength(int length, double scale);
// A scale as whole dots per inch (96 at 1), never above the scale: a window laid out at that DPI
// is no larger than at the scale.
int ScaleDpi(double scale);

// Which scroll bars a view shows over its content: a bar where the content is longer than the
// view along it, the room a bar takes (`barWidth` for the vertical, `barHeight` for the horizontal)
// counted off the view's other way, where it may make the other bar needed too.
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    friend bool operator==(const ScrollBars&, const ScrollBars&) = default;
};
ScrollBars NeededScrollBars(int viewWidth, int viewHeight, int contentWidth, int contentHeight, int barWidth,
                            int barHeight);

// How many device pixels wide and high one pixel of a picture is drawn on a screen with the given
// device pixel ratio (dots per inch / 96): the ratio's whole part, at least 1. A whole number keeps
// every line of a pixel-exact picture equally wide; a fractional ratio would make a 1-pixel line 1
// or 2 device pixels wide depending on where it falls.
int PictureScale(double devicePixelRatio);

// A control's place in device pixels, possibly fractional, as a fractional ratio places it.
struct DeviceArea {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Where a picture of `width` x `height` pixels goes, in device pixels, inside a control at
// `control`: the picture's pixels times `scale`, placed by `alignment` within the whole device
// pixels the control's edges round to, with half of any spare room on either side for a centred
// picture (the remainder dropped); a picture larger than its control stays at its top left.
Rect PicturePlace(const DeviceArea& control, int width, int height, int scale, TAlignment alignment);

// The faces to ask for, in order, for a layout's face name: the face itself, then a stand-in with
// the same widths where a system lacks the Windows fonts ("MS Sans Serif" becomes "Liberation
// Sans").
std::vector<String> FontFamilies(const String& face);
// The face to ask Windows for: "MS Sans Serif" is a bitmap face that does not scale, and
// "Microsoft Sans Serif" has the same widths and does.
String WindowsFace(const String& face);
// A layout's font height in pixels at 96 dots per inch: the character height (em size) that a
// negative height gives; a positive one, which would include the internal leading and which the
// layout never uses, is taken as the closest we can offer for it.
int CharacterHeight(const TFont& font);

} // namespace platform
