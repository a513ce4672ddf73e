// The application's error display: an error that escapes a handler ends that handler and is
// shown in a modal box captioned with the application title; the program then goes on, and the
// timer keeps ticking while the box is open.

#include <stdexcept>

#include <QScreen>
#include <QTest>

#include "FormFixture.h"
#include "ModalBox.h"
#include "UiTestMain.h"
#include "core/Exceptions.h"
#include "platform/Button.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"

namespace {

// A form whose button's handler raises the error that the test asks for.
class ThrowingForm final : public platform::TForm {
public:
    enum class Kind { ConvertError, OutOfResources, StdError, Unknown };

    ThrowingForm()
    {
        button = new platform::TButton(this);
        button->OnClick = platform::Bind(this, &ThrowingForm::ButtonClick);
    }

    void ButtonClick(platform::TObject* /*Sender*/)
    {
        ++clicks;
        switch (kind) {
        case Kind::ConvertError:
            throw platform::EConvertError(message);
        case Kind::OutOfResources:
            throw platform::EOutOfResources(message);
        case Kind::StdError:
            throw std::runtime_error(message);
        case Kind::Unknown:
            throw 42;
        }
        finished = true;
    }

    platform::TButton* button = nullptr;
    Kind kind = Kind::ConvertError;
    std::string message;
    int clicks = 0;
    bool finished = false;
};

} // namespace

Q_DECLARE_METATYPE(ThrowingForm::Kind)

class ErrorDisplayTest final : public QObject {
    Q_OBJECT

private slots:
    void errorEndsTheHandlerAndIsShown_data();
    void errorEndsTheHandlerAndIsShown();
    void ticksGoOnWhileTheBoxIsOpen();
    void hugeEntryGivesAReadableBox();
    void longEntryIsNotCut();
};

void ErrorDisplayTest::errorEndsTheHandlerAndIsShown_data()
{
    QTest::addColumn<ThrowingForm::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error") << ThrowingForm::Kind::ConvertError << "'' ist kein gültiger Integerwert"
                                      << "'' ist kein gültiger Integerwert.";
    QTest::newRow("no timer") << ThrowingForm::Kind::OutOfResources << "Nicht genügend Timer verfügbar"
                              << "Nicht genügend Timer verfügbar.";
    QTest::newRow("standard error ending in a full stop") << ThrowingForm::Kind::StdError << "Speicher voll."
                                                          << "Speicher voll.";
    QTest::newRow("empty message") << ThrowingForm::Kind::StdError << "" << "";
    QTest::newRow("not an exception class") << ThrowingForm::Kind::Unknown << "" << "Unbekannter Fehler.";
}

void ErrorDisplayTest::errorEndsTheHandlerAndIsShown()
{
    QFETCH(ThrowingForm::Kind, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ThrowingForm form;
    form.kind = kind;
    form.message = message.toStdString();

    ModalBoxWatcher watcher;
    Widget(form.button)->click();
    QCOMPARE(watcher.Count(), 1);
    const SeenBox& box = watcher.Seen();
    QCOMPARE(box.caption, QString("Tamvorik"));
    QCOMPARE(box.text, shown);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(!form.finished);

    // The program goes on: the same handler runs again on the next click.
    Widget(form.button)->click();
    QCOMPARE(form.clicks, 2);
    QCOMPARE(watcher.Count(), 2);
}

void ErrorDisplayTest::ticksGoOnWhileTheBoxIsOpen()
{
    std::unique_ptr<TForm1> form = MakeForm1();
    // Counts the ticks that reach the form's handler, which runs as before.
    int ticks = 0;
    const platform::TNotifyEvent handler = form->Timer1->OnTimer();
    form->Timer1->SetOnTimer([&ticks, handler](platform::TObject* sender) {
        ++ticks;
        handler(sender);
    });
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form.get())));
    // The deadlines only guard: on a busy machine the system's timer comes late.
    constexpr int kDeadline = 60000; // ms
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, kDeadline);

    int ticksWhenShown = -1;
    ModalBoxWatcher watcher([&] {
        ticksWhenShown = ticks;
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= ticksWhenShown + 2, kDeadline);
    });
    Widget(form->Edit1)->clear();
    QTest::mouseClick(Widget(form->Button1), Qt::LeftButton);
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.Seen().text, QString("'' ist kein gültiger Integerwert."));
    QVERIFY(ticksWhenShown >= 1);
    QVERIFY2(ticks >= ticksWhenShown + 2, qPrintable(QStringLiteral("%1 ticks while the box was open")
                                                           .arg(ticks - ticksWhenShown)));
    Form1 = nullptr;
}

void ErrorDisplayTest::hugeEntryGivesAReadableBox()
{
    std::unique_ptr<TForm1> form = MakeForm1();
    form->Show();
    QString digits;
    for (int i = 0; i < 500000; ++i)
        digits += QStringLiteral("0123456789");
    Widget(form->Edit1)->setText(digits);

    QSize boxSize;
    QRect screen;
    ModalBoxWatcher watcher([&] {
        auto* box = QApplication::activeModalWidget();
        boxSize = box->frameGeometry().size();
        screen = box->screen()->availableGeometry();
    });
    Widget(form->Button1)->click();
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.Seen().text, "'01234567890123456789012345678…2345678901234567890123456789' "
                                  "ist kein gültiger Integerwert.");
    QVERIFY2(boxSize.width() <= screen.width() && boxSize.height() <= screen.height(),
             qPrintable(QStringLiteral("box %1 x %2").arg(boxSize.width()).arg(boxSize.height())));
    QCOMPARE(Widget(form->Edit1)->text().size(), digits.size()); // the entry itself is kept whole
    Form1 = nullptr;
}

void ErrorDisplayTest::longEntryIsNotCut()
{
    std::unique_ptr<TForm1> form = MakeForm1();
    Widget(form->Edit1)->setText(QString(100000, QLatin1Char('0')) + QStringLiteral("42"));
    ModalBoxWatcher watcher;
    Widget(form->Button1)->click();
    QCOMPARE(watcher.Count(), 0);
    QCOMPARE(Model.PendingLoad, 42);
    Form1 = nullptr;
}

ZARNOCK_UI_TEST_MAIN(ErrorDisplayTest)
#include "ErrorDisplayTest.moc"
