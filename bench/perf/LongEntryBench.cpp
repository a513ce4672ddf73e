// What a very long entry costs: the program's own window, a text of the given number of digits
// put on the clipboard and pasted into the entry by its key (Shift+Insert, as a user pastes; the
// entry drops Ctrl+V as a typed character), then "Setze Wert", which fails with the conversion error for any text
// that long. Measures the paste, the time from the click until the error box is on the screen,
// the box's size beside the screen's, the longest pause of the message loop meanwhile (the
// animation stands still for that long), the peak resident memory of the process, and the memory
// it holds after the box and once the entry holds a short text again.
//
//   bench_long_entry <digits> [<digits> ...]
//
// Each size is best measured in a process of its own, since peak memory only grows. Runs on
// whatever Qt platform the environment names (an X server, or QT_QPA_PLATFORM=offscreen).

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/MaskEdit.h"
#include "platform/qt/Widgets.h"
#include "ui/Unit1.h"

using platform::qt::Widget;

namespace {

double ResidentMegabytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The longest time between two turns of the message loop, measured by a 1 ms timer.
class LoopWatch final {
public:
    LoopWatch()
    {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            longest_ = std::max(longest_, clock_.restart());
        });
    }
    void Start()
    {
        longest_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 Stop()
    {
        timer_.stop();
        return std::max(longest_, clock_.elapsed());
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};

QString Digits(long count)
{
    QString text(count, QLatin1Char('0'));
    for (long i = 0; i < count; ++i)
        text[i] = QLatin1Char(static_cast<char>('0' + i % 10));
    return text;
}

void Measure(long count)
{
    const QString text = Digits(count);
    LoopWatch watch;

    watch.Start();
    QElapsedTimer clock;
    clock.start();
    QApplication::clipboard()->setText(text);
    Widget(Form1->Edit1)->setFocus();
    Widget(Form1->Edit1)->selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::ShiftModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::sendEvent(Widget(Form1->Edit1), &press);
    QApplication::sendEvent(Widget(Form1->Edit1), &release);
    Widget(Form1->Edit1)->repaint();
    const qint64 pasteMs = clock.elapsed();
    QApplication::processEvents();
    const qint64 pastePause = watch.Stop();
    if (Widget(Form1->Edit1)->text().size() != text.size())
        std::fprintf(stderr, "the entry holds %lld characters, not %ld\n",
                     static_cast<long long>(Widget(Form1->Edit1)->text().size()), count);

    qint64 boxMs = -1;
    QSize boxSize;
    QString boxText;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        boxMs = clock.elapsed();
        boxSize = box->frameGeometry().size();
        boxText = box->text();
        poll.stop();
        box->button(QMessageBox::Ok)->click();
    });
    watch.Start();
    poll.start();
    clock.restart();
    Widget(Form1->Button1)->click();
    const qint64 applyMs = clock.elapsed();
    const qint64 applyPause = watch.Stop();

    QApplication::processEvents();
    const double afterBox = ResidentMegabytes();
    Widget(Form1->Edit1)->setText(QStringLiteral("10"));
    QApplication::processEvents();
    const double afterShort = ResidentMegabytes();

    const QSize screen = Widget(Form1)->screen()->availableGeometry().size();
    std::printf("%9ld digits: paste %6lld ms (loop paused %6lld ms); box shown after %6lld ms, "
                "closed after %6lld ms (loop paused %6lld ms); box %d x %d on a %d x %d screen, "
                "%lld characters shown; peak %.0f MB, %.0f MB after the box, %.0f MB with \"10\" again\n",
                count, static_cast<long long>(pasteMs), static_cast<long long>(pastePause),
                static_cast<long long>(boxMs), static_cast<long long>(applyMs),
                static_cast<long long>(applyPause), boxSize.width(), boxSize.height(), screen.width(),
                screen.height(), static_cast<long long>(boxText.size()), PeakMegabytes(), afterBox, afterShort);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <digits> [<digits> ...]\n", argv[0]);
        return 2;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("Tamvorik");
    application.CreateForm(Form1);
    application.MainForm()->Show();
    QApplication::processEvents();
    std::printf("start: peak %.0f MB\n", PeakMegabytes());
    for (int i = 1; i < argc; ++i)
        Measure(std::strtol(argv[i], nullptr, 10));
    return 0;
}
