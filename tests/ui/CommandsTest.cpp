// The user's commands on the main window: applying the entry ("Setze Wert"), stopping and starting
// (by mouse, Space or Return), the digit filter of the entry and the keys that act without typing,
// selecting the whole entry on a click, the German context menu, the link label by mouse and by
// keyboard, the focus after the error box, and the focus frames' contrast.

#include <cmath>

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>

#include "FormFixture.h"
#include "ManualTicks.h"
#include "ModalBox.h"
#include "UiTestMain.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"

namespace {

// Catches the web addresses that the program asks the desktop to open.
class UrlCatcher final : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text; // as a real X server puts it into the event
};

// Keys with the texts measured from real key presses on an X server.
const QMap<QString, KeyStroke>& RealKeys()
{
    static const QMap<QString, KeyStroke> keys{
        {"5", {Qt::Key_5, Qt::NoModifier, "5"}},
        {"a", {Qt::Key_A, Qt::NoModifier, "a"}},
        {"Space", {Qt::Key_Space, Qt::NoModifier, " "}},
        {"minus", {Qt::Key_Minus, Qt::NoModifier, "-"}},
        {"plus", {Qt::Key_Plus, Qt::ShiftModifier, "+"}},
        {"BackSpace", {Qt::Key_Backspace, Qt::NoModifier, "\x08"}},
        {"Return", {Qt::Key_Return, Qt::NoModifier, "\r"}},
        {"Escape", {Qt::Key_Escape, Qt::NoModifier, "\x1b"}},
        {"ctrl+c", {Qt::Key_C, Qt::ControlModifier, "\x03"}},
        {"ctrl+x", {Qt::Key_X, Qt::ControlModifier, "\x18"}},
        {"ctrl+v", {Qt::Key_V, Qt::ControlModifier, "\x16"}},
        {"ctrl+z", {Qt::Key_Z, Qt::ControlModifier, "\x1a"}},
        {"ctrl+a", {Qt::Key_A, Qt::ControlModifier, "\x01"}},
        {"Delete", {Qt::Key_Delete, Qt::NoModifier, "\x7f"}},
        {"shift+Delete", {Qt::Key_Delete, Qt::ShiftModifier, "\x7f"}},
        {"ctrl+Insert", {Qt::Key_Insert, Qt::ControlModifier, ""}},
        {"shift+Insert", {Qt::Key_Insert, Qt::ShiftModifier, ""}},
        {"Home", {Qt::Key_Home, Qt::NoModifier, ""}},
        {"End", {Qt::Key_End, Qt::NoModifier, ""}},
        {"Left", {Qt::Key_Left, Qt::NoModifier, ""}},
        {"shift+Left", {Qt::Key_Left, Qt::ShiftModifier, ""}},
        {"shift+Home", {Qt::Key_Home, Qt::ShiftModifier, ""}},
        {"shift+End", {Qt::Key_End, Qt::ShiftModifier, ""}},
    };
    return keys;
}

void PressReal(QWidget* widget, const QString& name)
{
    const KeyStroke stroke = RealKeys().value(name);
    QVERIFY2(RealKeys().contains(name), qPrintable(name));
    QTest::sendKeyEvent(QTest::Press, widget, stroke.key, stroke.text, stroke.modifiers);
    QTest::sendKeyEvent(QTest::Release, widget, stroke.key, stroke.text, stroke.modifiers);
}

QString Plain(QString menuText)
{
    menuText = menuText.section(QLatin1Char('\t'), 0, 0);
    return menuText.remove(QLatin1Char('&'));
}

} // namespace

class CommandsTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void applyEntry_data();
    void applyEntry();
    void applyWorksWhileStopped();
    void runState_data();
    void runState();
    void stopFreezesAndStartGoesOnAnIntervalLater();
    void typedCharacters_data();
    void typedCharacters();
    void keysThatActWithoutTyping_data();
    void keysThatActWithoutTyping();
    void pastedLineBreakEndsTheText_data();
    void pastedLineBreakEndsTheText();
    void textFromAnInputMethod_data();
    void textFromAnInputMethod();
    void tabMovesTheFocusAndSelects();
    void keysOnAFocusedButton_data();
    void keysOnAFocusedButton();
    void returnInTheEntryPressesNoButton();
    void clickSelectsTheWholeText();
    void contextMenuIsGermanAndItsPasteUnfiltered();
    void linkUnderlinedWhileHovered();
    void linkOpensTheAddress();
    void linkWithoutABrowser();
    void keysOnTheFocusedLink_data();
    void keysOnTheFocusedLink();
    void focusAfterTheErrorBox_data();
    void focusAfterTheErrorBox();
    void focusComesBackWithTheWindow();
    void focusFrameStandsOut_data();
    void focusFrameStandsOut();

