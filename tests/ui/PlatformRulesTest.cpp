// The small decisions of the platform layer, each a pure function: which key events type a
// character, where a centred window goes, and how large and where a picture is drawn on a scaled
// screen.

#include <QTest>

#include "platform/qt/Widgets.h"

// Checks four functions of platform::qt against tables of inputs and expected results. Qt Test
// runs each slot ending in _data first, to declare columns and add rows, then calls its partner
// once for each row. The partner fetches the columns by name and makes one comparison, so a new
// case needs only a new row.
class PlatformRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void typedCharacters_data();
    void typedCharacters();
    void centredPosition_data();
    void centredPosition();
    void pictureScale_data();
    void pictureScale();
    void picturePlace_data();
    void picturePlace();
};

void PlatformRulesTest::typedCharacters_data()
{
    // The texts a real X server puts into key events (measured), and those of Qt's test events.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    const int none = Qt::NoModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << "7";
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << "a";
    QTest::newRow("capital") << int(Qt::Key_A) << shift << "A" << "A";
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << " ";
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\x08" << "\x08";
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << "\r";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << none << "\r" << "\r";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b" << "\x1b";
    QTest::newRow("X Ctrl+C") << int(Qt::Key_C) << ctrl << "\x03" << "\x03";
    QTest::newRow("X Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16" << "\x16";
    QTest::newRow("X Ctrl+X") << int(Qt::Key_X) << ctrl << "\x18" << "\x18";
    QTest::newRow("X Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a" << "\x1a";
    // This event carries the plain letter, and Ctrl must still give the control character: c is
    // 0x63, and its low five bits are 0x03. With Shift, Z is 0x5a and gives 0x1a.
    QTest::newRow("test Ctrl+C") << int(Qt::Key_C) << ctrl << "c" << "\x03";
    QTest::newRow("test Ctrl+V") << int(Qt::Key_V) << ctrl << "v" << "\x16";
    QTest::newRow("test Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | shift) << "Z" << "\x1a";
    // The event's text holds 0x7f, a control character as Backspace's 0x08 is, but Delete has to
    // type nothing, with or without that text.
    QTest::newRow("X Delete") << int(Qt::Key_Delete) << none << "\x7f" << "";
    QTest::newRow("X Shift+Delete") << int(Qt::Key_Delete) << shift << "\x7f" << "";
    QTest::newRow("test Delete") << int(Qt::Key_Delete) << none << "" << "";
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "" << "";
    QTest::newRow("Ctrl+Insert") << int(Qt::Key_Insert) << ctrl << "" << "";
    QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << "";
    QTest::newRow("Shift+Home") << int(Qt::Key_Home) << shift << "" << "";
}

void PlatformRulesTest::typedCharacters()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QCOMPARE(platform::qt::TypedCharacters(key, Qt::KeyboardModifiers(modifiers), text), typed);
}

void PlatformRulesTest::centredPosition_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("even room") << QRect(0, 0, 1280, 1024) << QSize(1004, 202) << QPoint(138, 411);
    // Half of 1280 - 1011 is 134.5 and half of 1024 - 231 is 396.5; both drop to the whole pixel
    // below.
    QTest::newRow("odd room drops the half") << QRect(0, 0, 1280, 1024) << QSize(1011, 231) << QPoint(134, 396);
    QTest::newRow("framed window") << QRect(0, 0, 1920, 1080) << QSize(1010, 228) << QPoint(455, 426);
    // 800 - 1010 = -210 would put the left edge at -105; it is held at the desktop's edge instead.
    // The height fits and is centred: (600 - 228) / 2 = 186.
    QTest::newRow("wider than the desktop") << QRect(0, 0, 800, 600) << QSize(1010, 228) << QPoint(0, 186);
    QTest::newRow("two monitors side by side") << QRect(0, 0, 3840, 1080) << QSize(1004, 202) << QPoint(1418, 439);
    // The desktop's own left edge counts: -1280 + (2560 - 1004) / 2 = -502. A negative position is
    // right here, so the limit for a window that is too wide can't be a plain zero.
    QTest::newRow("desktop not at the origin") << QRect(-1280, 0, 2560, 1024) << QSize(1004, 202) << QPoint(-502, 411);
}

void PlatformRulesTest::centredPosition()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, outer);
    QFETCH(QPoint, position);
    QCOMPARE(platform::qt::CentredPosition(desktop, outer), position);
}

