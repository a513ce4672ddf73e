// The timer and its one failure: when the system grants no timer, enabling raises
// "Nicht genügend Timer verfügbar"; at creation the window still opens, without ticks, and the
// stop button asks again after two presses.

#include <QTest>

#include "FormFixture.h"
#include "ManualTicks.h"
#include "ModalBox.h"
#include "UiTestMain.h"
#include "model/Exceptions.h"
#include "platform/Button.h"
#include "platform/Timer.h"

namespace {

int requests = 0;
bool refuse = false;
platform::TTimer::TimerSource previousSource = nullptr;

// Counts the requests; grants them, with ticks by hand, unless told to refuse.
int TestSource(platform::TTimer& owner, int milliseconds)
{
    ++requests;
    return refuse ? 0 : ManualTicks::Grant(owner, milliseconds);
}

} // namespace

class NoTimerTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enablingAsksForATimerOnlyOnAChange();
    void refusedTimerRaisesAndStaysEnabled();
    void ticksStopWhenDisabled();
    void windowOpensWithoutTicksAndAsksAgainAfterTwoPresses();
};

void NoTimerTest::init()
{
    requests = 0;
    refuse = false;
    previousSource = platform::TTimer::SetTimerSource(TestSource);
}

void NoTimerTest::cleanup()
{
    platform::TTimer::SetTimerSource(previousSource);
    Form1 = nullptr;
}

void NoTimerTest::enablingAsksForATimerOnlyOnAChange()
{
    platform::TForm owner;
    platform::TTimer timer(&owner);
    timer.SetEnabled(false);
    timer.SetInterval(500);
    timer.SetOnTimer([](platform::TObject*) {});
    QCOMPARE(requests, 0);
    timer.SetEnabled(true);
    QCOMPARE(requests, 1);
    timer.SetEnabled(true);
    QCOMPARE(requests, 1);
    timer.SetEnabled(false);
    QVERIFY(!timer.HasSystemTimer());
    timer.SetEnabled(true);
    QCOMPARE(requests, 2);
    timer.SetInterval(250); // a new interval needs a new timer
    QCOMPARE(requests, 3);
    timer.SetInterval(250);
    QCOMPARE(requests, 3);
    QVERIFY(timer.HasSystemTimer());
}

void NoTimerTest::refusedTimerRaisesAndStaysEnabled()
{
    refuse = true;
    platform::TForm owner;
    platform::TTimer timer(&owner);
    timer.SetEnabled(false);
    timer.SetOnTimer([](platform::TObject*) {});
    try {
        timer.SetEnabled(true);
        QFAIL("no error raised");
    } catch (const EOutOfResources& error) {
        QCOMPARE(QString::fromStdString(error.Message()), QString("Nicht genügend Timer verfügbar"));
    }
    QVERIFY(timer.Enabled());
    QVERIFY(!timer.HasSystemTimer());
}

void NoTimerTest::ticksStopWhenDisabled()
{
    platform::TForm owner;
    platform::TTimer timer(&owner);
    int ticks = 0;
    timer.SetEnabled(false);
    timer.SetInterval(20);
    timer.SetOnTimer([&ticks](platform::TObject*) { ++ticks; });
    timer.SetEnabled(true);
    ManualTicks::Tick(timer);
    ManualTicks::Tick(timer);
    QCOMPARE(ticks, 2);
    timer.SetEnabled(false);
    ManualTicks::Tick(timer); // the stopped timer's last event, late
    QCOMPARE(ticks, 2);
}

void NoTimerTest::windowOpensWithoutTicksAndAsksAgainAfterTwoPresses()
{
    refuse = true;
    ModalBoxWatcher watcher;
    std::unique_ptr<TForm1> form = MakeForm1();

    // The error ended FormCreate after its last step: the trace and the model are ready.
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.Seen().caption, QString("Tamvorik"));
    QCOMPARE(watcher.Seen().text, QString("Nicht genügend Timer verfügbar."));
    QCOMPARE(Chart.TraceX, 1011);
    QCOMPARE(Model.CurrentLoad, 10);
    QCOMPARE(Widget(form->btnStop)->text(), QString("Stop"));
    QVERIFY(form->Timer1->Enabled());
    QVERIFY(!form->Timer1->HasSystemTimer());

    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form.get())));
    ManualTicks::Tick(*form->Timer1);
    QCOMPARE(Chart.TraceX, 1011); // no timer, no tick

    QTest::mouseClick(Widget(form->btnStop), Qt::LeftButton);
    QCOMPARE(Widget(form->btnStop)->text(), QString("Start"));
    QCOMPARE(watcher.Count(), 1);
    QTest::mouseClick(Widget(form->btnStop), Qt::LeftButton); // asks again, and is refused again
    QCOMPARE(Widget(form->btnStop)->text(), QString("Stop"));
    QCOMPARE(watcher.Count(), 2);
    QCOMPARE(watcher.Seen().text, QString("Nicht genügend Timer verfügbar."));

    refuse = false;
    QTest::mouseClick(Widget(form->btnStop), Qt::LeftButton);
    QTest::mouseClick(Widget(form->btnStop), Qt::LeftButton);
    QCOMPARE(Widget(form->btnStop)->text(), QString("Stop"));
    QCOMPARE(watcher.Count(), 2);
    QVERIFY(form->Timer1->HasSystemTimer());
    ManualTicks::Tick(*form->Timer1);
    QCOMPARE(Chart.TraceX, 0);
}

ZARNOCK_UI_TEST_MAIN(NoTimerTest)
#include "NoTimerTest.moc"
