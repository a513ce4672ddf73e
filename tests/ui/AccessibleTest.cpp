// The entry as assistive technology reads it: its whole text as its value and as one run of
// text attributes (a screen reader reads a line run by run), its selection and caret, where each
// character stands, and editing through the interface; and the strip's description, made when a
// reader asks, failing without throwing into Qt.

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QTest>

#include <stdexcept>

#include "FormFixture.h"
#include "ModalBox.h"
#include "UiTestMain.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/MaskEdit.h"

// Drives a shown form through Qt's accessibility interfaces and compares the answers with the
// state of the widgets behind them. Qt Test calls init before and cleanup after each data row, so
// every row starts with a new, active form and inherits no text, selection or handler from the row
// before. Some tests change the widget and read through the interface, others edit through the
// interface and read the widget. A slot ending in _data supplies the rows for the slot it is named
// after.
class AccessibleTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entryReadsWhole_data();
    void entryReadsWhole();
    void keyboardFocusSelectsAll();
    void charactersStandWhereTheyAreShown();
    void editingThroughTheInterface_data();
    void editingThroughTheInterface();
    void failingDescriptionGoesToTheErrorDisplay();

private:
    [[nodiscard]] QAccessibleInterface* Entry() const
    {
        // Qt keeps and owns the interface, so callers must not delete it. It belongs to the widget
        // of the present form and must be asked for again once init has made another.
        return QAccessible::queryAccessibleInterface(Widget(form_->Edit1));
    }

    std::unique_ptr<TForm1> form_;
};

void AccessibleTest::init()
{
    form_ = MakeForm1();
    form_->Show();
    // Focus, and the selection that comes with it, need an active window, so no test may start
    // before this.
    QVERIFY(QTest::qWaitForWindowActive(Widget(form_.get())));
}

void AccessibleTest::cleanup()
{
    form_.reset();
    // Cleared once the form is gone, so the global cannot be left pointing to a destroyed form.
    Form1 = nullptr;
}

void AccessibleTest::entryReadsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("the layout's 10") << "10";
    QTest::newRow("one digit") << "5";
    // Part of this text is scrolled out of sight, yet the reader must get all of it.
    QTest::newRow("wider than the field") << "21474836481234567890";
    QTest::newRow("pasted blanks and letters") << "  a b";
    QTest::newRow("empty") << "";
}

void AccessibleTest::entryReadsWhole()
{
    QFETCH(QString, text);
    // Set on the widget directly, past the filter for typed characters, so blanks and letters
    // arrive too.
    Widget(form_->Edit1)->setText(text);
    QAccessibleInterface* entry = Entry();
    QVERIFY(entry != nullptr);
    QCOMPARE(entry->role(), QAccessible::EditableText);
    QVERIFY(entry->state().editable);
    QVERIFY(entry->state().focusable);
    // The name stays the same whatever the entry holds, even when it is empty.
    QCOMPARE(entry->text(QAccessible::Name), QString("% Last"));
    QCOMPARE(entry->text(QAccessible::Value), text);

    QAccessibleTextInterface* content = entry->textInterface();
    QVERIFY(content != nullptr);
    const int count = static_cast<int>(text.size());
    QCOMPARE(content->characterCount(), count);
    QCOMPARE(content->text(0, count), text);
    // −2 is neither an offset nor the −1 that means "no run", so a call that leaves these
    // untouched fails the checks.
    int start = -2;
    int end = -2;
    QCOMPARE(content->textAtOffset(count, QAccessible::LineBoundary, &start, &end), text);
    // Includes the place behind the last character, where the caret may stand: for "10" the
    // offsets 0, 1 and 2 must each give the run 0 to 2. An empty text still checks offset 0.
    for (int offset = 0; offset <= count; ++offset) {
        content->attributes(offset, &start, &end);
        QVERIFY2(start == 0 && end == count, qPrintable(QString("offset %1: run %2 to %3").arg(offset).arg(start).arg(end)));
    }
    content->attributes(count + 1, &start, &end);
    QCOMPARE(start, -1);
    QCOMPARE(end, -1);
}

void AccessibleTest::keyboardFocusSelectsAll()
{
    // As at start: the entry focused from the keyboard, its whole text selected, the caret behind it.
    Widget(form_->Button1)->setFocus(Qt::TabFocusReason);
    Widget(form_->Edit1)->setText("250");
    // The focus was on the button before, because only a real change of focus sends the event on
    // which the entry selects its text.
    Widget(form_->Edit1)->setFocus(Qt::TabFocusReason);
    QAccessibleTextInterface* content = Entry()->textInterface();
    QCOMPARE(content->selectionCount(), 1);
    int start = -2;
    int end = -2;
    content->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, 3);
    QCOMPARE(content->cursorPosition(), 3);

    // The end offset is exclusive: 1 to 2 in "250" is just the "5".
    content->setSelection(0, 1, 2);
    QCOMPARE(Widget(form_->Edit1)->selectedText(), QString("5"));
    content->removeSelection(0);
    QCOMPARE(content->selectionCount(), 0);
    content->selection(0, &start, &end);
    // With nothing selected, the answer is an empty range, not an error.
    QCOMPARE(start, end);
    content->setCursorPosition(1);
    QCOMPARE(Widget(form_->Edit1)->cursorPosition(), 1);
}

