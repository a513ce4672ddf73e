// The application's error display: an error that escapes a handler ends that handler and is
// shown in a modal box captioned with the application title; the program then goes on, and the
// timer keeps ticking while the box is open.

#include <stdexcept>

#include <sys/inotify.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "FormFixture.h"
#include "ModalBox.h"
#include "UiTestMain.h"
#include "model/Exceptions.h"
#include "platform/Button.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"

namespace {

// A form whose button's handler raises the error that the test asks for.
class ThrowingForm final : public platform::TForm {
public:
    // Selects the throw in ButtonClick. The first three carry the message; Unknown throws a plain
    // int, which has no text of its own.
    enum class Kind { ConvertError, OutOfResources, StdError, Unknown };

    ThrowingForm()
    {
        button = new platform::TButton(this);
        button->OnClick = platform::Bind(this, &ThrowingForm::ButtonClick);
    }

    void ButtonClick(platform::TObject* /*Sender*/)
    {
        // Counted before the throw, so a click that ends in an error still shows that the handler
        // was entered.
        ++clicks;
        switch (kind) {
        case Kind::ConvertError:
            throw EConvertError(message);
        case Kind::OutOfResources:
            throw EOutOfResources(message);
        case Kind::StdError:
            throw std::runtime_error(message);
        case Kind::Unknown:
            throw 42;
        }
        // Each Kind throws above, so this stays false as long as the error really leaves the
        // handler.
        finished = true;
    }

    platform::TButton* button = nullptr;
    Kind kind = Kind::ConvertError;
    std::string message;
    int clicks = 0;
    bool finished = false;
};

} // namespace

// Lets the enum travel through addColumn and QFETCH. It has to stand at global scope and before
// the first use of the type in either.
Q_DECLARE_METATYPE(ThrowingForm::Kind)

class ErrorDisplayTest final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by the "_data" suffix and runs the test once for each
    // row, so the two names must change together.
    void errorEndsTheHandlerAndIsShown_data();
    void errorEndsTheHandlerAndIsShown();
    void ticksGoOnWhileTheBoxIsOpen();
    void hugeEntryGivesAReadableBox();
    void longEntryIsNotCut();
    void markupInTheEntryIsShownAsText_data();
    void markupInTheEntryIsShownAsText();
};

namespace {

// Records every web address or file that the box asks the system to open.
class OpenedUrls final : public QObject {
    Q_OBJECT

public:
    OpenedUrls()
    {
        // The slot is found by its name at run time, so renaming Open without this string still
        // compiles but records nothing.
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~OpenedUrls() override
    {
        // The handlers are registered for the whole process and point to this object, so they are
        // removed before it goes.
        for (const char* scheme : {"https", "http", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url) { urls.append(url); }
};

// Tells whether a file was opened since the watch began (Linux's inotify).
class OpenWatch final {
public:
    // The watch starts here, so the file must already exist, and openings before this point do not
    // count. Without IN_NONBLOCK the read in Opened would hang when nothing was opened.
    explicit OpenWatch(const QString& path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            watching_ = inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would share the descriptor and close it a second time.
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    [[nodiscard]] bool Watching() const { return watching_; }
    // Reading takes the events out of the queue, so ask once. A failed read also gives false,
    // which is why Watching must be checked first for the answer to mean anything.
    [[nodiscard]] bool Opened() const
    {
        alignas(inotify_event) char events[4096];
        return read(fd_, events, sizeof(events)) > 0;
    }

private:
    int fd_;
    bool watching_ = false;
};

// A picture larger than the offscreen screen, as a file that a rich text would load.
constexpr int kPictureWidth = 1200;
constexpr int kPictureHeight = 900;

} // namespace

void ErrorDisplayTest::errorEndsTheHandlerAndIsShown_data()
{
    QTest::addColumn<ThrowingForm::Kind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion error") << ThrowingForm::Kind::ConvertError << "'' ist kein gültiger Integerwert"
                                      << "'' ist kein gültiger Integerwert.";
    QTest::newRow("no timer") << ThrowingForm::Kind::OutOfResources << "Nicht genügend Timer verfügbar"
                              << "Nicht genügend Timer verfügbar.";
    // A full stop is added only where it is lacking: this text stays as it is, while the two rows
    // above gain one.
    QTest::newRow("standard error ending in a full stop") << ThrowingForm::Kind::StdError << "Speicher voll."
                                                          << "Speicher voll.";
    // An empty message stays empty and gets no full stop.
    QTest::newRow("empty message") << ThrowingForm::Kind::StdError << "" << "";
    // The int carries no message, so the box falls back to a fixed text and the message column is
    // not used.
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

    // Set up before the click, because the box opens inside the click itself.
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
    // Fetched before SetOnTimer replaces it; the new handler counts and then passes the tick on,
    // so the form's own work continues.
    const platform::TNotifyEvent handler = form->Timer1->OnTimer();
    form->Timer1->SetOnTimer([&ticks, handler](platform::TObject* sender) {
        ++ticks;
        handler(sender);
    });
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Widget(form.get())));
    // The deadlines only guard: on a busy machine the system's timer comes late.
    constexpr int kDeadline = 60000; // ms
    // One tick before the box opens proves that the timer runs at all.
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 1, kDeadline);

