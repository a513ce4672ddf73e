// The yardstick for the program's start-up time and memory: a bare Qt 6 window of the same size
// and colour, centred the same way, with nothing in it.

#include <algorithm>

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(1004, 202);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(175, 171, 255));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    const QRect desktop = window.screen()->virtualGeometry();
    window.move(desktop.left() + std::max(0, (desktop.width() - window.width()) / 2),
                desktop.top() + std::max(0, (desktop.height() - window.height()) / 2));
    window.show();
    return QApplication::exec();
}
