#pragma once

#include "draw/Surface.h"

namespace platform {

// The drawing surface's colours, geometry and image control are the platform's vocabulary too:
// a label's colour, a control's bounds, the picture an image control shows.
using draw::ImageControl;
using draw::Point;
using draw::Rect;
using draw::RGB;
using draw::Surface;
using draw::TColor;

} // namespace platform
