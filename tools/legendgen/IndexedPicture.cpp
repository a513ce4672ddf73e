/*
 * Flattens antialiased ink layers and a banded background into palette indices. Compose goes over
 * the layers twice: first to find the bands under partial ink and build the palette with its
 * lookup map, then to look up each pixel. Both passes derive level and band in the same way, so
 * every key the second one asks for has been entered by the first.
 */
#include "IndexedPicture.h"

#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "StepGradient.h"

namespace legendgen {

namespace {

int BlendChannel(int over, int colour, int level)
{
    // Adding half the divisor rounds to nearest: 0 over 255 at level 3 gives (1785 + 0 + 5) / 10 =
    // 179.
    return (over * (kCoverageLevels - level) + colour * level + kCoverageLevels / 2) / kCoverageLevels;
}

int LevelAt(const InkLayer& layer, int x, int y)
{
    return CoverageLevel(qAlpha(layer.coverage.pixel(x, y)));
}

} // namespace

QRgb Blend(QRgb over, QRgb colour, int level)
{
    return qRgb(BlendChannel(qRed(over), qRed(colour), level), BlendChannel(qGreen(over), qGreen(colour), level),
                BlendChannel(qBlue(over), qBlue(colour), level));
}

IndexedPicture Compose(const StepGradient& gradient, const std::vector<InkLayer>& layers)
{
    if (layers.empty())
        throw std::invalid_argument("no layers");
    IndexedPicture picture;
    // The first layer sets the size; the others are read at the same coordinates, so they must
    // cover it too.
    picture.width = layers.front().coverage.width();
    picture.height = layers.front().coverage.height();

    // The bands come first so that a band's number is also its palette index, which pixels without
    // ink rely on.
    for (int band = 0; band < gradient.BandCount(); ++band)
        picture.palette.push_back(gradient.BandColour(band));

    // (layer, band, level) -> palette index; the full level does not depend on the band.
    std::map<std::tuple<std::size_t, int, int>, std::size_t> entries;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const InkLayer& layer = layers[i];
        std::vector<bool> touched(static_cast<std::size_t>(gradient.BandCount()), false);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const int level = LevelAt(layer, x, y);
                // Full ink hides the band, so only partial levels call for blended entries.
                if (level > 0 && level < kCoverageLevels)
                    touched[static_cast<std::size_t>(gradient.BandOf(x))] = true;
            }
        }
        for (int band = 0; band < gradient.BandCount(); ++band) {
            if (!touched[static_cast<std::size_t>(band)])
                continue;
            // With 20 bands and a first layer touching bands 3 and 4, band 3 gets entries 20 to
            // 28, band 4 gets 29 to 37, and the layer's own colour 38.
            for (int level = 1; level < kCoverageLevels; ++level) {
                entries[{i, band, level}] = picture.palette.size();
                picture.palette.push_back(Blend(gradient.BandColour(band), layer.colour, level));
            }
        }
        entries[{i, 0, kCoverageLevels}] = picture.palette.size();
        picture.palette.push_back(layer.colour);
    }
    // Checked before the indices are made, as they are narrowed to 8 bits below.
    if (picture.palette.size() > 256)
        throw std::runtime_error("the palette needs " + std::to_string(picture.palette.size()) + " entries");

    picture.indices.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int band = gradient.BandOf(x);
            std::size_t index = static_cast<std::size_t>(band);
            bool inked = false;
            for (std::size_t i = 0; i < layers.size(); ++i) {
                const int level = LevelAt(layers[i], x, y);
                if (level == 0)
                    continue;
                // Each blended entry holds one ink over one band, so no entry exists for a pixel
                // with two inks.
                if (inked)
                    throw std::runtime_error("two colours meet at column " + std::to_string(x) + ", row " +
                                             std::to_string(y));
                inked = true;
                index = entries.at({i, level == kCoverageLevels ? 0 : band, level});
            }
            picture.indices.push_back(static_cast<std::uint8_t>(index));
        }
    }
    return picture;
}

} // namespace legendgen
