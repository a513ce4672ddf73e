#include "LegendArt.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <stdexcept>

namespace legendgen {

namespace {

constexpr QRgb kRed = qRgb(254, 0, 0);
constexpr QRgb kYellow = qRgb(255, 216, 0);
constexpr QRgb kBlack = qRgb(0, 0, 0);

constexpr qreal kLineWidth = 2.0;

// A double arrow: a shaft between two tips and an open head of two strokes at each tip. All ink
// outside `box` is cut off, so that the ends of the shaft are exactly where the box says.
struct DoubleArrow {
    QPoint leftTip;
    QPoint leftUpper;
    QPoint leftLower;
    QPoint rightTip;
    QPoint rightUpper;
    QPoint rightLower;
    QRect box;
};

// From (102, 10) to (198, 10): one interval of the scale, 2 columns inside its long marks.
constexpr DoubleArrow kShortArrow{{102, 10}, {112, 4}, {113, 16}, {198, 10}, {187, 4}, {187, 15},
                                  QRect(QPoint(102, 2), QPoint(198, 17))};
// From (2, 20) to (996, 20): the whole scale, just inside its first and last long marks.
constexpr DoubleArrow kLongArrow{{2, 20}, {15, 14}, {15, 26}, {996, 20}, {982, 13}, {984, 28},
                                 QRect(QPoint(2, 12), QPoint(996, 29))};

// The ink boxes of the texts (inclusive corners).
const QRect kShortArrowText(QPoint(99, 30), QPoint(204, 41));
const QRect kLongArrowText(QPoint(431, 32), QPoint(545, 43));
const QRect kOnText(QPoint(706, 41), QPoint(762, 52));
const QRect kOffText(QPoint(704, 61), QPoint(768, 72));

// The middle of pixel (column, row).
QPointF Centre(QPoint pixel)
{
    return {pixel.x() + 0.5, pixel.y() + 0.5};
}

int FloorHalf(int value)
{
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

QPen LinePen(QRgb colour, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPen pen{QColor(colour)};
    pen.setWidthF(kLineWidth);
    pen.setCapStyle(cap);
    pen.setJoinStyle(join);
    return pen;
}

void DrawDoubleArrow(QPainter& painter, QRgb colour, const DoubleArrow& arrow)
{
    QPainterPath path;
    path.moveTo(Centre(arrow.leftUpper));
    path.lineTo(Centre(arrow.leftTip));
    path.lineTo(Centre(arrow.leftLower));
    path.moveTo(Centre(arrow.leftTip));
    path.lineTo(Centre(arrow.rightTip));
    path.moveTo(Centre(arrow.rightUpper));
    path.lineTo(Centre(arrow.rightTip));
    path.lineTo(Centre(arrow.rightLower));

    painter.save();
    painter.setClipRect(arrow.box);
    painter.setPen(LinePen(colour, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

// One rectangular pulse as a single line: low on row 70 from column 592, a rising edge filling
// columns 626 and 627, high on row 45, a falling edge on column 651 and low again up to column
// 690. The rising edge is centred between its two columns, every other part on its row or column.
void DrawPulse(QPainter& painter)
{
    constexpr qreal low = 70.5;
    constexpr qreal high = 45.5;
    constexpr qreal rise = 627.0;
    constexpr qreal fall = 651.5;
    QPainterPath path;
    path.moveTo(592.0, low);
    path.lineTo(rise, low);
    path.lineTo(rise, high);
    path.lineTo(fall, high);
    path.lineTo(fall, low);
    path.lineTo(691.0, low);

    painter.save();
    painter.setPen(LinePen(kBlack, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

QImage BlankCoverage()
{
    QImage image(LegendArt::kWidth, LegendArt::kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void RenderText(QImage& target, QRgb colour, const QString& text, QPoint baseline)
{
    QPainter painter(&target);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(LegendFont());
    painter.setPen(QColor(colour));
    painter.drawText(baseline, text);
}

} // namespace

QFont LegendFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

QRect InkBounds(const QImage& coverage)
{
    QRect bounds;
    for (int y = 0; y < coverage.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            if (CoverageLevel(qAlpha(line[x])) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

LegendArt::LegendArt()
{
    const QFontInfo face(LegendFont());
    if (face.family() != QStringLiteral("Liberation Sans"))
        throw std::runtime_error("the face \"Liberation Sans\" is not installed (found \"" +
                                 face.family().toStdString() + "\")");

    layers_.reserve(3);
    InkLayer& red = NewLayer(kRed);
    {
        QPainter painter(&red.coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawDoubleArrow(painter, kRed, kShortArrow);
    }
    DrawText(red, QStringLiteral("10 Sinuswellen"), kShortArrowText);

    InkLayer& yellow = NewLayer(kYellow);
    {
        QPainter painter(&yellow.coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawDoubleArrow(painter, kYellow, kLongArrow);
    }
    DrawText(yellow, QStringLiteral("100 Sinuswellen"), kLongArrowText);

    InkLayer& black = NewLayer(kBlack);
    {
        QPainter painter(&black.coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawPulse(painter);
    }
    DrawText(black, QStringLiteral("Triac an"), kOnText);
    DrawText(black, QStringLiteral("Triac aus"), kOffText);
}

InkLayer& LegendArt::NewLayer(QRgb colour)
{
    layers_.push_back({colour, BlankCoverage()});
    return layers_.back();
}

void LegendArt::DrawText(InkLayer& layer, const QString& text, const QRect& inkBox) const
{
    // Render once with the baseline under the box to measure the ink, then again moved by whole
    // pixels (which leaves the glyphs' pixels as they are) so that the ink is centred on the box.
    const QPoint trial(inkBox.left(), inkBox.bottom() + 1);
    QImage scratch = BlankCoverage();
    RenderText(scratch, layer.colour, text, trial);
    const QRect ink = InkBounds(scratch);
    if (ink.isEmpty())
        throw std::runtime_error("text without ink: " + text.toStdString());
    const QPoint shift(FloorHalf(inkBox.left() + inkBox.right() - ink.left() - ink.right()),
                       FloorHalf(inkBox.top() + inkBox.bottom() - ink.top() - ink.bottom()));

    scratch.fill(Qt::transparent);
    RenderText(scratch, layer.colour, text, trial + shift);
    if (InkBounds(scratch) != ink.translated(shift))
        throw std::runtime_error("text changed shape when moved: " + text.toStdString());
    RenderText(layer.coverage, layer.colour, text, trial + shift);
}

} // namespace legendgen
