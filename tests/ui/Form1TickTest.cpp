// Creation and the tick: the state that FormCreate leaves, what each tick of Timer1 does to the
// model, the trace and the screen, and the end of the program when the window is closed.

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include "ExpectedStrip.h"
#include "FormFixture.h"
#include "UiTestMain.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"

namespace {

// Records the rectangles that a widget is asked to paint.
class PaintSpy final : public QObject {
public:
    explicit PaintSpy(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;
    int paints = 0;

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

void Tick(TForm1& form)
{
    // Through the binding, as the timer does.
    form.Timer1->OnTimer()(form.Timer1);
}

QImage SurfaceImage(platform::TImage& image)
{
    const draw::Surface& surface = image.Image().Canvas();
    return QImage(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                  surface.BytesPerLine(), QImage::Format_RGB32)
        .copy();
}

QImage ToImage(const expected::Strip& strip)
{
    QImage image(expected::kWidth, expected::kHeight, QImage::Format_RGB32);
    for (int y = 0; y < expected::kHeight; ++y) {
        for (int x = 0; x < expected::kWidth; ++x) {
            const draw::TColor c = strip.At(x, y);
            image.setPixel(x, y, qRgb(static_cast<int>(c & 0xFFU), static_cast<int>((c >> 8U) & 0xFFU),
                                      static_cast<int>((c >> 16U) & 0xFFU)));
        }
    }
    return image;
}

} // namespace

class Form1TickTest final : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void stateAfterCreation();
    void theScreenShowsTheSurface();
    void aTickRepaintsOnlyWhatItChanged();
    void theTimerTicks();
    void closingTheWindowEndsTheProgram();

private:
    std::unique_ptr<TForm1> form_;
};

void Form1TickTest::cleanup()
{
    form_.reset();
    Form1 = nullptr;
}

void Form1TickTest::stateAfterCreation()
{
    form_ = MakeForm1();
    QCOMPARE(Model.CurrentLoad, 10);
    QCOMPARE(Model.PendingLoad, 10);
    QCOMPARE(Model.WaveAccumulator, 0);
    QCOMPARE(Model.TriacOff, false);
    QCOMPARE(Chart.TraceX, 1011);
    QCOMPARE(Chart.TraceY, 10);
    QVERIFY(form_->Pb->Image().HasSurface());
    QImage plain(1001, 81, QImage::Format_RGB32);
    plain.fill(BackgroundRgb());
    QCOMPARE(SurfaceImage(*form_->Pb), plain);
    QVERIFY(form_->Timer1->Enabled());
    QVERIFY(form_->Timer1->HasSystemTimer());
    QVERIFY(!Widget(form_.get())->isVisible());
}

void Form1TickTest::theScreenShowsTheSurface()
{
    form_ = MakeForm1();
    form_->Timer1->SetEnabled(false);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form_.get())));
    for (int k = 0; k < 12; ++k) {
        Tick(*form_);
        QCoreApplication::processEvents();
    }
    // Each tick goes through the model to the trace: tick 12 of load 10 is an off-wave.
    QCOMPARE(Model.TriacOff, true);
    QCOMPARE(Chart.TraceX, 110);
    QCOMPARE(Chart.TraceY, 30);
    const QImage expected = ToImage(expected::After(12, expected::Load10));
    QCOMPARE(SurfaceImage(*form_->Pb), expected);
    QCOMPARE(Widget(form_.get())->grab(QRect(1, 40, 1001, 81)).toImage().convertToFormat(QImage::Format_RGB32), expected);
}

void Form1TickTest::aTickRepaintsOnlyWhatItChanged()
{
    form_ = MakeForm1();
    form_->Timer1->SetEnabled(false);
    form_->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form_.get())));
    PaintSpy spy(Widget(form_->Pb));
    Tick(*form_); // wipe and scale: the whole strip
    Tick(*form_); // the dot at (0, 10)
    QTRY_VERIFY(spy.painted.contains(QRect(0, 0, 1001, 81)));

    spy.painted = QRegion();
    spy.paints = 0;
    Tick(*form_); // tick 3: row 30, columns 0 to 9
    QCOMPARE(spy.paints, 0); // nothing is painted while the handler runs
    QTRY_VERIFY(spy.paints > 0);
    QCOMPARE(spy.painted, QRegion(0, 30, 10, 1));

    for (int k = 4; k < 10; ++k)
        Tick(*form_);
    QTRY_VERIFY(spy.painted.contains(QRect(10, 30, 60, 1)));
    spy.painted = QRegion();
    Tick(*form_); // tick 10, on: column 70 rows 11 to 30, row 10 columns 70 to 79
    QTRY_VERIFY(!spy.painted.isEmpty());
    QCOMPARE(spy.painted, QRegion(70, 10, 10, 21));
}

void Form1TickTest::theTimerTicks()
{
    form_ = MakeForm1();
    form_->Show();
    // The system's timer drives the ticks; its interval is the timer seam's to check (the
    // commands test). The deadlines only guard: on a busy machine ticks come late. Each wait is
    // for a state that lasts, never for one tick's passing value: from the third tick on, TraceX
    // stays between 20 and 1010 for a whole sweep (100 ticks).
    constexpr int kDeadline = 60000; // ms
    QTRY_VERIFY_WITH_TIMEOUT(Chart.TraceX != 1011, kDeadline); // the first tick wiped and drew the scale
    QTRY_VERIFY_WITH_TIMEOUT(Chart.TraceX >= 20 && Chart.TraceX <= 1010, kDeadline);
}

void Form1TickTest::closingTheWindowEndsTheProgram()
{
    // The program's own way: the application object creates and runs the main form.
    Model = {};
    Chart = {};
    platform::TApplication& application = *platform::Application;
    TForm1* form = nullptr;
    application.CreateForm(form);
    QCOMPARE(application.MainForm(), form);
    // Closed while the timer runs: once the first tick has come, or, as a guard on a machine too
    // busy to tick, after a minute (and the check below fails).
    QTimer watch;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&watch, &QTimer::timeout, Widget(form), [form, &waited] {
        if (Chart.TraceX != 1011 || waited.elapsed() > 60000)
            Widget(form)->close();
    });
    watch.start(20);
    QCOMPARE(application.Run(), 0);
    QVERIFY(!Widget(form)->isVisible());
    QVERIFY(Chart.TraceX >= 0 && Chart.TraceX < 1011); // it had ticked
}

ZARNOCK_UI_TEST_MAIN(Form1TickTest)
#include "Form1TickTest.moc"
