#include "platform/MaskEdit.h"

#include "platform/qt/Widgets.h"

#include <limits>
#include <string_view>

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include "model/LoadEntry.h"

namespace platform {

namespace {

constexpr char16_t kDelete = 0x7F;
constexpr qsizetype kLongestUndoablePaste = 65536; // characters

} // namespace

QString qt::TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (text.isEmpty())
        return {};
    if (text.size() == 1 && text.front().unicode() == kDelete && key != Qt::Key_Backspace)
        return {}; // Delete, Shift+Delete, Ctrl+Delete: editing keys, not characters
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier) && text.size() == 1 &&
        key >= Qt::Key_A && key <= Qt::Key_Z) {
        const char16_t letter = text.front().unicode();
        if ((letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z'))
            return QString(QChar(static_cast<char16_t>(letter & 0x1FU)));
    }
    return text;
}

qt::EditWidget::EditWidget(TMaskEdit& edit, QWidget* parent) : NativeObject<QLineEdit>(parent), Edit(edit)
{
    setMaxLength(std::numeric_limits<int>::max()); // Qt's default would cut pasted text at 32767
}

TMaskEdit::TMaskEdit(TControl* parent) : TControl(parent)
{
    SetNative(new qt::EditWidget(*this, qt::Widget(parent)));
}

String TMaskEdit::Text() const
{
    return qt::Widget(this)->text().toStdString();
}

void TMaskEdit::SetText(const String& text)
{
    qt::Widget(this)->setText(qt::ToQString(text));
}

void TMaskEdit::SelectAll()
{
    qt::Widget(this)->selectAll();
}

QString qt::EditWidget::FilterTyped(const QString& typed)
{
    QString kept;
    for (const QChar c : typed) {
        char16_t key = c.unicode();
        if (Edit.OnKeyPress)
            Edit.OnKeyPress(&Edit, key);
        if (key != 0)
            kept.append(QChar(key));
    }
    return kept;
}

void qt::EditWidget::keyPressEvent(QKeyEvent* event)
{
    const QString typed = TypedCharacters(event->key(), event->modifiers(), event->text());
    if (typed.isEmpty()) {
        if (event->matches(QKeySequence::Paste) && PasteFirstLine(QClipboard::Clipboard)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString kept = FilterTyped(typed);
    if (kept.isEmpty()) {
        event->accept(); // dropped: the field never sees the keystroke
        return;
    }
    if (kept == typed && typed == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A handler replaced a character, or a test event carried a letter for a control character:
    // hand the field the characters as they now stand.
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                       static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void qt::EditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // Text composed by an input method is typed as well.
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const QString kept = FilterTyped(event->commitString());
    if (kept == event->commitString()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent replaced(event->preeditString(), event->attributes());
    replaced.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&replaced);
}

void qt::EditWidget::mousePressEvent(QMouseEvent* event)
{
    click_.Press(*event);
    QLineEdit::mousePressEvent(event);
}

void qt::EditWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection of X11.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        const int at = cursorPosition();
        deselect();
        setCursorPosition(at);
        if (PasteFirstLine(QClipboard::Selection)) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
    if (click_.Release(*this, *event) && Edit.OnClick)
        Edit.OnClick(&Edit);
}

// A single-line edit keeps the first line of a pasted text, as the entries of other systems do:
// Qt's own line edit would keep the line breaks (shown as blanks), and the conversion would
// refuse the text. A long text is put in as a new text, which the field cannot undo: its own
// paste keeps an undo step of 16 bytes for every character, and keeps that memory for as long
// as the field lives (about 250 MB for ten million characters).
bool qt::EditWidget::PasteFirstLine(QClipboard::Mode mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const std::u16string_view line =
        LoadEntry::PastedLine(std::u16string_view(reinterpret_cast<const char16_t*>(pasted.utf16()),
                                                  static_cast<std::size_t>(pasted.size())));
    const auto length = static_cast<qsizetype>(line.size());
    if (isReadOnly() || (length == pasted.size() && length <= kLongestUndoablePaste))
        return false;
    if (length > kLongestUndoablePaste) {
        const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
        const qsizetype end = hasSelectedText() ? start + selectionLength() : start;
        const QString old = text();
        setText(old.first(start) + pasted.first(length) + old.sliced(end));
        setCursorPosition(static_cast<int>(start + length));
    } else if (length > 0 || hasSelectedText()) {
        insert(pasted.first(length));
    }
    return true;
}

void qt::EditWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, this, &QLineEdit::paste);
        connect(paste, &QAction::triggered, this, [this] {
            if (!PasteFirstLine(QClipboard::Clipboard))
                QLineEdit::paste();
        });
    }
    menu->popup(event->globalPos());
}

void qt::EditWidget::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool comingBack = hadFocus_ && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
    hadFocus_ = true;
    if (reason != Qt::MouseFocusReason && !comingBack)
        selectAll();
}

} // namespace platform
