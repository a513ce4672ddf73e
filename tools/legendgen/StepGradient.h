#pragma once

#include <QRgb>

namespace legendgen {

// The legend's background: a horizontal gradient from one colour at column 0 to another at the
// last column, the same in every row, stored in bands of equal colour so that it needs only a few
// palette entries. The bands are bandWidth columns wide and one of them is centred on
// anchorColumn; each band takes the exact gradient colour at its centre column (clamped to the
// picture), so that the anchor column and both end columns get their exact colours and no column
// is more than half a band plus rounding away from the exact gradient.
class StepGradient {
public:
    StepGradient(int width, QRgb left, QRgb right, int anchorColumn, int bandWidth);

    [[nodiscard]] int BandCount() const { return bandCount_; }
    // The band of a column from 0 to width - 1; band 0 holds column 0.
    [[nodiscard]] int BandOf(int column) const;
    [[nodiscard]] QRgb BandColour(int band) const;
    [[nodiscard]] QRgb ColourAt(int column) const { return BandColour(BandOf(column)); }

private:
    // The band's position counted from the anchor's band, which is 0.
    [[nodiscard]] int Step(int column) const;

    int width_;
    QRgb left_;
    QRgb right_;
    int anchorColumn_;
    int bandWidth_;
    int firstStep_;
    int bandCount_;
};

} // namespace legendgen
