#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>

class QApplication;
class QObject;
class QTranslator;

namespace platform {

class TForm;

// The application object: it owns the Qt application and the program's forms, carries the
// application title, and is the default error display for errors that escape a handler (a modal
// message box captioned with the title, with the error icon and one OK button).
class TApplication final {
public:
    // Creates the Qt application for the program named by argv[0]. The program reads no command
    // line: Qt sees only the name, so that none of its own options (-qwindowgeometry,
    // -qwindowtitle, -style, ...) act; the environment still does. Where there is no display to
    // show a window on, prints one line saying so and ends the process with status 1 (Qt itself
    // would abort with a core dump).
    TApplication(int argc, char** argv);
    // Works with the Qt application that already exists, as in tests.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Loads the program's icon (the pictures among its resources under ":/icons") and Qt's
    // German texts (standard dialogs and the edit fields' context menu), and sets the hint
    // timing (a hint shows after the pointer rested 500 ms and goes away after 2500 ms),
    // dialog buttons without icons, and the controls' roles for assistive technology.
    void Initialize();

    [[nodiscard]] const QString& Title() const { return title_; }
    void SetTitle(const QString& title);

    // Creates a form, owned by the application; the first one becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AddForm(std::move(form));
    }
    [[nodiscard]] TForm* MainForm() const;

    // Shows the main form and runs the message loop until the main form is closed. On Wayland the
    // process ends right there, with the loop's status (see Application.cpp).
    int Run();

    // The error display: a modal box that keeps the message loop (and so the timers) running,
    // showing the message (UTF-8) as ErrorBoxText makes it.
    void ShowException(const std::string& message);

private:
    void AddForm(std::unique_ptr<TForm> form);

    // What Qt is handed as its command line; it must outlive the Qt application.
    int qtArgc_ = 1;
    char* qtArgv_[2] = {};
    std::unique_ptr<QApplication> ownApp_;
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<QObject> hintFilter_;
    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, set while it exists.
extern TApplication* Application;

} // namespace platform