private:
    void Tick() { ManualTicks::Tick(*form_->Timer1); }

    ManualTicks ticks_;
    std::unique_ptr<TForm1> form_;
};

void CommandsTest::init()
{
    form_ = MakeForm1();
    form_->Show();
    QVERIFY(QTest::qWaitForWindowActive(Widget(form_.get())));
}

void CommandsTest::cleanup()
{
    form_.reset();
    Form1 = nullptr;
}

void CommandsTest::applyEntry_data()
{
    // From the start state, loads 10 in effect and pending: a value waits for the next on-wave.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("pending");
    QTest::newRow("the layout's 10") << "10" << true << 10;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("256 wraps to 0") << "256" << true << 0;
    QTest::newRow("300 wraps to 44") << "300" << true << 44;
    QTest::newRow("largest integer") << "2147483647" << true << 255;
    QTest::newRow("pasted leading blanks") << "  50" << true << 50;
    QTest::newRow("pasted minus 3") << "-3" << true << 253;
    QTest::newRow("pasted hexadecimal") << "$1F" << true << 31;
    QTest::newRow("beyond 32 bits") << "2147483648" << false << 10;
    QTest::newRow("empty") << "" << false << 10;
    QTest::newRow("pasted trailing blank") << "50 " << false << 10;
    QTest::newRow("pasted letters") << "abc" << false << 10;
}

void CommandsTest::applyEntry()
{
    QFETCH(QString, entry);
    QFETCH(bool, accepted);
    QFETCH(int, pending);
    Widget(form_->Edit1)->setText(entry);
    ModalBoxWatcher watcher;
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    QCOMPARE(watcher.Count(), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(watcher.Seen().caption, QString("Tamvorik"));
        QCOMPARE(watcher.Seen().text, "'" + entry + "' ist kein gültiger Integerwert.");
    }
    QCOMPARE(int(Model.PendingLoad), pending);
    QCOMPARE(int(Model.CurrentLoad), 10);
    QCOMPARE(Widget(form_->Edit1)->text(), entry);
    QCOMPARE(Widget(form_->btnStop)->text(), QString("Stop"));
    QVERIFY(form_->Timer1->Enabled());
}

void CommandsTest::applyWorksWhileStopped()
{
    Tick();
    QCOMPARE(Chart.TraceX, 0);
    QTest::mouseClick(Widget(form_->btnStop), Qt::LeftButton);
    const int traceX = Chart.TraceX;
    Widget(form_->Edit1)->setText("50");
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    QCOMPARE(int(Model.PendingLoad), 50);
    Tick();
    QCOMPARE(Chart.TraceX, traceX); // no tick uses it until the restart

    // With a load below 10 in effect, the value is taken at once.
    Widget(form_->Edit1)->setText("5");
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    Widget(form_->Edit1)->setText("8");
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    QCOMPARE(int(Model.CurrentLoad), 10);
    Model.CurrentLoad = 9;
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    QCOMPARE(int(Model.CurrentLoad), 8);
}

void CommandsTest::runState_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("nextCaption");
    QTest::addColumn<bool>("nextEnabled");
    QTest::newRow("running to stopped") << "Stop" << true << "Start" << false;
    QTest::newRow("stopped to running") << "Start" << false << "Stop" << true;
    QTest::newRow("any other caption counts as stopped") << "stop" << false << "Stop" << true;
}

void CommandsTest::runState()
{
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(QString, nextCaption);
    QFETCH(bool, nextEnabled);
    Widget(form_->btnStop)->setText(caption);
    form_->Timer1->SetEnabled(enabled);
    QTest::mouseClick(Widget(form_->btnStop), Qt::LeftButton);
    QCOMPARE(Widget(form_->btnStop)->text(), nextCaption);
    QCOMPARE(form_->Timer1->Enabled(), nextEnabled);
    QCOMPARE(form_->Timer1->HasSystemTimer(), nextEnabled);
}

