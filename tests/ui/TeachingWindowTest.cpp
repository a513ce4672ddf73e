// The teaching window's layout and focus: within a school laptop's screen, with every text whole
// and no control over another for the longest texts the lesson gives; and a step button that
// disables itself, or that Start disables, hands the keyboard focus on instead of dropping it.

#include <functional>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "FormFixture.h"
#include "ModalBox.h"
#include "ManualTicks.h"
#include "UiTestMain.h"
#include "teach/Language.h"
#include "teach/TeachingFigures.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Timer.h"
#include "ui/Unit2.h"

namespace {

// The client area that a 1366 x 768 screen leaves under its task bar and a title bar.
constexpr int kMaxWidth = 1004;
constexpr int kMaxHeight = 660;

} // namespace

class TeachingWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fitsTheScreenWithEveryTextWhole_data();
    void fitsTheScreenWithEveryTextWhole();
    void aDisabledStepButtonHandsTheFocusOn_data();
    void aDisabledStepButtonHandsTheFocusOn();
    void escapeClosesItAndLeavesTheMainWindowRunning();
    void tasksCheckThemselvesInEitherLanguage_data();
    void tasksCheckThemselvesInEitherLanguage();
    void itsOwnEntrySetsTheLoadAsTheMainWindowDoes_data();
    void itsOwnEntrySetsTheLoadAsTheMainWindowDoes();

private:
    void Tick(int count);
    void Apply(const char* load);
    void Open();

    std::unique_ptr<ManualTicks> ticks_;
    std::unique_ptr<TForm1> form_;
};

void TeachingWindowTest::init()
{
    ticks_ = std::make_unique<ManualTicks>();
    form_ = MakeForm1();
}

void TeachingWindowTest::cleanup()
{
    form_.reset();
    Form1 = nullptr;
    SetCurrentLanguage(Language::German);
    ticks_.reset();
}

void TeachingWindowTest::Tick(int count)
{
    for (int i = 0; i < count; ++i)
        ManualTicks::Tick(*form_->Timer1);
}

void TeachingWindowTest::Apply(const char* load)
{
    Widget(form_->Edit1)->setText(QString::fromUtf8(load));
    QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
}

void TeachingWindowTest::Open()
{
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form_.get())));
    form_->FormHelp(form_->Pb);
    QVERIFY(Form2 != nullptr && Form2->Visible());
    QVERIFY(QTest::qWaitForWindowExposed(Widget(Form2)));
}

using Lesson = std::function<void(TeachingWindowTest&)>;
Q_DECLARE_METATYPE(Lesson)

void TeachingWindowTest::fitsTheScreenWithEveryTextWhole_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::addColumn<int>("windowClicks"); // "Fenster" pressed: 10, 20, 50, 100 waves
    QTest::addColumn<QStringList>("shown"); // the long texts that the lesson brings, each in a label

    QTest::newRow("before the first wave") << Lesson([](TeachingWindowTest&) {}) << 0 << QStringList{"Noch keine Welle."};
    // Load 255: sums pass 255; a new load entered waits for the next wave that conducts, whose
    // sentence then holds the lost carry and the new load; the figures for 100 waves have
    // fewer waves of the new load than a window.
    QTest::newRow("a lost carry and a new load in one wave") << Lesson([](TeachingWindowTest& t) {
        t.Apply("255");
        for (int i = 0; i < 12 && Session1.Model().CurrentLoad != 255; ++i)
            t.Tick(1);
        t.Tick(1); // 0 + 255: on, 155 left, so that the next sum passes 255 and conducts
        t.Apply("50");
        t.Tick(1);
    }) << 3 << QStringList{"− 256 =", "neue Last 50 % wirksam ab der nächsten Welle", "noch keine 100 Wellen bei 50 %"};
    QTest::newRow("a load waiting above 100") << Lesson([](TeachingWindowTest& t) {
        t.Apply("120");
        t.Tick(150);
        t.Apply("0");
        t.Tick(1);
        t.Apply("7");
    }) << 3 << QStringList{"Neue Last 7 % wartet", "bei 120 % (wirkt wie"};
    // The same in English, chosen in the window.
    QTest::newRow("a load waiting above 100, in English") << Lesson([](TeachingWindowTest& t) {
        QTest::mouseClick(Widget(Form2->btnEnglish), Qt::LeftButton);
        t.Apply("120");
        t.Tick(150);
        t.Apply("0");
        t.Tick(1);
        t.Apply("7");
    }) << 3 << QStringList{"New load 7 % waiting", "at 120 % (acts like"};
}

