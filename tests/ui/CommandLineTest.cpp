// The program reads no command line: Qt's own options (window title, geometry, ...) that a user
// or a launcher puts on it change nothing. The application object is made as the program makes
// it, from a command line full of such options.

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "platform/Application.h"
#include "platform/qt/Widgets.h"
#include "ui/Unit1.h"

class CommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    void qtOptionsDoNothing();
};

void CommandLineTest::qtOptionsDoNothing()
{
    platform::Application->CreateForm(Form1);
    QString title;
    QSize client;
    // Looks at the window from inside the message loop that Run starts, then ends the loop.
    QTimer::singleShot(0, qApp, [&] {
        title = platform::qt::Widget(Form1)->windowTitle();
        client = platform::qt::Widget(Form1)->size();
        QCoreApplication::quit();
    });
    QCOMPARE(platform::Application->Run(), 0);
    QCOMPARE(title, QString("Veranschaulichung Tamvorik nach Vorlage von Brisolt"));
    QCOMPARE(client, QSize(1004, 202));
    QVERIFY2(!QApplication::isRightToLeft(), "-reverse took effect");
}

int main(int argc, char* argv[])
{
    char title[] = "-qwindowtitle";
    char titleValue[] = "Fremd";
    char geometry[] = "-qwindowgeometry";
    char geometryValue[] = "300x100+0+0";
    char reverse[] = "-reverse";
    char* programArgv[] = {argv[0], title, titleValue, geometry, geometryValue, reverse, nullptr};
    int programArgc = 6;
    platform::TApplication application(programArgc, programArgv);
    application.Initialize();
    application.SetTitle("Tamvorik");
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CommandLineTest.moc"