void AccessibleTest::charactersStandWhereTheyAreShown()
{
    // Each character lies inside the field, right of the one before, and the point just inside
    // its left edge is its offset again; wherever the caret stands.
    Widget(form_->Edit1)->setText("1234");
    QAccessibleTextInterface* content = Entry()->textInterface();
    // In screen coordinates, as the character rectangles are.
    const QRect field(Widget(form_->Edit1)->mapToGlobal(QPoint(0, 0)), Widget(form_->Edit1)->size());
    // Caret at the start, in the middle and at the end, since positions must not depend on it.
    for (const int caret : {0, 2, 4}) {
        Widget(form_->Edit1)->setCursorPosition(caret);
        int previousRight = field.left();
        for (int offset = 0; offset < 4; ++offset) {
            const QRect character = content->characterRect(offset);
            const QString where = QString("caret %1, offset %2: (%3, %4) %5 x %6 in (%7, %8) %9 x %10")
                                      .arg(caret).arg(offset)
                                      .arg(character.x()).arg(character.y()).arg(character.width()).arg(character.height())
                                      .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height());
            // The width check also makes sure that the point one pixel in from the left edge, used
            // below, is inside the character.
            QVERIFY2(character.width() > 2 && field.contains(character), qPrintable(where));
            // QRect::right() is the last column inside, left + width − 1, so neighbours may share
            // one column: after a character from 10 to 16 the next may begin at 16.
            QVERIFY2(character.left() >= previousRight, qPrintable(where));
            previousRight = character.right();
            QCOMPARE(content->offsetAtPoint(QPoint(character.left() + 1, character.center().y())), offset);
        }
    }
    // Offset 4 is behind the last character, so there is nothing to enclose.
    QCOMPARE(content->characterRect(4), QRect());
    QCOMPARE(content->offsetAtPoint(field.topLeft() - QPoint(5, 5)), -1);
}

void AccessibleTest::editingThroughTheInterface_data()
{
    // Like a paste, editing through the interface is not filtered.
    QTest::addColumn<QString>("operation");
    // An insertion uses only this offset, and setting the value uses neither.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("text");
    QTest::newRow("delete the first digit") << "delete" << 0 << 1 << "" << "0";
    QTest::newRow("insert in the middle") << "insert" << 1 << 1 << "-" << "1-0";
    QTest::newRow("replace all") << "replace" << 0 << 2 << "$1F" << "$1F";
    // The entry starts with "10"; the end 9 is cut back to the length 2, so only the "0" is
    // replaced, giving "15".
    QTest::newRow("offsets beyond the end") << "replace" << 1 << 9 << "5" << "15";
    QTest::newRow("set the value") << "value" << 0 << 0 << "77" << "77";
}

void AccessibleTest::editingThroughTheInterface()
{
    QFETCH(QString, operation);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, insert);
    QFETCH(QString, text);
    QAccessibleInterface* entry = Entry();
    QAccessibleEditableTextInterface* editable = entry->editableTextInterface();
    QVERIFY(editable != nullptr);
    // Any operation not named here sets the value, which goes through the general interface
    // instead of the editable one.
    if (operation == "delete")
        editable->deleteText(from, to);
    else if (operation == "insert")
        editable->insertText(from, insert);
    else if (operation == "replace")
        editable->replaceText(from, to, insert);
    else
        entry->setText(QAccessible::Value, insert);
    QCOMPARE(Widget(form_->Edit1)->text(), text);
}

void AccessibleTest::failingDescriptionGoesToTheErrorDisplay()
{
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(Widget(form_->Pb));
    QVERIFY(strip != nullptr);
    // Shows that the form's own description works first, so the empty text below can only come
    // from the failure.
    QVERIFY(!strip->text(QAccessible::Description).isEmpty());

    // The return type is spelt out because a body that only throws would be deduced as void. The
    // handler need not be put back, as the form is destroyed after the test.
    form_->Pb->Describe = []() -> platform::String { throw std::runtime_error("Beschreibung fehlt"); };
    // Must exist before the query, because asking for the description is what brings up the box.
    ModalBoxWatcher watcher;
    QCOMPARE(strip->text(QAccessible::Description), QString());
    QVERIFY(watcher.Seen().seen);
    // The error display adds the full stop; the exception's own text has none.
    QCOMPARE(watcher.Seen().text, QString("Beschreibung fehlt."));
    // The strip still answers after the failure.
    QCOMPARE(strip->role(), QAccessible::Chart);
}

// The moc output has to be included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
ZARNOCK_UI_TEST_MAIN(AccessibleTest)

#include "AccessibleTest.moc"