void CommandsTest::stopFreezesAndStartGoesOnAnIntervalLater()
{
    Tick();
    Tick();
    QCOMPARE(Chart.TraceX, 10);
    QTest::mouseClick(Widget(form_->btnStop), Qt::LeftButton);
    const int traceX = Chart.TraceX;
    const BurstFire model = Model;
    const QImage trace = Widget(form_->Pb)->grab().toImage();
    Tick(); // the stopped timer's last event, late
    QCoreApplication::processEvents();
    QCOMPARE(Chart.TraceX, traceX);
    QCOMPARE(Model.WaveAccumulator, model.WaveAccumulator);
    QCOMPARE(Widget(form_->Pb)->grab().toImage(), trace);

    // Start asks for a fresh timer of 500 ms, so the first tick comes a full interval after the
    // press; then the trace goes on from where it stood, without a wipe.
    const int grants = ManualTicks::Grants();
    QTest::mouseClick(Widget(form_->btnStop), Qt::LeftButton);
    QCOMPARE(ManualTicks::Grants(), grants + 1);
    QCOMPARE(ManualTicks::LastInterval(*form_->Timer1), 500);
    QCOMPARE(Chart.TraceX, traceX);
    Tick();
    QCOMPARE(Chart.TraceX, traceX + 10);
}

void CommandsTest::typedCharacters_data()
{
    // The entry holds "10", all selected; the clipboard holds "77". Typed characters other than
    // digits are dropped, with the texts that real key presses carry as well as with Qt's test
    // events, so neither the text nor the clipboard changes.
    QTest::addColumn<QString>("keyName");
    QTest::addColumn<bool>("testEvent");
    QTest::addColumn<QString>("text");
    QTest::newRow("digit replaces the selection") << "5" << false << "5";
    QTest::newRow("letter") << "a" << false << "10";
    QTest::newRow("blank") << "Space" << false << "10";
    QTest::newRow("minus") << "minus" << false << "10";
    QTest::newRow("plus") << "plus" << false << "10";
    QTest::newRow("Backspace") << "BackSpace" << false << "10";
    QTest::newRow("Enter") << "Return" << false << "10";
    QTest::newRow("Escape") << "Escape" << false << "10";
    QTest::newRow("Ctrl+X") << "ctrl+x" << false << "10";
    QTest::newRow("Ctrl+V") << "ctrl+v" << false << "10";
    QTest::newRow("Ctrl+C") << "ctrl+c" << false << "10";
    QTest::newRow("Ctrl+Z") << "ctrl+z" << false << "10";
    QTest::newRow("Ctrl+A") << "ctrl+a" << false << "10";
    QTest::newRow("test event Ctrl+V") << "ctrl+v" << true << "10";
    QTest::newRow("test event Ctrl+X") << "ctrl+x" << true << "10";
}

void CommandsTest::typedCharacters()
{
    QFETCH(QString, keyName);
    QFETCH(bool, testEvent);
    QFETCH(QString, text);
    QApplication::clipboard()->setText("77");
    Widget(form_->Edit1)->setText("10");
    Widget(form_->Edit1)->selectAll();
    if (testEvent) {
        const KeyStroke stroke = RealKeys().value(keyName);
        QTest::keyClick(Widget(form_->Edit1), stroke.key, stroke.modifiers);
    } else {
        PressReal(Widget(form_->Edit1), keyName);
    }
    QCOMPARE(Widget(form_->Edit1)->text(), text);
    QCOMPARE(QApplication::clipboard()->text(), QString("77"));
    QCOMPARE(int(Model.PendingLoad), 10); // Enter applies nothing
}

