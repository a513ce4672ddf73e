// Time of one tick inside the program: from the entry of the tick handler (through the timer's
// binding, as the timer calls it) to the end of the repaint that shows it, for ordinary ticks and
// for the tick that wipes the strip, and the area that each tick repaints. The window is the
// program's own, built and shown as the program does; its timer is switched off so that the
// ticks come only from here. After the handler returns, the events it posted are sent as the
// message loop would send them: the surface's change, then the window's update request, which
// paints the changed rectangle into the back buffer and hands it to the window system.
//
// Prints a table, and last one line "RESULT {json}" for bench/perf/measure.py.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWindow>

#include "platform/Application.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "platform/qt/Widgets.h"
#include "ui/Unit1.h"

using platform::qt::Widget;

namespace {

// The paint events of every widget, by widget name, while it is installed.
class PaintRecorder final : public QObject {
public:
    struct Paint {
        QString widget;
        QRegion region;
    };
    std::vector<Paint> paints;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            paints.push_back({watched->objectName(), static_cast<QPaintEvent*>(event)->region()});
        return false;
    }
};

struct Stats {
    double median = 0;
    double p99 = 0;
    double max = 0;
    std::size_t count = 0;
};

Stats Summarise(std::vector<double> values)
{
    Stats stats;
    if (values.empty())
        return stats;
    std::sort(values.begin(), values.end());
    stats.count = values.size();
    stats.median = values[values.size() / 2];
    stats.p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    stats.max = values.back();
    return stats;
}

long long Area(const QRegion& region)
{
    long long area = 0;
    for (const QRect& rect : region)
        area += static_cast<long long>(rect.width()) * rect.height();
    return area;
}

void Tick(TForm1& form)
{
    form.Timer1->OnTimer()(form.Timer1);
}

// What the message loop does after a handler returns: it sends the posted events, first the
// surface's change (which asks for the repaint of the changed rectangle), then the update
// request that this produces, which paints and hands the picture to the window system.
void SendPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

bool WaitForExposure(QWidget& window)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (window.windowHandle() != nullptr && window.windowHandle()->isExposed())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    int sweeps = 50;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--sweeps")
            sweeps = std::max(2, std::stoi(argv[i + 1]));

    platform::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("Tamvorik");
    application.CreateForm(Form1);
    TForm1& form = *Form1;
    form.Timer1->SetEnabled(false);
    form.Show();
    if (!WaitForExposure(*Widget(&form))) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    const int width = Widget(form.Pb)->width();

    // Warm-up: one sweep, so that every code path has run once.
    for (int k = 0; k < kSweepTicks + 1; ++k) {
        Tick(form);
        SendPostedEvents();
    }

    std::vector<double> ordinary;
    std::vector<double> wiping;
    std::vector<double> handlerOnly;
    QElapsedTimer clock;
    for (int k = 0; k < sweeps * kSweepTicks; ++k) {
        const bool wipes = Chart.TraceX >= width;
        clock.start();
        Tick(form);
        const qint64 handled = clock.nsecsElapsed();
        SendPostedEvents();
        const qint64 shown = clock.nsecsElapsed();
        (wipes ? wiping : ordinary).push_back(static_cast<double>(shown) / 1000.0);
        if (!wipes)
            handlerOnly.push_back(static_cast<double>(handled) / 1000.0);
    }

    // Which widgets each tick repaints, and how much of them.
    PaintRecorder recorder;
    qApp->installEventFilter(&recorder);
    long long ordinaryAreaMax = 0;
    long long ordinaryAreaSum = 0;
    int ordinaryTicks = 0;
    long long wipingArea = 0;
    QRect ordinaryBoundsMax;
    QString others;
    for (int k = 0; k < kSweepTicks; ++k) {
        const bool wipes = Chart.TraceX >= width;
        recorder.paints.clear();
        Tick(form);
        SendPostedEvents();
        long long area = 0;
        for (const PaintRecorder::Paint& paint : recorder.paints) {
            if (paint.widget != QLatin1String("Pb")) {
                others += paint.widget + QLatin1Char(' ');
                continue;
            }
            area += Area(paint.region);
            if (!wipes && paint.region.boundingRect().width() * paint.region.boundingRect().height() >
                              ordinaryBoundsMax.width() * ordinaryBoundsMax.height())
                ordinaryBoundsMax = paint.region.boundingRect();
        }
        if (wipes) {
            wipingArea = area;
        } else {
            ordinaryAreaMax = std::max(ordinaryAreaMax, area);
            ordinaryAreaSum += area;
            ++ordinaryTicks;
        }
    }
    qApp->removeEventFilter(&recorder);

    const Stats o = Summarise(ordinary);
    const Stats w = Summarise(wiping);
    const Stats h = Summarise(handlerOnly);
    const double areaMean = ordinaryTicks > 0 ? static_cast<double>(ordinaryAreaSum) / ordinaryTicks : 0;
    const QByteArray platformName = QGuiApplication::platformName().toUtf8();
    std::printf("platform %s, %d sweeps of %d ticks\n", platformName.constData(), sweeps, kSweepTicks);
    std::printf("ordinary tick, handler entry to end of repaint: median %.1f us, p99 %.1f us, max %.1f us (%zu ticks)\n",
                o.median, o.p99, o.max, o.count);
    std::printf("  of which the handler alone: median %.1f us\n", h.median);
    std::printf("wiping tick, handler entry to end of repaint:   median %.1f us, p99 %.1f us, max %.1f us (%zu ticks)\n",
                w.median, w.p99, w.max, w.count);
    std::printf("area repainted: ordinary tick at most %lld px (largest %dx%d at %d,%d), mean %.1f px; wiping tick %lld px\n",
                ordinaryAreaMax, ordinaryBoundsMax.width(), ordinaryBoundsMax.height(), ordinaryBoundsMax.x(),
                ordinaryBoundsMax.y(), areaMean, wipingArea);
    const QByteArray othersText = others.trimmed().toUtf8();
    std::printf("other widgets repainted by ticks: %s\n", othersText.isEmpty() ? "none" : othersText.constData());
    std::printf("RESULT {\"ordinary_median_us\": %.2f, \"ordinary_p99_us\": %.2f, \"ordinary_max_us\": %.2f, "
                "\"handler_median_us\": %.2f, \"wiping_median_us\": %.2f, \"wiping_max_us\": %.2f, "
                "\"ordinary_area_max_px\": %lld, \"ordinary_area_mean_px\": %.1f, \"ordinary_bounds\": \"%dx%d\", "
                "\"wiping_area_px\": %lld, \"other_widgets_repainted\": \"%s\", \"platform\": \"%s\"}\n",
                o.median, o.p99, o.max, h.median, w.median, w.max, ordinaryAreaMax, areaMean,
                ordinaryBoundsMax.width(), ordinaryBoundsMax.height(), wipingArea, othersText.constData(),
                platformName.constData());
    std::fflush(stdout);

    Widget(&form)->close();
    return 0;
}
