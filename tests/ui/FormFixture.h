#pragma once

#include <memory>

#include <QImage>

#include "platform/qt/Widgets.h"
#include "ui/Unit1.h"

// The Qt widget behind a control of the window.
using platform::qt::Widget;

// A fresh main window, as at program start: the session (the model, the trace and the waves
// that came) starts from zero, then the window is built and FormCreate runs.
inline std::unique_ptr<TForm1> MakeForm1()
{
    Session1 = Session{};
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    return form;
}

inline QRgb BackgroundRgb()
{
    return qRgb(175, 171, 255);
}