void CommandsTest::keysThatActWithoutTyping_data()
{
    // From "10", all selected, with `pasteable` on the clipboard.
    QTest::addColumn<QString>("pasteable");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("clipboard");
    const QString minus3 = "-3 x";
    QTest::newRow("Delete on the selection") << minus3 << QStringList{"Delete"} << "" << "" << minus3;
    QTest::newRow("Delete after the caret") << minus3 << QStringList{"Home", "Delete"} << "0" << "" << minus3;
    QTest::newRow("Shift+Delete cuts") << minus3 << QStringList{"shift+Delete"} << "" << "" << "10";
    QTest::newRow("Ctrl+Insert copies") << minus3 << QStringList{"ctrl+Insert"} << "10" << "10" << "10";
    QTest::newRow("Shift+Insert pastes unfiltered") << minus3 << QStringList{"shift+Insert"} << minus3 << "" << minus3;
    QTest::newRow("Shift+Left extends") << minus3 << QStringList{"End", "shift+Left"} << "10" << "0" << minus3;
    QTest::newRow("Shift+Home extends") << minus3 << QStringList{"End", "Left", "shift+Home"} << "10" << "1" << minus3;
    QTest::newRow("Shift+End extends") << minus3 << QStringList{"Home", "shift+End"} << "10" << "10" << minus3;
    QTest::newRow("digit at the caret") << minus3 << QStringList{"Home", "5"} << "510" << "" << minus3;
    const QString long7 = QString(40000, QLatin1Char('7'));
    QTest::newRow("no length limit") << long7 << QStringList{"shift+Insert", "5"} << long7 + "5" << "" << long7;
}

void CommandsTest::keysThatActWithoutTyping()
{
    QFETCH(QString, pasteable);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, clipboard);
    QApplication::clipboard()->setText(pasteable);
    Widget(form_->Edit1)->setText("10");
    Widget(form_->Edit1)->selectAll();
    for (const QString& key : keys)
        PressReal(Widget(form_->Edit1), key);
    QCOMPARE(Widget(form_->Edit1)->text(), text);
    QCOMPARE(Widget(form_->Edit1)->selectedText(), selected);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void CommandsTest::pastedLineBreakEndsTheText_data()
{
    // From "10", all selected, a text with line breaks pasted from the clipboard: the entry keeps
    // its first line, as a single-line edit does, and "Setze Wert" takes it.
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("text");
    QTest::newRow("line feed") << "12\n34" << "12";
    QTest::newRow("CR LF") << "12\r\n34\r\n" << "12";
    QTest::newRow("CR") << "12\r34" << "12";
    QTest::newRow("line break at the end") << " 7\n" << " 7";
    QTest::newRow("starts with a line break") << "\n12" << "";
    const QString zeros7 = QString(100000, QLatin1Char('0')) + "7";
    QTest::newRow("long text put in whole") << zeros7 + "\r\n8" << zeros7;
}

void CommandsTest::pastedLineBreakEndsTheText()
{
    QFETCH(QString, pasted);
    QFETCH(QString, text);
    QApplication::clipboard()->setText(pasted);
    QTRY_COMPARE(QApplication::clipboard()->text(), pasted);
    Widget(form_->Edit1)->setText("10");
    Widget(form_->Edit1)->selectAll();
    PressReal(Widget(form_->Edit1), "shift+Insert");
    QCOMPARE(Widget(form_->Edit1)->text(), text);
    QCOMPARE(Widget(form_->Edit1)->cursorPosition(), text.size());
    QCOMPARE(QApplication::clipboard()->text(), pasted);
    ModalBoxWatcher watcher;
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    QCOMPARE(watcher.Count(), text.isEmpty() ? 1 : 0);
}

void CommandsTest::textFromAnInputMethod_data()
{
    // The entry holds "10", all selected. What an input method commits is typed text as well:
    // only the digits 0 to 9 reach the entry.
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << "42" << "42";
    QTest::newRow("digits among other characters") << "4a-2 x" << "42";
    QTest::newRow("no digit: the selection stays") << "abc" << "10";
    QTest::newRow("full-width digits are not 0 to 9") << QString::fromUtf8("\uFF14\uFF12") << "10";
}

void CommandsTest::textFromAnInputMethod()
{
    QFETCH(QString, committed);
    QFETCH(QString, text);
    QCOMPARE(Widget(form_->Edit1)->selectedText(), QString("10"));
    QInputMethodEvent event;
    event.setCommitString(committed);
    QCoreApplication::sendEvent(Widget(form_->Edit1), &event);
    QCOMPARE(Widget(form_->Edit1)->text(), text);
}

