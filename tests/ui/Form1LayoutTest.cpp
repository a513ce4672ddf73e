// The main window as built from its layout: controls, their order, places, fonts, texts, tab
// order and hint, the window's own settings, and what the window shows right after creation.

#include <QFontInfo>
#include <QFontMetrics>
#include <limits>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <QTest>

#include "FormFixture.h"
#include "UiTestMain.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"

// Checks the window that MakeForm1 builds against fixed expectations, reading the Qt widgets
// behind the controls. Qt Test calls init and cleanup around each test function and each data row,
// so every check starts from a new window and a zeroed session, and no test depends on another.
// Functions ending in _data supply the rows that the function of the same name fetches. The window
// stays hidden except in the hint and focus tests, which show it because they need an exposed or
// active window.
class Form1LayoutTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlsInCreationOrder();
    void fieldsAreTheNamedControls();
    void placesAndSizes_data();
    void placesAndSizes();
    void labelsTakeTheSizeOfTheirText();
    void noTwoControlsOverlap();
    void fonts_data();
    void fonts();
    void textsAndColours();
    void windowSettings();
    void hintOnlyOnTheEntry();
    void hintGoesAwayAfterTwoAndAHalfSeconds();
    void startFocus();
    void pictureOfTheWindowAfterCreation();

private:
    std::unique_ptr<TForm1> form_;
};

void Form1LayoutTest::init()
{
    form_ = MakeForm1();
}

void Form1LayoutTest::cleanup()
{
    form_.reset();
    // MakeForm1 stored this window's address in Form1, which would otherwise keep pointing at the
    // destroyed window until the next init.
    Form1 = nullptr;
}

void Form1LayoutTest::controlsInCreationOrder()
{
    QStringList created;
    // children() lists objects in the order they were added and includes those that are not
    // widgets, so Timer1 appears as well. Helper objects without a name are skipped.
    for (const QObject* child : Widget(form_.get())->children())
        if (!child->objectName().isEmpty())
            created << child->objectName();
    QCOMPARE(created, QStringList({"Pb", "Label1", "Image1", "Label2", "Button1", "btnStop", "Edit1", "Timer1"}));
    QCOMPARE(Widget(form_.get())->objectName(), QString("Form1"));
}

void Form1LayoutTest::fieldsAreTheNamedControls()
{
    // Timer1 has no widget behind it, so its name is read from its QObject.
    QCOMPARE(platform::qt::Object(*form_->Timer1)->objectName(), QString("Timer1"));
    QCOMPARE(Widget(form_->Button1)->objectName(), QString("Button1"));
    QCOMPARE(Widget(form_->btnStop)->objectName(), QString("btnStop"));
    QCOMPARE(Widget(form_->Pb)->objectName(), QString("Pb"));
    QCOMPARE(Widget(form_->Edit1)->objectName(), QString("Edit1"));
    QCOMPARE(Widget(form_->Label1)->objectName(), QString("Label1"));
    QCOMPARE(Widget(form_->Image1)->objectName(), QString("Image1"));
    QCOMPARE(Widget(form_->Label2)->objectName(), QString("Label2"));
}

void Form1LayoutTest::placesAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The strip covers rows 40 to 120 and Image1 starts at row 121, so the two touch without
    // sharing a row. The labels have no row here because their width follows from their text and
    // font.
    QTest::newRow("Pb") << "Pb" << QRect(1, 40, 1001, 81);
    QTest::newRow("Image1") << "Image1" << QRect(1, 121, 1001, 80);
    QTest::newRow("Button1") << "Button1" << QRect(88, 8, 75, 25);
    QTest::newRow("btnStop") << "btnStop" << QRect(8, 8, 75, 25);
    QTest::newRow("Edit1") << "Edit1" << QRect(168, 8, 49, 25);
}

void Form1LayoutTest::placesAndSizes()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = Widget(form_.get())->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
}

