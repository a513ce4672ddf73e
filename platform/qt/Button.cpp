#include "platform/Button.h"

#include "platform/qt/Widgets.h"

namespace platform {

qt::ButtonWidget::ButtonWidget(TButton& button, QWidget* parent) : NativeObject<QPushButton>(parent), Button(button)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Button.OnClick)
            Button.OnClick(&Button);
    });
}

TButton::TButton(TControl* parent) : TControl(parent)
{
    SetNative(new qt::ButtonWidget(*this, qt::Widget(parent)));
}

String TButton::Caption() const
{
    return qt::Widget(this)->text().toStdString();
}

void TButton::SetCaption(const String& caption)
{
    qt::Widget(this)->setText(qt::ToQString(caption));
}

} // namespace platform