void CommandsTest::tabMovesTheFocusAndSelects()
{
    QCOMPARE(QApplication::focusWidget(), Widget(form_->Edit1));
    Widget(form_->Edit1)->setCursorPosition(1);
    QVERIFY(!Widget(form_->Edit1)->hasSelectedText());
    // The entry, "Setze Wert", Stop, then the link, and round again.
    const QList<QWidget*> order{Widget(form_->Button1), Widget(form_->btnStop), Widget(form_->Label2),
                                Widget(form_->Edit1)};
    for (QWidget* next : order) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Tab, "\t", Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QCOMPARE(Widget(form_->Edit1)->selectedText(), QString("10")); // keyboard focus selects the whole text
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Backtab, "", Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Widget(form_->Label2));
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Backtab, "", Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Widget(form_->btnStop));
}

void CommandsTest::keysOnAFocusedButton_data()
{
    // With the entry emptied, a click on "Setze Wert" shows the error box; a click on Stop turns
    // it into Start. Held down, a key repeats its press (auto-repeat) but clicks once.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<bool>("clicked");
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Return on Stop") << "btnStop" << int(Qt::Key_Return) << none << "\r" << 0 << true;
    QTest::newRow("keypad Enter on Stop") << "btnStop" << int(Qt::Key_Enter) << keypad << "\r" << 0 << true;
    QTest::newRow("Space on Stop") << "btnStop" << int(Qt::Key_Space) << none << " " << 0 << true;
    QTest::newRow("Return held on Stop") << "btnStop" << int(Qt::Key_Return) << none << "\r" << 3 << true;
    QTest::newRow("Return on Setze Wert") << "Button1" << int(Qt::Key_Return) << none << "\r" << 0 << true;
    QTest::newRow("Space on Setze Wert") << "Button1" << int(Qt::Key_Space) << none << " " << 0 << true;
    QTest::newRow("Escape on Stop") << "btnStop" << int(Qt::Key_Escape) << none << "\x1b" << 0 << false;
}

void CommandsTest::keysOnAFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, repeats);
    QFETCH(bool, clicked);
    Widget(form_->Edit1)->setText("");
    QWidget* target = button == "btnStop" ? static_cast<QWidget*>(Widget(form_->btnStop)) : Widget(form_->Button1);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    ModalBoxWatcher watcher;
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key(key), text, mods);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, mods, text, true);
        QCoreApplication::sendEvent(target, &repeat);
    }
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key(key), text, mods);
    const bool stopClicked = Widget(form_->btnStop)->text() == QString("Start");
    QCOMPARE(stopClicked, clicked && button == "btnStop");
    QCOMPARE(form_->Timer1->Enabled(), !stopClicked);
    QCOMPARE(watcher.Count(), clicked && button == "Button1" ? 1 : 0);
}

void CommandsTest::returnInTheEntryPressesNoButton()
{
    // Whichever button had the focus before, Return in the entry neither applies the (empty)
    // entry nor stops the animation, and the entry keeps the focus.
    for (QWidget* before : {static_cast<QWidget*>(Widget(form_->Button1)), static_cast<QWidget*>(Widget(form_->btnStop))}) {
        before->setFocus(Qt::TabFocusReason);
        Widget(form_->Edit1)->setFocus(Qt::TabFocusReason);
        Widget(form_->Edit1)->setText("");
        ModalBoxWatcher watcher;
        for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)})
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), "\r", Qt::NoModifier);
        QCoreApplication::processEvents();
        QCOMPARE(watcher.Count(), 0);
        QCOMPARE(Widget(form_->btnStop)->text(), QString("Stop"));
        QVERIFY(form_->Timer1->Enabled());
        QCOMPARE(QApplication::focusWidget(), Widget(form_->Edit1));
        QCOMPARE(Widget(form_->Edit1)->text(), QString());
    }
}

