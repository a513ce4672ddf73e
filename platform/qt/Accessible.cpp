#include "platform/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"

namespace platform {

namespace {

// A label: static text, or a link when it has a click handler, named by its text; the link's one
// action runs the handler. Interfaces are made as soon as a control exists, before the layout
// binds its events, so the role and the actions are looked up each time they are asked for.
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override { return IsLink() ? QAccessible::Link : QAccessible::StaticText; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Label()->Caption();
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
            Label()->OnClick(Label());
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    [[nodiscard]] TLabel* Label() const { return static_cast<TLabel*>(widget()); }
    [[nodiscard]] bool IsLink() const { return static_cast<bool>(Label()->OnClick); }
};

// An image control, in the role its layout gives it (an image unless set otherwise): named by its
// accessible name, described by its Describe function when it
// has one (asked each time a reader reads it), else by its accessible description.
class ImageAccessible final : public QAccessibleWidget {
public:
    explicit ImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return Image()->AccessibleRole; }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && Image()->Describe)
            return Image()->Describe();
        return QAccessibleWidget::text(kind);
    }

private:
    [[nodiscard]] const TImage* Image() const { return static_cast<const TImage*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* label = qobject_cast<TLabel*>(object))
        return new LabelAccessible(label);
    if (auto* image = qobject_cast<TImage*>(object))
        return new ImageAccessible(image);
    if (auto* form = qobject_cast<TForm*>(object))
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

} // namespace platform