void Form1LayoutTest::labelsTakeTheSizeOfTheirText()
{
    // "% Last" in the large face is 49 pixels wide, which the controls beside it leave room for:
    // the fallback face keeps the widths the window was laid out for.
    QCOMPARE(Widget(form_->Label1)->pos(), QPoint(224, 10));
    QCOMPARE(Widget(form_->Label1)->width(), 49);
    QCOMPARE(Widget(form_->Label2)->pos(), QPoint(408, 8));
    // Both keep the layout's height of 20 pixels, above the fallback face's line height.
    const QFontMetrics metrics(Widget(form_->Label2)->font());
    // With a line height below 20, the heights checked next can only come from the layout, not
    // from the text.
    QVERIFY(metrics.height() < 20);
    // The expected width is measured with the label's own font, so it holds for whichever face is
    // in use.
    QCOMPARE(Widget(form_->Label2)->size(), QSize(metrics.horizontalAdvance(Widget(form_->Label2)->text()), 20));
    QCOMPARE(Widget(form_->Label1)->height(), 20);
    // right() is the last column inside the label, x + width - 1. Starting at column 408, the text
    // may be at most 596 pixels wide to end by column 1003, the window's last.
    QVERIFY(Widget(form_->Label2)->geometry().right() < 1004);
}

void Form1LayoutTest::noTwoControlsOverlap()
{
    const QList<QWidget*> controls = Widget(form_.get())->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The count keeps the loops from passing on an empty or incomplete list. It is one less than
    // the eight named children, as Timer1 is not a widget.
    QCOMPARE(controls.size(), 7);
    for (const QWidget* a : controls)
        for (const QWidget* b : controls)
            if (a != b)
                QVERIFY2(!a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " overlaps " + b->objectName()));
}

void Form1LayoutTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("window") << "Form1" << 11 << false << false;
    QTest::newRow("Button1 keeps the window's font") << "Button1" << 11 << false << false;
    QTest::newRow("btnStop keeps the window's font") << "btnStop" << 11 << false << false;
    QTest::newRow("Edit1") << "Edit1" << 16 << true << false;
    QTest::newRow("Label1") << "Label1" << 16 << false << false;
    QTest::newRow("Label2") << "Label2" << 16 << true << true;
}

void Form1LayoutTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // findChild searches only below the window and would never return the window itself, so that
    // row is handled apart.
    const QWidget* control = name == "Form1" ? Widget(form_.get()) : Widget(form_.get())->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    const QFont& font = control->font();
    // QFont keeps the family that was asked for, while QFontInfo reports the one actually used to
    // draw. Checking both pins the requested name and its substitute.
    QCOMPARE(font.families().value(0), QString("MS Sans Serif"));
    QCOMPARE(QFontInfo(font).family(), QString("Liberation Sans"));
    // pixelSize() is -1 for a font set in points, so this also proves that the size was given in
    // pixels.
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QVERIFY(!font.underline());
    QVERIFY(!font.strikeOut());
}

