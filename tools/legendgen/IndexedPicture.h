#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

#include "InkLayer.h"

namespace legendgen {

class StepGradient;

// A picture of at most 256 colours: a palette and one palette index per pixel, rows top to bottom.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> indices;
};

// Lays the ink layers over the stepped gradient and quantises the result to a fixed palette, in
// this order: the gradient's bands from left to right; then for each layer, for each band that
// its ink touches, the colour at coverage levels 1 to kCoverageLevels - 1 blended over that band;
// then the layer's own colour. A pixel takes the entry of its band and its coverage level, so
// the palette only depends on which bands each colour touches, and a pixel of level 0 is the
// band's colour exactly. The layers must not overlap (a pixel inked by two colours is an error),
// and the palette must fit in 256 entries; both are checked, with std::runtime_error.
IndexedPicture Compose(const StepGradient& gradient, const std::vector<InkLayer>& layers);

// `over` with `colour` laid on it at `level` steps of kCoverageLevels, rounded.
QRgb Blend(QRgb over, QRgb colour, int level);

} // namespace legendgen