void CommandsTest::clickSelectsTheWholeText()
{
    Widget(form_->Edit1)->setText("12345");
    Widget(form_->Edit1)->setCursorPosition(1);
    QVERIFY(Widget(form_->Edit1)->hasFocus());
    const QPoint middle = Widget(form_->Edit1)->rect().center();
    QTest::mouseClick(Widget(form_->Edit1), Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(Widget(form_->Edit1)->selectedText(), QString("12345"));
    QCOMPARE(Widget(form_->Edit1)->cursorPosition(), 5);
    PressReal(Widget(form_->Edit1), "5");
    QCOMPARE(Widget(form_->Edit1)->text(), QString("5")); // a digit after a click replaces the text

    // From another control, too.
    Widget(form_->Button1)->setFocus();
    QTest::mouseClick(Widget(form_->Edit1), Qt::LeftButton, Qt::NoModifier, QPoint(3, middle.y()));
    QCOMPARE(Widget(form_->Edit1)->selectedText(), QString("5"));

    // A press that is released outside the field is no click.
    Widget(form_->Edit1)->setText("12345");
    Widget(form_->Edit1)->setCursorPosition(0);
    QTest::mousePress(Widget(form_->Edit1), Qt::LeftButton, Qt::NoModifier, QPoint(3, middle.y()));
    QTest::mouseRelease(Widget(form_->Edit1), Qt::LeftButton, Qt::NoModifier, QPoint(-20, middle.y()));
    QVERIFY(Widget(form_->Edit1)->selectedText() != QString("12345"));
}

void CommandsTest::contextMenuIsGermanAndItsPasteUnfiltered()
{
    std::unique_ptr<QMenu> menu(Widget(form_->Edit1)->createStandardContextMenu());
    QStringList texts;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        texts << Plain(action->text());
        if (texts.back() == QStringLiteral("Einfügen"))
            paste = action;
    }
    QCOMPARE(texts, QStringList({"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen",
                                 "Löschen", "Alles auswählen"}));
    QVERIFY(paste != nullptr);

    QApplication::clipboard()->setText("-3");
    Widget(form_->Edit1)->selectAll();
    paste->trigger();
    QCOMPARE(Widget(form_->Edit1)->text(), QString("-3"));
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    QCOMPARE(int(Model.PendingLoad), 253);
}

void CommandsTest::linkUnderlinedWhileHovered()
{
    QLabel* link = Widget(form_->Label2);
    const QSize size = link->size();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(link, &enter);
    QVERIFY(link->font().underline());
    QVERIFY(link->font().bold() && link->font().italic());
    QCOMPARE(link->font().pixelSize(), 16);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(link->size(), size);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QVERIFY(!link->font().underline());
    QVERIFY(link->font().bold() && link->font().italic());
    QCOMPARE(link->size(), size);
}

void CommandsTest::linkOpensTheAddress()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    QTest::mouseClick(Widget(form_->Label2), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.opened, QList<QUrl>{QUrl("https://de.wikipedia.org/wiki/Schwingungspaketsteuerung")});
    QCOMPARE(QApplication::focusWidget(), Widget(form_->Edit1)); // a click leaves the focus where it was
}

// No browser to hand the address to (the offscreen platform opens nothing without a handler): a
// warning box over the window says so and shows the address, in the Windows edition's words;
// after OK the program goes on.
void CommandsTest::linkWithoutABrowser()
{
    ModalBoxWatcher watcher;
    QTest::mouseClick(Widget(form_->Label2), Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.Seen().caption, QString("Tamvorik"));
    QCOMPARE(watcher.Seen().icon, QMessageBox::Warning);
    QCOMPARE(watcher.Seen().text, QString("Die Seite lässt sich nicht im Web-Browser öffnen. Ihre Adresse lautet:\n\n"
                                          "https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"));
    QCOMPARE(watcher.Seen().buttons, QStringList{"OK"});
    QCOMPARE(watcher.Seen().modality, Qt::ApplicationModal);
    QCOMPARE(Widget(form_->btnStop)->text(), QString("Stop"));
}

void CommandsTest::keysOnTheFocusedLink_data()
{
    // Held down, a key repeats its press (auto-repeat) but opens the page once.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("opened");
    const int none = Qt::NoModifier;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "\r" << 0 << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 0 << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << " " << 0 << 1;
    QTest::newRow("Return held") << int(Qt::Key_Return) << none << "\r" << 5 << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << "\r" << 0 << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << none << "a" << 0 << 0;
}

void CommandsTest::keysOnTheFocusedLink()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, repeats);
    QFETCH(int, opened);
    // Reached as a user reaches it: Shift+Tab from the entry.
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Backtab, "", Qt::ShiftModifier);
    QWidget* link = Widget(form_->Label2);
    QCOMPARE(QApplication::focusWidget(), link);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QTest::sendKeyEvent(QTest::Press, link, Qt::Key(key), text, mods);
    for (int i = 0; i < repeats; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, key, mods, text, true);
        QCoreApplication::sendEvent(link, &repeat);
    }
    QTest::sendKeyEvent(QTest::Release, link, Qt::Key(key), text, mods);
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.opened.size(), opened);
    QCOMPARE(QApplication::focusWidget(), link);
    QCOMPARE(Widget(form_->btnStop)->text(), QString("Stop"));
}