    // Stays -1 if the callback never runs, and the check for at least 1 below then fails.
    int ticksWhenShown = -1;
    ModalBoxWatcher watcher([&] {
        ticksWhenShown = ticks;
        // The wait runs the event loop, so ticks can arrive while the box is open: with 3 at the
        // start it ends at 5. A failure here leaves only the lambda, so the count is checked again
        // after the click.
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= ticksWhenShown + 2, kDeadline);
    });
    Widget(form->Edit1)->clear();
    QTest::mouseClick(Widget(form->Button1), Qt::LeftButton);
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.Seen().text, QString("'' ist kein gültiger Integerwert."));
    QVERIFY(ticksWhenShown >= 1);
    QVERIFY2(ticks >= ticksWhenShown + 2, qPrintable(QStringLiteral("%1 ticks while the box was open")
                                                           .arg(ticks - ticksWhenShown)));
    // The global is cleared before the local form is destroyed at the end of the function.
    Form1 = nullptr;
}

void ErrorDisplayTest::hugeEntryGivesAReadableBox()
{
    std::unique_ptr<TForm1> form = MakeForm1();
    form->Show();
    QString digits;
    // 500000 times ten digits make an entry of 5,000,000 characters.
    for (int i = 0; i < 500000; ++i)
        digits += QStringLiteral("0123456789");
    Widget(form->Edit1)->setText(digits);

    QSize boxSize;
    QRect screen;
    // The box is measured while it is the active modal widget, and the sizes are kept in locals
    // for the checks after the click.
    ModalBoxWatcher watcher([&] {
        auto* box = QApplication::activeModalWidget();
        boxSize = box->frameGeometry().size();
        screen = box->screen()->availableGeometry();
    });
    Widget(form->Button1)->click();
    QCOMPARE(watcher.Count(), 1);
    // The quote and the first 29 digits stand before the ellipsis, the last 28 digits and the
    // closing quote after it.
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
    // 100002 characters with the value 42. If the end were cut off, only zeros would remain and
    // the load would be 0.
    Widget(form->Edit1)->setText(QString(100000, QLatin1Char('0')) + QStringLiteral("42"));
    ModalBoxWatcher watcher;
    Widget(form->Button1)->click();
    QCOMPARE(watcher.Count(), 0);
    QCOMPARE(Model.PendingLoad, 42);
    Form1 = nullptr;
}

// What is typed or pasted into the entry comes back in the error box as text: a link is not
// followed when clicked, a picture is not loaded, a table does not make the box larger than the
// screen.
void ErrorDisplayTest::markupInTheEntryIsShownAsText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("link") << QStringLiteral("<a href=\"https://example.invalid/\">hier klicken</a>");
    // The place marker is filled in by the test, since the picture's path is known only once its
    // temporary folder exists.
    QTest::newRow("picture") << QStringLiteral("<img src=\"%1\">");
    QTest::newRow("table") << QStringLiteral("<table width=3000 height=2000><tr><td>x</td></tr></table>");
}

void ErrorDisplayTest::markupInTheEntryIsShownAsText()
{
    QFETCH(QString, entry);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("picture.png"));
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    if (entry.contains(QLatin1String("%1")))
        entry = entry.arg(picture);
    const QString shown = QStringLiteral("'%1' ist kein gültiger Integerwert.").arg(entry);

    // Begun after the picture is saved, so that writing it does not count as an opening.
    const OpenWatch pictureWatch(picture);
    QVERIFY(pictureWatch.Watching());
    OpenedUrls opened;
    std::unique_ptr<TForm1> form = MakeForm1();
    form->Show();
    Widget(form->Edit1)->setText(entry);

    // Starts different from the expected PlainText, so the last check cannot pass unless the
    // callback has read the label.
    Qt::TextFormat format = Qt::AutoText;
    QString labelText;
    QRect boxFrame;
    QRect screen;
    ModalBoxWatcher watcher([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // This is the object name Qt itself gives the text label. If it is not found, the lambda
        // ends early and the label text stays empty, which fails the comparison below.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        format = label->textFormat();
        labelText = label->text();
        // The frame's size and position are read only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        boxFrame = box->frameGeometry();
        screen = box->screen()->availableGeometry();
        // A click anywhere on the text, every 4 pixels, follows no link.
        for (int y = 2; y < label->height(); y += 4) {
            // Clicks fall at 2, 6, 10 and so on in both directions, so a link larger than 4 pixels
            // each way is hit at least once.
            for (int x = 2; x < label->width(); x += 4)
                QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        }
    });
    Widget(form->Button1)->click();

    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.Seen().text, shown);
    QCOMPARE(labelText, shown);
    // A label showing rich text would open the file to lay out the picture, and the watch would
    // hold that event.
    QVERIFY2(!pictureWatch.Opened(), "the picture was loaded");
    QCOMPARE(opened.urls, QList<QUrl>{});
    // Tests the position as well as the size: a box that would fit but hangs over an edge fails
    // too.
    QVERIFY2(screen.contains(boxFrame), qPrintable(QStringLiteral("box at %1, %2, %3 x %4 on a screen of %5 x %6")
                                                        .arg(boxFrame.x())
                                                        .arg(boxFrame.y())
                                                        .arg(boxFrame.width())
                                                        .arg(boxFrame.height())
                                                        .arg(screen.width())
                                                        .arg(screen.height())));
    QCOMPARE(format, Qt::PlainText);
    Form1 = nullptr;
}

// The moc file included below is needed because classes with Q_OBJECT are defined in this source
// file, OpenedUrls as well as the test.
ZARNOCK_UI_TEST_MAIN(ErrorDisplayTest)
#include "ErrorDisplayTest.moc"