void PlatformRulesTest::pictureScale_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("scale");
    QTest::newRow("96 dpi") << 1.0 << 1;
    QTest::newRow("1.25") << 1.25 << 1;
    QTest::newRow("1.5") << 1.5 << 1;
    QTest::newRow("1.75") << 1.75 << 1;
    QTest::newRow("2") << 2.0 << 2;
    // Scales are whole numbers, rounded down, so 1.75 gives 1; a ratio this close below 2 must
    // still count as 2, which plain truncation would miss.
    QTest::newRow("2 with rounding noise") << 1.9999999999 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3") << 3.0 << 3;
    // Truncating 0.75 would give 0 and a picture without size, so 1 is the lower limit.
    QTest::newRow("below 1") << 0.75 << 1;
}

void PlatformRulesTest::pictureScale()
{
    QFETCH(qreal, ratio);
    QFETCH(int, scale);
    QCOMPARE(platform::qt::PictureScale(ratio), scale);
}

void PlatformRulesTest::picturePlace_data()
{
    // The trace strip's control at 1, 40, 1001 x 81 and the legend's at 1, 121, 1001 x 80, in
    // device pixels at each ratio; the trace sits at the bottom of its control, the legend at the
    // top of its own, both centred across.
    QTest::addColumn<QRectF>("control");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRect>("place");
    const int strip = Qt::AlignHCenter | Qt::AlignBottom;
    const int legend = Qt::AlignHCenter | Qt::AlignTop;
    QTest::newRow("96 dpi strip fills its control")
        << QRectF(1, 40, 1001, 81) << QSize(1001, 81) << 1 << strip << QRect(1, 40, 1001, 81);
    QTest::newRow("96 dpi legend at the top, its last row free")
        << QRectF(1, 121, 1001, 80) << QSize(1001, 79) << 1 << legend << QRect(1, 121, 1001, 79);
    // Across: 1.25 + (1251.25 - 1001) / 2 = 126.375, so 126. Down: 50 + 101.25 - 81 = 70.25, so
    // 70. Its 81 rows end just before row 151, where the legend starts, so the two pictures meet
    // without gap or overlap.
    QTest::newRow("1.25 strip centred, on the legend")
        << QRectF(1.25, 50, 1251.25, 101.25) << QSize(1001, 81) << 1 << strip << QRect(126, 70, 1001, 81);
    QTest::newRow("1.25 legend centred, under the strip")
        << QRectF(1.25, 151.25, 1251.25, 100) << QSize(1001, 79) << 1 << legend << QRect(126, 151, 1001, 79);
    QTest::newRow("2 strip fills its control")
        << QRectF(2, 80, 2002, 162) << QSize(1001, 81) << 2 << strip << QRect(2, 80, 2002, 162);
    // Drawn at twice its size, the picture is 2002 x 162. Across: 2.5 + (2502.5 - 2002) / 2 =
    // 252.75; down: 100 + 202.5 - 162 = 140.5. The place is rounded to the nearest pixel, here
    // with the half going up.
    QTest::newRow("2.5 strip at twice, centred")
        << QRectF(2.5, 100, 2502.5, 202.5) << QSize(1001, 81) << 2 << strip << QRect(253, 141, 2002, 162);
    QTest::newRow("top left") << QRectF(1.25, 50, 1251.25, 101.25) << QSize(1001, 81) << 1
                              << int(Qt::AlignLeft | Qt::AlignTop) << QRect(1, 50, 1001, 81);
    // Centring would give x = 10 - 10 = 0 and the bottom edge y = 60 - 60 = 0, both outside the
    // control, so its top left corner is the limit.
    QTest::newRow("larger than its control stays at its top left")
        << QRectF(10, 10, 100, 50) << QSize(120, 60) << 1 << strip << QRect(10, 10, 120, 60);
}

void PlatformRulesTest::picturePlace()
{
    QFETCH(QRectF, control);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    QFETCH(int, alignment);
    QFETCH(QRect, place);
    QCOMPARE(platform::qt::PicturePlace(control, size, scale, Qt::Alignment(alignment)), place);
}

// No GUI application is created: sizes, rectangles and text need no display.
QTEST_GUILESS_MAIN(PlatformRulesTest)

#include "PlatformRulesTest.moc"