void CommandsTest::focusAfterTheErrorBox_data()
{
    // "Setze Wert" on an empty entry, from the entry: by a click, or by Tab and a key.
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("Tab, Space") << "space";
    QTest::newRow("Tab, Return") << "return";
}

void CommandsTest::focusAfterTheErrorBox()
{
    QFETCH(QString, how);
    Widget(form_->Edit1)->setText("");
    ModalBoxWatcher watcher;
    if (how == "click") {
        QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
    } else {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Tab, "\t", Qt::NoModifier);
        const bool space = how == "space";
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), space ? Qt::Key_Space : Qt::Key_Return,
                            space ? " " : "\r", Qt::NoModifier);
    }
    QCOMPARE(watcher.Count(), 1);
    // The window system gives the window back its activation once the box has gone.
    Widget(form_.get())->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), Widget(form_->Button1));
}

void CommandsTest::focusComesBackWithTheWindow()
{
    // Stop reached by Tab; another window becomes active and then the form again (Alt+Tab).
    for (int i = 0; i < 2; ++i)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Tab, "\t", Qt::NoModifier);
    QCOMPARE(QApplication::focusWidget(), Widget(form_->btnStop));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    Widget(form_.get())->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Widget(form_.get())));
    QCOMPARE(QApplication::focusWidget(), Widget(form_->btnStop));
}

void CommandsTest::focusFrameStandsOut_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("Stop") << "btnStop";
    QTest::newRow("Setze Wert") << "Button1";
    QTest::newRow("entry") << "Edit1";
    QTest::newRow("link") << "Label2";
}

// The frame that shows the keyboard focus has a contrast of at least 3:1 against the window's
// colour on each of the control's four sides: the pixels that the focus changes, on the outer
// rows and columns of the control, give a run along most of each side.
void CommandsTest::focusFrameStandsOut()
{
    QFETCH(QString, control);
    auto* widget = Widget(form_.get())->findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    Widget(form_->Edit1)->setText("");
    if (QApplication::focusWidget() == widget)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_Tab, "\t", Qt::NoModifier);
    const QImage plain = widget->grab().toImage();
    // Reached by the keyboard, as the frame is shown only then.
    while (QApplication::focusWidget() != widget)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_Tab, "\t", Qt::NoModifier);
    const QImage focused = widget->grab().toImage();
    QCOMPARE(focused.size(), plain.size());
    const auto luminance = [](QRgb colour) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
    };
    const double window = luminance(BackgroundRgb());
    const auto standsOut = [&](int x, int y) {
        const QRgb after = focused.pixel(x, y);
        if (after == plain.pixel(x, y))
            return false;
        const double l = luminance(after);
        return (std::max(l, window) + 0.05) / (std::min(l, window) + 0.05) >= 3.0;
    };
    // Each side: the columns (or rows) that have such a pixel within the outer 3 pixels.
    const int w = focused.width();
    const int h = focused.height();
    const int band = 3;
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int x = 0; x < w; ++x) {
        bool t = false, b = false;
        for (int d = 0; d < band; ++d) {
            t = t || standsOut(x, d);
            b = b || standsOut(x, h - 1 - d);
        }
        top += t;
        bottom += b;
    }
    for (int y = 0; y < h; ++y) {
        bool l = false, r = false;
        for (int d = 0; d < band; ++d) {
            l = l || standsOut(d, y);
            r = r || standsOut(w - 1 - d, y);
        }
        left += l;
        right += r;
    }
    const QString seen = QString("top %1, bottom %2 of %3; left %4, right %5 of %6").arg(top).arg(bottom).arg(w)
                             .arg(left).arg(right).arg(h);
    QVERIFY2(top >= w * 8 / 10 && bottom >= w * 8 / 10 && left >= h * 6 / 10 && right >= h * 6 / 10,
             qPrintable(seen));
}

ZARNOCK_UI_TEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
