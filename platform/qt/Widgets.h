#pragma once

// The Qt back end's widgets behind the platform's controls, and the way to reach them, for the
// back end's own sources and for tests that drive the window through Qt.

#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "platform/Timer.h"
#include "platform/qt/ClickTracker.h"

class QEnterEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QShowEvent;
class QCloseEvent;
class QMoveEvent;
class QResizeEvent;
class QScrollBar;
class QWheelEvent;
class QTimerEvent;

namespace platform::qt {

// A Qt object that is a component's native part: it carries the component's name as its object
// name.
template <class Base>
class NativeObject : public Base, public Native {
public:
    using Base::Base;
    void SetName(const String& name) override { this->setObjectName(QString::fromStdString(name)); }
};

class FormWidget final : public NativeObject<QWidget> {
public:
    explicit FormWidget(TForm& form);

    TForm& Form;
    QPointer<QWidget> FirstControl;
    bool Shown = false;

    // Places the window: beside its owner when it has one (ShowBeside), else centred on the
    // screen under the pointer; a window of fixed size takes the scale that fits the work area
    // there, a scrollable one is cut to it.
    void Place();
    QPointer<QWidget> Owner; // the window it opens beside, if any
    void FocusFirstControl();
    void WatchWindowState();

    // Widget coordinates per layout pixel: 1, or less where the window at its screen's scale
    // would leave the work area.
    double Scale = 1;
    bool Scrollable = false;
    QPoint Scrolled; // how far a scrollable form's controls are scrolled, in widget coordinates
    // Where a control of the form goes: its layout bounds at the scale, moved by the scrolling.
    [[nodiscard]] QRect Placed(const TControl& control) const;
    void SetScale(double scale);
    // The size limits: the client size at the scale, or up to it for a scrollable form.
    void ApplySizeLimits();
    void MakeScrollBars();
    [[nodiscard]] int ScrollBarExtent() const;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void KeepNormalState();
    void LeaveMissedState();
    // Takes the scale at which the window with its frame fits `area` (logical pixels).
    void Fit(const QRect& area);
    // Shows the scroll bars that the window's size needs, and keeps the scrolling within them.
    void UpdateScrollBars();
    void ScrollTo(const QPoint& scrolled);

    QPointer<QScrollBar> horizontal_;
    QPointer<QScrollBar> vertical_;
    QRect workArea_;    // the work area of the screen the window was first centred on

    QSize centredSize_; // the outer size centred by, while a frame may still come; else invalid
    QRect centreArea_;  // the screen's area the window was first centred on
    bool sizeLifted_ = false; // the size limit is off while a maximise asked for by a frame runs its course
    bool stateAsked_ = false; // a missed full-screen state was left once since the window last had its size
};

class ButtonWidget final : public NativeObject<QPushButton> {
public:
    ButtonWidget(TButton& button, QWidget* parent);
    TButton& Button;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class LabelWidget final : public NativeObject<QLabel> {
public:
    LabelWidget(TLabel& label, QWidget* parent);
    TLabel& Label;
    bool Wrap = false; // keeps its laid-out bounds and breaks the text in them
    void AdjustSize();

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ClickTracker click_;
};

class EditWidget final : public NativeObject<QLineEdit> {
public:
    EditWidget(TMaskEdit& edit, QWidget* parent);
    TMaskEdit& Edit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Passes each character through OnKeyPress; returns the characters that stay.
    QString FilterTyped(const QString& typed);
    // Pastes the first line of a clipboard text that has more than one; false (nothing done)
    // for a text without a line break, which the field pastes itself.
    bool PasteFirstLine(QClipboard::Mode mode);

    bool hadFocus_ = false;
    ClickTracker click_;
};

class ImageWidget final : public NativeObject<QWidget> {
public:
    ImageWidget(TImage& image, QWidget* parent);
    TImage& Image;

    void AttachSurface(Surface& surface);
    void SetPicture(const QImage& picture);
    // Opens the control's context menu at a point of the widget and runs the chosen entry.
    void OpenPopupMenu(const QPoint& at);
    [[nodiscard]] const QImage& Picture() const { return picture_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] const QImage& Shown() const { return picture_.isNull() ? surfaceView_ : picture_; }
    // Where the shown image lies on the screen's device pixels, worked out from the control's
    // place in its window, the device pixel ratio and the alignment.
    struct Placement {
        qreal ratio = 1;      // device pixels per widget coordinate
        int scale = 1;        // device pixels per image pixel (PictureScale)
        QPointF origin;       // the image's top left corner, in device pixels from the control's
        bool covers = false;  // whether the image covers the whole control
    };
    [[nodiscard]] Placement Placed() const;
    // The part of the widget, in its own coordinates, that shows the given part of the image.
    [[nodiscard]] QRect WidgetRect(const QRect& imagePart) const;
    void UpdateOpaque();

