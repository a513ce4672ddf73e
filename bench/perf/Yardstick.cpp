// The yardstick for the program's start-up, memory and CPU figures: a bare Qt Widgets program of
// the same shape that does nothing else. The same window (size, colour, frame, caption, centred),
// the same standard controls with the same texts and fonts, a 1001 x 81 image strip of which a
// precise 500 ms timer repaints one 10 x 21 region, and the 1001 x 79 legend picture under it.
// Whatever the program costs beyond this is the cost of its own code and of our platform layer.

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimerEvent>
#include <QWidget>

namespace {

const QColor kBackground(175, 171, 255);
constexpr int kTickInterval = 500; // in ms

QFont Font(int pixelSize, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The strip: an image of its own size; each tick draws one 10 x 21 block, alternately black and
// background, one block further to the right, and repaints only that block.
class Strip final : public QWidget {
public:
    explicit Strip(QWidget* parent) : QWidget(parent), image_(1001, 81, QImage::Format_RGB32)
    {
        image_.fill(kBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        startTimer(kTickInterval, Qt::PreciseTimer);
    }

protected:
    void timerEvent(QTimerEvent* /*event*/) override
    {
        const QRect block(x_, 10, 10, 21);
        QPainter(&image_).fillRect(block, (ticks_ & 1) != 0 ? kBackground : QColor(Qt::black));
        update(block);
        ++ticks_;
        x_ = (x_ + 10) % 1000;
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
    }

private:
    QImage image_;
    int x_ = 0;
    unsigned ticks_ = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Veranschaulichung Tamvorik nach Vorlage von Brisolt"));
    window.setFixedSize(1004, 202);
    window.setFont(Font(11));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, kBackground);
    window.setPalette(colours);
    window.setAutoFillBackground(true);

    auto* strip = new Strip(&window);
    strip->setGeometry(1, 40, 1001, 81);

    auto* load = new QLabel(QStringLiteral("% Last"), &window);
    load->setFont(Font(16));
    load->move(224, 10);
    load->adjustSize();

    auto* legend = new QLabel(&window);
    legend->setGeometry(1, 121, 1001, 80);
    legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    legend->setPixmap(QPixmap(QStringLiteral(":/legend/legend.bmp")));

    auto* link = new QLabel(QStringLiteral("https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"), &window);
    link->setFont(Font(16, true, true));
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(blue);
    link->setCursor(Qt::PointingHandCursor);
    link->move(408, 8);
    link->adjustSize();

    auto* apply = new QPushButton(QStringLiteral("Setze Wert"), &window);
    apply->setGeometry(88, 8, 75, 25);
    auto* stop = new QPushButton(QStringLiteral("Stop"), &window);
    stop->setGeometry(8, 8, 75, 25);

    auto* edit = new QLineEdit(QStringLiteral("10"), &window);
    edit->setGeometry(168, 8, 49, 25);
    edit->setFont(Font(16, true));
    edit->setToolTip(QStringLiteral("nach Eingabe des Wertes mit  Button Setzen"));
    QWidget::setTabOrder(edit, apply);
    QWidget::setTabOrder(apply, stop);

    const QRect desktop = window.screen()->virtualGeometry();
    window.move(desktop.left() + std::max(0, (desktop.width() - window.width()) / 2),
                desktop.top() + std::max(0, (desktop.height() - window.height()) / 2));
    window.show();
    window.activateWindow();
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    return QApplication::exec();
}
