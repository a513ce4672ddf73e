#pragma once

#include <memory>

#include <QImage>

#include "platform/qt/Widgets.h"
#include "ui/Unit1.h"

// The Qt widget behind a control of the window.
using platform::qt::Widget;

// A fresh main window, as at program start: the model and the trace start from zero, then the
// window is built and FormCreate runs.
inline std::unique_ptr<TForm1> MakeForm1()
{
    Model = {};
    Chart = {};
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    return form;
}

inline QRgb BackgroundRgb()
{
    return qRgb(175, 171, 255);
}