void TeachingWindowTest::fitsTheScreenWithEveryTextWhole()
{
    QFETCH(Lesson, lesson);
    QFETCH(int, windowClicks);
    QFETCH(QStringList, shown);
    Open();
    lesson(*this);
    for (int i = 0; i < windowClicks; ++i)
        QTest::mouseClick(Widget(Form2->btnWindow), Qt::LeftButton);
    Form2->Refresh();

    QWidget* window = Widget(Form2);
    QString texts;
    for (const QLabel* label : window->findChildren<QLabel*>())
        texts += label->text() + "\n";
    for (const QString& text : shown)
        QVERIFY2(texts.contains(text), qPrintable(text + " not in " + texts));
    QVERIFY2(window->width() <= kMaxWidth && window->height() <= kMaxHeight,
             qPrintable(QString("client area %1 x %2").arg(window->width()).arg(window->height())));
    // Every page: its controls, and those above it that every page shows, side by side within
    // the window, each text whole.
    for (platform::TButton* page : Form2->pageButtons) {
        if (page->Enabled())
            QTest::mouseClick(Widget(page), Qt::LeftButton);
        QList<QWidget*> controls;
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isHidden())
                controls.push_back(child);
        QVERIFY(controls.size() >= 15);
        for (QWidget* control : controls) {
            QVERIFY2(window->rect().contains(control->geometry()), qPrintable(control->objectName()));
            for (QWidget* other : controls)
                if (other != control)
                    QVERIFY2(!control->geometry().intersects(other->geometry()),
                             qPrintable(control->objectName() + " over " + other->objectName()));
            if (auto* label = qobject_cast<QLabel*>(control)) {
                const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                QVERIFY2(needed <= label->height(), qPrintable(QString("%1 needs %2 pixels of %3: %4")
                                                                    .arg(label->objectName())
                                                                    .arg(needed)
                                                                    .arg(label->height())
                                                                    .arg(label->text())));
                QVERIFY2(label->sizeHint().width() <= label->width() || label->wordWrap(),
                         qPrintable(label->objectName() + ": " + label->text()));
            }
        }
    }
}

void TeachingWindowTest::tasksCheckThemselvesInEitherLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("task"); // from 1
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict"); // how the text beside the answer begins

    QTest::newRow("right") << false << 1 << "3" << "Richtig: Bei 30 %";
    QTest::newRow("wrong, with a hint") << false << 7 << "50 60" << "Noch nicht richtig. Hinweis: Last 120";
    QTest::newRow("right, in English, a decimal point") << true << 1 << "3.0" << "Right: at 30 %";
    QTest::newRow("wrong, in English") << true << 7 << "50 60" << "Not right yet. Hint: enter load 120";
}

// Each task's answer is checked by the core when its button is pressed; the verdict stands
// whole beside the answer and describes the answer's field.
void TeachingWindowTest::tasksCheckThemselvesInEitherLanguage()
{
    QFETCH(bool, english);
    QFETCH(int, task);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    Open();
    if (english)
        QTest::mouseClick(Widget(Form2->btnEnglish), Qt::LeftButton);
    QTest::mouseClick(Widget(Form2->pageButtons.at(3)), Qt::LeftButton);
    const TForm2::TaskControls& controls = Form2->tasks.at(static_cast<std::size_t>(task - 1));
    Widget(controls.answer)->setText(answer);
    QTest::mouseClick(Widget(controls.check), Qt::LeftButton);
    const QLabel* result = Widget(controls.result);
    QVERIFY(!result->isHidden());
    QVERIFY2(result->text().startsWith(verdict), qPrintable(result->text()));
    QVERIFY2(result->heightForWidth(result->width()) <= result->height(), qPrintable(result->text()));
    QCOMPARE(Widget(controls.answer)->accessibleDescription(), result->text());
}

void TeachingWindowTest::aDisabledStepButtonHandsTheFocusOn_data()
{
    QTest::addColumn<QString>("focused"); // the button with the focus before
    QTest::addColumn<bool>("startInMainWindow"); // else steps back to the first remembered wave
    QTest::addColumn<QString>("expected");

    QTest::newRow("back at the first wave") << "btnBack" << false << "btnForward";
    QTest::newRow("Start while Schritt vor has it") << "btnForward" << true << "btnRun";
    QTest::newRow("Start while Schritt zurück has it") << "btnBack" << true << "btnRun";
}

