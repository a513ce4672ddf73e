#include "platform/qt/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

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
            return QString::fromStdString(Image()->Image.Describe());
        return QAccessibleWidget::text(kind);
    }

private:
    [[nodiscard]] const ImageWidget* Image() const { return static_cast<const ImageWidget*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* label = dynamic_cast<LabelWidget*>(object))
        return new LabelAccessible(label);
    if (auto* image = dynamic_cast<ImageWidget*>(object))
        return new ImageAccessible(image);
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

} // namespace platform::qt