    Surface* surface_ = nullptr;
    QImage surfaceView_; // the surface's pixels, not copied
    QImage picture_;
};

class TimerObject final : public NativeObject<QObject> {
public:
    explicit TimerObject(TTimer& timer, QObject* parent) : NativeObject<QObject>(parent), Timer(timer) {}
    TTimer& Timer;

protected:
    void timerEvent(QTimerEvent* event) override;
};

// The Qt widget or object behind a control or timer.
inline QWidget* Widget(const TControl* control)
{
    return control != nullptr ? dynamic_cast<QWidget*>(control->GetNative()) : nullptr;
}
inline FormWidget* Widget(const TForm* form)
{
    return form != nullptr ? dynamic_cast<FormWidget*>(form->GetNative()) : nullptr;
}
inline ButtonWidget* Widget(const TButton* button)
{
    return dynamic_cast<ButtonWidget*>(button->GetNative());
}
inline LabelWidget* Widget(const TLabel* label)
{
    return dynamic_cast<LabelWidget*>(label->GetNative());
}
inline EditWidget* Widget(const TMaskEdit* edit)
{
    return dynamic_cast<EditWidget*>(edit->GetNative());
}
inline ImageWidget* Widget(const TImage* image)
{
    return dynamic_cast<ImageWidget*>(image->GetNative());
}
// The control whose widget this is, if it is one.
inline TControl* ControlOf(QObject* object)
{
    if (auto* button = dynamic_cast<ButtonWidget*>(object))
        return &button->Button;
    if (auto* label = dynamic_cast<LabelWidget*>(object))
        return &label->Label;
    if (auto* edit = dynamic_cast<EditWidget*>(object))
        return &edit->Edit;
    if (auto* image = dynamic_cast<ImageWidget*>(object))
        return &image->Image;
    return nullptr;
}
// The scale of the form that a widget is or lies in (FormWidget::Scale).
inline double ScaleOf(const QWidget& widget)
{
    const auto* form = dynamic_cast<const FormWidget*>(widget.window());
    return form != nullptr ? form->Scale : 1.0;
}
inline QObject* Object(const TComponent& component)
{
    return dynamic_cast<QObject*>(component.GetNative());
}

// The Qt types for the platform's own.
QString ToQString(const String& text);
// The font at a scale of the window (FormWidget::Scale).
QFont MakeFont(const TFont& font, double scale = 1);
void SetFontStyle(QFont& font, TFontStyles style);
QColor ToQColor(TColor color);
Qt::Alignment ToQtAlignment(TAlignment alignment);

// The characters that a key event types, as a key-press handler receives them: printable text,
// and the control characters of Backspace (8), Enter (13), Escape (27) and Ctrl+letter (1 to 26,
// so Ctrl+C is 3 and Ctrl+V is 22). Keys that act without typing a character give an empty text:
// Delete (an X server reports it as the text "\x7f"), the arrows, Home, End, Insert, and the
// function keys. Qt's test events carry a letter with Ctrl held where a real X server sends the
// control character; both map to the control character.
QString TypedCharacters(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// Where a form's outer frame goes when centred: half the free room in the area (a screen),
// remainders dropped, at least 0 from the area's edge.
QPoint CentredPosition(const QRect& area, const QSize& outerSize);

// How many device pixels wide and high one pixel of a picture is drawn on a screen with the given
// device pixel ratio: the ratio's whole part, at least 1. A whole number keeps every line of a
// pixel-exact picture equally wide; a fractional ratio would make a 1-pixel line 1 or 2 device
// pixels wide depending on where it falls.
int PictureScale(qreal devicePixelRatio);

// Where a picture goes, in device pixels, inside a control that covers `control` (device pixels,
// possibly fractional, as a fractional ratio places it): `size` picture pixels times `scale`,
// placed by `alignment` within the whole device pixels of the control, with half of any spare
// room on either side for a centred picture (the remainder dropped).
QRect PicturePlace(const QRectF& control, const QSize& size, int scale, Qt::Alignment alignment);

} // namespace platform::qt