void Form1LayoutTest::textsAndColours()
{
    QCOMPARE(Widget(form_->Button1)->text(), QString("Setze Wert"));
    QCOMPARE(Widget(form_->btnStop)->text(), QString("Stop"));
    QCOMPARE(Widget(form_->Edit1)->text(), QString("10"));
    QVERIFY(Widget(form_->Edit1)->inputMask().isEmpty());
    // QLineEdit's own default limit is 32767, so this value has to be set explicitly.
    QCOMPARE(Widget(form_->Edit1)->maxLength(), std::numeric_limits<int>::max());
    QCOMPARE(Widget(form_->Label1)->text(), QString("% Last"));
    QCOMPARE(Widget(form_->Label2)->text(), QString("https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"));
    QCOMPARE(Widget(form_->Label1)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QCOMPARE(Widget(form_->Label2)->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(Widget(form_->Label2)->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!Widget(form_->Button1)->autoDefault() && !Widget(form_->Button1)->isDefault());
    QVERIFY(!Widget(form_->btnStop)->autoDefault() && !Widget(form_->btnStop)->isDefault());
    QCOMPARE(form_->Timer1->Interval(), 500);
}

void Form1LayoutTest::windowSettings()
{
    QCOMPARE(Widget(form_.get())->windowTitle(), QString("Veranschaulichung Tamvorik nach Vorlage von Brisolt"));
    // Equal current, minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(Widget(form_.get())->size(), QSize(1004, 202));
    QCOMPARE(Widget(form_.get())->minimumSize(), QSize(1004, 202));
    QCOMPARE(Widget(form_.get())->maximumSize(), QSize(1004, 202));
    const Qt::WindowFlags flags = Widget(form_.get())->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window); // a normal window with a task-bar entry
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The colour holds red in its lowest byte: 175 + 171 * 256 + 255 * 65536 = 16755631, the same
    // colour as BackgroundRgb().
    QCOMPARE(form_->Color(), draw::TColor{16755631});
}

void Form1LayoutTest::hintOnlyOnTheEntry()
{
    QCOMPARE(Widget(form_->Edit1)->toolTip(), QString("nach Eingabe des Wertes mit  Button Setzen"));
    for (const QWidget* control : Widget(form_.get())->findChildren<QWidget*>())
        if (control != Widget(form_->Edit1))
            QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

void Form1LayoutTest::hintGoesAwayAfterTwoAndAHalfSeconds()
{
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form_.get())));
    const QPoint inside(10, 10);
    QHelpEvent rest(QEvent::ToolTip, inside, Widget(form_->Edit1)->mapToGlobal(inside));
    // Sending the event directly stands in for a resting pointer, so the test does not wait out
    // the wake-up delay.
    QApplication::sendEvent(Widget(form_->Edit1), &rest);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("nach Eingabe des Wertes mit  Button Setzen"));
    QElapsedTimer shown;
    shown.start();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 6000); // Qt alone would keep it 10 s
    // The clock starts only once the hint has been seen, so the measured time can fall short of
    // the full display time. The lower bound leaves half a second for that.
    QVERIFY(shown.elapsed() >= 2000);
}

// The Tab ring itself is the commands test's (with the key texts of a real X server).
void Form1LayoutTest::startFocus()
{
    form_->Show();
    // focusWidget() is null while no window of the application is active, so exposure alone would
    // not be enough.
    QVERIFY(QTest::qWaitForWindowActive(Widget(form_.get())));
    QCOMPARE(QApplication::focusWidget(), Widget(form_->Edit1));
    // The whole text is selected, so the first key typed replaces the 10.
    QCOMPARE(Widget(form_->Edit1)->selectedText(), QString("10"));
}

void Form1LayoutTest::pictureOfTheWindowAfterCreation()
{
    // Before the first tick: the trace strip is plain background; the legend fills rows 121 to
    // 199; column 0, columns 1002 and 1003 and rows 200 and 201 show the window's colour.
    const QImage window = Widget(form_.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // grab() renders the hidden window without running the event loop, so Timer1 cannot have drawn
    // on the strip yet.
    QCOMPARE(window.size(), QSize(1004, 202));
    for (int y = 40; y <= 120; ++y)
        for (int x = 0; x < 1004; ++x)
            QCOMPARE(window.pixel(x, y), BackgroundRgb());
    for (int x = 0; x < 1004; ++x) {
        QCOMPARE(window.pixel(x, 200), BackgroundRgb());
        QCOMPARE(window.pixel(x, 201), BackgroundRgb());
    }
    for (int y = 0; y < 202; ++y) {
        QCOMPARE(window.pixel(0, y), BackgroundRgb());
        QCOMPARE(window.pixel(1002, y), BackgroundRgb());
        QCOMPARE(window.pixel(1003, y), BackgroundRgb());
    }
    // The legend picture is a resource linked into every build: without it the window is wrong.
    const QImage& legend = Widget(form_->Image1)->Picture();
    QVERIFY2(!legend.isNull(), "the window shows no legend picture: the resource is missing");
    QCOMPARE(legend.size(), QSize(1001, 79));
    // An exact match from the control's top left corner shows that the legend is drawn unscaled,
    // although the control is one row taller than the picture.
    QCOMPARE(window.copy(1, 121, 1001, 79), legend.convertToFormat(QImage::Format_RGB32));
}

ZARNOCK_UI_TEST_MAIN(Form1LayoutTest)
#include "Form1LayoutTest.moc"
