// The window icon as the program gets it, built in by nothing but linking zarnock_ui:
// ":/icons/zarnock.png" is the 32 x 32 image in 16 colours, ":/icons/zarnock-<size>.png" the
// other sizes, all with transparent corners around the opaque picture.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QString>

#include <ostream>

#include <string>
#include <utility>

namespace {

struct IconCase {
    const char* resource;
    int size;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes, which include a pointer that can differ from run to run.
void PrintTo(const IconCase& icon, std::ostream* out)
{
    *out << icon.resource;
}

class IconResource : public testing::TestWithParam<IconCase> {};

TEST_P(IconResource, IsSquareOfItsSizeWithTransparentCornersAndOpaqueCentre)
{
    const IconCase icon = GetParam();
    const QImage image(QString::fromLatin1(icon.resource));
    // A missing resource gives a null QImage, so the test stops here before it reads pixels.
    ASSERT_FALSE(image.isNull()) << icon.resource << " missing";
    EXPECT_EQ(image.width(), icon.size);
    EXPECT_EQ(image.height(), icon.size);
    const int last = icon.size - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}})
        EXPECT_EQ(qAlpha(image.pixel(x, y)), 0) << "corner " << x << ", " << y;
    // With an even size no pixel lies exactly in the middle; for 32 this reads 16, 16, just right
    // of and below it.
    EXPECT_EQ(qAlpha(image.pixel(icon.size / 2, icon.size / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconResource,
    testing::Values(IconCase{":/icons/zarnock.png", 32}, IconCase{":/icons/zarnock-16.png", 16},
                    IconCase{":/icons/zarnock-48.png", 48}, IconCase{":/icons/zarnock-64.png", 64},
                    IconCase{":/icons/zarnock-128.png", 128}, IconCase{":/icons/zarnock-256.png", 256}),
    [](const testing::TestParamInfo<IconCase>& icon) { return "Size" + std::to_string(icon.param.size); });

// The parameterised tests run as Sizes/IconResource, so this plain test can use the same name
// without sharing their suite.
TEST(IconResource, ProgramIconHasAtMostSixteenColours)
{
    const QImage image(QStringLiteral(":/icons/zarnock.png"));
    ASSERT_FALSE(image.isNull());
    // QRgb includes the alpha value, so transparent pixels count as a colour too, and the same
    // red, green and blue at two alphas count twice.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 4) << "too few colours for the drawing: reduced to nothing?";
}

} // namespace
