#pragma once

#include <initializer_list>

#include <QPointer>
#include <QWidget>

#include "platform/Events.h"
#include "platform/Surface.h"

class QCloseEvent;
class QMoveEvent;
class QPaintEvent;
class QResizeEvent;
class QShowEvent;

namespace platform {

// A top-level window as the layout describes it: a fixed client size, a thin frame with only a
// close button (not resizable, no minimise or maximise button, a task-bar entry), centred on
// the desktop when first shown, filled with its colour. A derived form builds its controls and
// then calls DoCreate, which runs OnCreate. Closing the application's main form ends the
// message loop.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    [[nodiscard]] QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The size of the client area in pixels; the frame comes on top. The window keeps it.
    void SetClientSize(int width, int height);

    TNotifyEvent OnCreate;

    // The controls that take the focus by Tab, in order; the first gets the focus when the form
    // is first shown. Qt's focus chain is a ring that starts at the first control created, so
    // the ring alone cannot say which control is first.
    void SetTabOrder(std::initializer_list<QWidget*> controls);

    // Shows the form. The first time, it is centred on the desktop and the keyboard focus goes to
    // the first control in tab order.
    void Show();

    // Where the form's outer frame goes when centred: half the free room on the desktop (all
    // screens), remainders dropped, at least 0 from the desktop's edge.
    static QPoint CentredPosition(const QRect& desktop, const QSize& outerSize);

protected:
    void DoCreate();
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CentreOnDesktop();
    void FocusFirstControl();
    void WatchWindowState();
    void KeepNormalState();
    void LeaveMissedState();

    QPointer<QWidget> firstControl_;
    TColor color_ = 0;
    bool shown_ = false;
    QSize centredSize_; // the outer size centred by, while a frame may still come; else invalid
    bool sizeLifted_ = false; // the size limit is off while a maximise asked for by a frame runs its course
    bool stateAsked_ = false; // a missed full-screen state was left once since the window last had its size
};

} // namespace platform
