// The desktop window and the web page run one session of the core: one table of events (ticks,
// loads applied, a bad one among them, stops, starts and steps back) is driven through the window,
// with its timer ticked by hand and its teaching window's "Schritt zurück", and through the web
// binding's functions, the same calls the page's script makes. After every event the two strips
// are equal to the pixel, and so are the teaching view's state and the strip's description.

#include <cstdint>
#include <vector>

#include <QLineEdit>
#include <QTest>

#include "FormFixture.h"
#include "ManualTicks.h"
#include "ModalBox.h"
#include "UiTestMain.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"
#include "ui/Unit2.h"
#include "web/TeachingState.h"

// The web binding (web/Binding.cpp), as the page's script calls it.
extern "C" {
const char* zarnock_open_situation(const char* startText, const char* query);
void zarnock_tick();
int zarnock_apply_load(const char* text);
const char* zarnock_error();
const char* zarnock_strip_description();
int zarnock_playback();
void zarnock_set_playback(int running, int slow);
const std::uint32_t* zarnock_strip_pixels();
int zarnock_strip_width();
int zarnock_strip_height();
int zarnock_step_back();
const char* zarnock_teaching(int window);
}

namespace {

enum class Kind { Ticks, Apply, StopOrStart, StepsBack };

struct Event {
    Kind kind;
    int count = 1;          // ticks or steps back
    const char* text = "";  // the entry's text for Apply
};

Event Ticks(int count) { return {Kind::Ticks, count, ""}; }
Event Apply(const char* text) { return {Kind::Apply, 1, text}; }
Event StopOrStart() { return {Kind::StopOrStart, 1, ""}; }
Event Back(int count) { return {Kind::StepsBack, count, ""}; }

// A lesson's run: the first wipe, a load that waits, a bad entry, ticks while stopped (none
// comes), a load applied while stopped, steps back while stopped and across a wipe, a load
// taken at once below 10, a load above 100, and the strip's second and third sweeps.
const std::vector<Event>& Lesson()
{
    static const std::vector<Event> events{
        Ticks(3), Ticks(20), Apply("50"), Ticks(15), Apply("abc"), Ticks(2), StopOrStart(), Ticks(5),
        Apply("5"), Back(12), StopOrStart(), Ticks(90), Apply("0"), Ticks(10), Apply("30"), Ticks(5),
        StopOrStart(), Back(30), Apply("99999999999"), StopOrStart(), Ticks(10), Apply("300"), Ticks(120),
        StopOrStart(), Back(101), StopOrStart(), Ticks(3),
    };
    return events;
}

} // namespace

class DesktopWebEqualTest final : public QObject {
    Q_OBJECT

private slots:
    void oneEventTableGivesEqualStripsAndTeaching();

private:
    void Compare(const char* what, int event);
    void TickWindow(int count);

    std::unique_ptr<TForm1> form_;
};

// Whether the page's session runs, as its playback says.
bool WebRunning()
{
    return (zarnock_playback() & 1) != 0;
}

void DesktopWebEqualTest::TickWindow(int count)
{
    for (int i = 0; i < count; ++i) {
        ManualTicks::Tick(*form_->Timer1);
        if (WebRunning())
            zarnock_tick(); // the page's timer ticks only while its session runs
    }
}

void DesktopWebEqualTest::Compare(const char* what, int event)
{
    const QByteArray where = QByteArray("after event ") + QByteArray::number(event) + " (" + what + ")";
    const draw::Surface& desktop = form_->Pb->Image().Canvas();
    QCOMPARE(zarnock_strip_width(), desktop.Width());
    QCOMPARE(zarnock_strip_height(), desktop.Height());
    const std::uint32_t* web = zarnock_strip_pixels();
    const auto count = static_cast<std::size_t>(desktop.Width()) * static_cast<std::size_t>(desktop.Height());
    QVERIFY2(std::vector<std::uint32_t>(web, web + count) ==
                 std::vector<std::uint32_t>(desktop.Bits(), desktop.Bits() + count),
             where.constData());
    QCOMPARE(QString::fromUtf8(zarnock_teaching(10)), QString::fromUtf8(TeachingState(Session1, 10)));
    QCOMPARE(QString::fromUtf8(zarnock_teaching(100)), QString::fromUtf8(TeachingState(Session1, 100)));
    QCOMPARE(QString::fromUtf8(zarnock_strip_description()),
             QString::fromUtf8(form_->Pb->Describe()));
}

void DesktopWebEqualTest::oneEventTableGivesEqualStripsAndTeaching()
{
    ManualTicks ticks;
    form_ = MakeForm1();
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form_.get())));
    form_->FormHelp(form_->Pb); // the teaching window, as F1 opens it
    QVERIFY(Form2 != nullptr && Form2->Visible());
    zarnock_open_situation(form_->Edit1->Text().c_str(), "");
    QVERIFY(WebRunning());
    Compare("start", 0);

    int index = 0;
    for (const Event& event : Lesson()) {
        ++index;
        switch (event.kind) {
        case Kind::Ticks:
            TickWindow(event.count);
            Compare("ticks", index);
            break;
        case Kind::Apply: {
            Widget(form_->Edit1)->setText(QString::fromUtf8(event.text));
            ModalBoxWatcher watcher;
            QTest::mouseClick(Widget(form_->Button1), Qt::LeftButton);
            const bool applied = zarnock_apply_load(event.text) == 1;
            QCOMPARE(watcher.Count(), applied ? 0 : 1);
            if (!applied)
                QCOMPARE(watcher.Seen().text, QString::fromUtf8(zarnock_error()));
            Compare(event.text, index);
            break;
        }
        case Kind::StopOrStart:
            QTest::mouseClick(Widget(form_->btnStop), Qt::LeftButton);
            zarnock_set_playback(WebRunning() ? 0 : 1, 0); // as the page's Stop and Start do
            QCOMPARE(form_->Timer1->Enabled(), WebRunning());
            QCOMPARE(Session1.Running(), WebRunning());
            Compare(WebRunning() ? "Start" : "Stop", index);
            break;
        case Kind::StepsBack:
            // "Schritt zurück" in the teaching window.
            for (int i = 0; i < event.count; ++i) {
                const long waves = Session1.Waves();
                QTest::mouseClick(Widget(Form2->btnBack), Qt::LeftButton);
                QCOMPARE(zarnock_step_back() == 1, Session1.Waves() == waves - 1);
            }
            Compare("steps back", index);
            break;
        }
        if (QTest::currentTestFailed())
            return;
    }

    // The window shows what its surface holds.
    QCoreApplication::processEvents();
    const draw::Surface& surface = form_->Pb->Image().Canvas();
    const QImage strip(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                       surface.BytesPerLine(), QImage::Format_RGB32);
    QCOMPARE(Widget(form_.get())->grab(QRect(1, 40, 1001, 81)).toImage().convertToFormat(QImage::Format_RGB32),
             strip.copy());
}

ZARNOCK_UI_TEST_MAIN(DesktopWebEqualTest)
#include "DesktopWebEqualTest.moc"
