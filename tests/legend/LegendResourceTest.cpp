// The legend picture as the program gets it: built in as the resource ":/legend/legend.bmp"
// (nothing but linking zarnock_ui makes it available) and decoded by Qt's bitmap reader.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "BmpFile.h"

namespace {

const char* const kResource = ":/legend/legend.bmp";

TEST(LegendResource, HoldsExactlyTheStoredFile)
{
    QFile resource(QString::fromLatin1(kResource));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << "resource missing";
    const QByteArray built = resource.readAll();
    const std::vector<std::uint8_t> stored = ReadBytes(LEGEND_BMP);
    // Has to be fatal and come first: std::equal runs over the length of `stored` and would read
    // past the end of a shorter resource.
    ASSERT_EQ(static_cast<std::size_t>(built.size()), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), reinterpret_cast<const std::uint8_t*>(built.constData())));
}

TEST(LegendResource, QtReadsEveryPixelWithItsStoredColour)
{
    const QImage image(QString::fromLatin1(kResource));
    // A null image means that the resource was not found or could not be decoded.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1001);
    EXPECT_EQ(image.height(), 79);
    // The indexed format shows that the palette was kept and the pixels were not converted.
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    EXPECT_EQ(image.dotsPerMeterY(), 3780);

    const BmpFile bmp = ParseBmp(ReadBytes(LEGEND_BMP));
    for (int row = 0; row < image.height(); ++row) {
        for (int column = 0; column < image.width(); ++column) {
            const Rgb stored = bmp.At(column, row);
            // QImage::pixel resolves the index through the colour table, and qRgb sets alpha to
            // 255, so the comparison also requires opaque colours. Row 0 is the top row on both
            // sides.
            ASSERT_EQ(image.pixel(column, row), qRgb(stored.red, stored.green, stored.blue))
                << "column " << column << ", row " << row;
        }
    }
}

} // namespace
