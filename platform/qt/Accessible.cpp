#include "platform/qt/Accessible.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFontMetrics>

#include "platform/qt/Widgets.h"

namespace platform::qt {

namespace {

// A label: static text, or a link when it has a click handler, named by its text; the link's one
// action runs the handler. Interfaces are made as soon as a control exists, before the layout
// binds its events, so the role and the actions are looked up each time they are asked for.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(LabelWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override { return IsLink() ? QAccessible::Link : QAccessible::StaticText; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Label()->text();
        return QAccessibleWidget::text(kind);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) != 0 && Label()->buddy() != nullptr) {
            if (QAccessibleInterface* buddy = QAccessible::queryAccessibleInterface(Label()->buddy()))
                found.append({buddy, QAccessible::Labelled});
        }
        return found;
    }

    QStringList actionNames() const override
    {
        return IsLink() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && IsLink())
            Label()->Label.OnClick(&Label()->Label);
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    [[nodiscard]] LabelWidget* Label() const { return static_cast<LabelWidget*>(widget()); }
    [[nodiscard]] bool IsLink() const { return static_cast<bool>(Label()->Label.OnClick); }
};

// An image control, in the role its layout gives it (an image unless set otherwise): named by its
// accessible name, described by its Describe function when it
// has one (asked each time a reader reads it), else by its accessible description.
class ImageAccessible final : public QAccessibleWidget {
public:
    explicit ImageAccessible(ImageWidget* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::Role role() const override
    {
        return Image()->Image.AccessibleRole == TAccessibleRole::Chart ? QAccessible::Chart : QAccessible::Graphic;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && Image()->Image.Describe)
            return QString::fromStdString(Image()->Image.Description());
        return QAccessibleWidget::text(kind);
    }

private:
    [[nodiscard]] const ImageWidget* Image() const { return static_cast<const ImageWidget*>(widget()); }
};

// The entry, as an editable single-line text whose value is its text. Qt's own interface for a
// line edit answers every question about text attributes with an empty run at the asked offset,
// which leads a screen reader that reads the line run by run to read one character only ("1"
// for "10"). Here the whole text is one run with no attributes of its own: the entry has one
// font for all of it. Editing through the interface changes the text as a paste would.
class EditAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(EditWidget* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        result.editable = !Edit()->isReadOnly();
        result.readOnly = Edit()->isReadOnly();
        result.selectableText = true;
        return result;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& value) override
    {
        if (kind == QAccessible::Value)
            Edit()->setText(value);
        else
            QAccessibleWidget::setText(kind, value);
    }

    // Text.
    QString text(int startOffset, int endOffset) const override
    {
        const int from = std::clamp(startOffset, 0, characterCount());
        const int to = std::clamp(endOffset, from, characterCount());
        return Edit()->text().mid(from, to - from);
    }

    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        if (offset < 0 || offset > characterCount()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Edit()->hasSelectedText())
            return;
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->selectionEnd();
    }

    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }

    // Where a character stands on the screen: from the caret's place (the middle of the rectangle
    // the field gives for it, which has a margin on either side), moved by the width of the text
    // between the caret and the character.
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QString content = Edit()->text();
        const QFontMetrics metrics(Edit()->font());
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretX = metrics.horizontalAdvance(content.left(Edit()->cursorPosition()));
        const int x = caret.center().x() + metrics.horizontalAdvance(content.left(offset)) - caretX;
        const int width = metrics.horizontalAdvance(content.mid(offset, 1));
        return {Edit()->mapToGlobal(QPoint(x, caret.y())), QSize(width, caret.height())};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Edit()->mapFromGlobal(point);
        if (!Edit()->rect().contains(local))
            return -1;
        return Edit()->cursorPositionAt(local);
    }

    void scrollToSubstring(int startIndex, int /*endIndex*/) override { Edit()->setCursorPosition(startIndex); }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        const int from = std::clamp(startOffset, 0, characterCount());
        const int to = std::clamp(endOffset, from, characterCount());
        Edit()->setText(Edit()->text().replace(from, to - from, text));
    }

private:
    [[nodiscard]] EditWidget* Edit() const { return static_cast<EditWidget*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* label = dynamic_cast<LabelWidget*>(object))
        return new LabelAccessible(label);
    if (auto* image = dynamic_cast<ImageWidget*>(object))
        return new ImageAccessible(image);
    if (auto* edit = dynamic_cast<EditWidget*>(object))
        return new EditAccessible(edit);
    if (auto* form = dynamic_cast<FormWidget*>(object))
        return new QAccessibleWidget(form, QAccessible::Window); // a frame to assistive technology
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(CreateAccessible);
}

namespace {

// Sends the AT-SPI notice that the control's property `name` ("accessible-name" or
// "accessible-description") is now `value`.
void AnnounceProperty(QObject* control, const QString& name, QAccessible::Text value)
{
    if (!QAccessible::isActive())
        return;
    // The connection that Qt's accessibility bridge opened to the accessibility bus, under the
    // name it gives it; the bridge names each object by its accessible id below this path.
    QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!bus.isConnected() || accessible == nullptr)
        return;
    const QString objects = QStringLiteral("/org/a11y/atspi/accessible/");
    QDBusMessage event = QDBusMessage::createSignal(objects + QString::number(QAccessible::uniqueId(accessible)),
                                                    QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("PropertyChange"));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(objects + QStringLiteral("root"));
    application.endStructure();
    event << name << 0 << 0 << QVariant::fromValue(QDBusVariant(accessible->text(value)))
          << QVariant::fromValue(application);
    bus.send(event);
}

} // namespace

void AnnounceNewName(QObject* control)
{
    AnnounceProperty(control, QStringLiteral("accessible-name"), QAccessible::Name);
}

void AnnounceNewDescription(QObject* control)
{
    AnnounceProperty(control, QStringLiteral("accessible-description"), QAccessible::Description);
}

} // namespace platform::qt