void TeachingWindowTest::aDisabledStepButtonHandsTheFocusOn()
{
    QFETCH(QString, focused);
    QFETCH(bool, startInMainWindow);
    QFETCH(QString, expected);
    Open();
    Tick(3);
    QTest::mouseClick(Widget(form_->btnStop), Qt::LeftButton); // stops the animation
    QVERIFY(!Session1.Running());
    Widget(Form2)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Widget(Form2)));
    QWidget* start = Widget(Form2)->findChild<QWidget*>(focused);
    start->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), start);

    if (startInMainWindow) {
        form_->btnStopClick(form_->btnStop); // as the main window's Start does
    } else {
        // Space on the focused "Schritt zurück" until it can go no further back.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!Form2->btnBack->Enabled());
    }
    QVERIFY(QApplication::focusWidget() != nullptr);
    QCOMPARE(QApplication::focusWidget()->objectName(), expected);
}

// Escape on any of its controls closes the teaching window, as Cancel closes a dialog; the main
// window stays open and goes on ticking, and F1 brings the teaching window back.
void TeachingWindowTest::escapeClosesItAndLeavesTheMainWindowRunning()
{
    Open();
    Widget(Form2)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Widget(Form2)));
    QWidget* slow = Widget(Form2->btnSlow);
    slow->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slow, Qt::Key_Escape);
    QTRY_VERIFY(!Form2->Visible());
    QVERIFY(Widget(form_.get())->isVisible());
    QVERIFY(form_->Timer1->Enabled());
    // Escape in the main window does nothing of the kind.
    QTest::keyClick(Widget(form_->Edit1), Qt::Key_Escape);
    QVERIFY(Widget(form_.get())->isVisible());
    form_->FormHelp(form_->Pb);
    QVERIFY(Form2->Visible());
}

void TeachingWindowTest::itsOwnEntrySetsTheLoadAsTheMainWindowDoes_data()
{
    QTest::addColumn<QString>("typed");  // typed, key by key, after the entry's text is selected
    QTest::addColumn<QString>("pasted"); // or put in as a paste would (unfiltered), when not empty
    QTest::addColumn<QString>("shown");  // the entry's text then
    QTest::addColumn<int>("pending");    // the waiting load after "Setze Wert"; -1: the error box
    QTest::newRow("digits") << "35" << "" << "35" << 35;
    QTest::newRow("letters, blank and sign dropped") << "3a -5" << "" << "35" << 35;
    QTest::newRow("pasted text that is no integer") << "" << "3x5" << "3x5" << -1;
    QTest::newRow("a pasted sign") << "" << "-3" << "-3" << 253;
}

// The teaching window's own entry and "Setze Wert" follow the main window's rules: typed
// characters other than digits are dropped, the text goes to the same session, and a text that
// is no integer brings the same error box, leaving the load as it was.
void TeachingWindowTest::itsOwnEntrySetsTheLoadAsTheMainWindowDoes()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(int, pending);
    Open();
    Widget(Form2)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Widget(Form2)));
    auto* entry = qobject_cast<QLineEdit*>(Widget(Form2->edtLoad));
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->text(), QStringLiteral("10"));
    entry->setFocus(Qt::TabFocusReason);
    entry->selectAll();
    if (pasted.isEmpty()) {
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, entry, Qt::Key_unknown, QString(c), Qt::NoModifier);
    } else {
        entry->setText(pasted);
    }
    QCOMPARE(entry->text(), shown);
    const int before = Session1.Model().PendingLoad;
    ModalBoxWatcher watcher;
    QTest::mouseClick(Widget(Form2->btnApply), Qt::LeftButton);
    if (pending < 0) {
        QCOMPARE(watcher.Count(), 1);
        QCOMPARE(watcher.Seen().text, QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(pasted));
        QCOMPARE(int(Session1.Model().PendingLoad), before);
    } else {
        QCOMPARE(watcher.Count(), 0);
        QCOMPARE(int(Session1.Model().PendingLoad), pending);
    }
    QVERIFY(Form2->Visible());
}

ZARNOCK_UI_TEST_MAIN(TeachingWindowTest)
#include "TeachingWindowTest.moc"
