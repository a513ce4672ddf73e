#pragma once

#include <QRect>
#include <QString>

#include <vector>

#include "InkLayer.h"

class QFont;

namespace legendgen {

// Draws the elements of the legend strip, one ink layer per colour: the short red double arrow
// over one interval of the trace's scale with "10 Sinuswellen", the long yellow double arrow over
// the whole scale with "100 Sinuswellen", and a black rectangular pulse with "Triac an" level
// with its high run and "Triac aus" level with its low run.
//
// Coordinates are picture columns and rows. Lines are 2 pixels wide and anti-aliased; a line "on
// row r" is centred on the middle of that row. Each text is moved by whole pixels until its ink
// is centred on the box the layout gives for it.
class LegendArt {
public:
    static constexpr int kWidth = 1001;
    static constexpr int kHeight = 79;

    // Fails with std::runtime_error when the face "Liberation Sans" is not installed.
    LegendArt();

    [[nodiscard]] const std::vector<InkLayer>& Layers() const { return layers_; }

private:
    InkLayer& NewLayer(QRgb colour);
    void DrawText(InkLayer& layer, const QString& text, const QRect& inkBox) const;

    std::vector<InkLayer> layers_;
};

// The smallest rectangle holding every pixel of the image whose coverage level is above 0;
// an empty rectangle when there is none.
QRect InkBounds(const QImage& coverage);

// The font of the legend's texts.
QFont LegendFont();

} // namespace legendgen
