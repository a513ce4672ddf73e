#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

class TForm;

// The application object: it owns the program's forms, carries the application title, and is the
// default error display for errors that escape a handler (a modal message box captioned with the
// title, with the error icon and one OK button).
class TApplication final {
public:
    // Starts the program's connection to the window system. The program reads no command line.
    // Where there is no display to show a window on, or only one with fewer than 15 bits of
    // colour, prints one line saying so and ends the process with status 1.
    TApplication(int argc, char** argv);
    // Works with the connection that already exists, as in tests.
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Loads the program's icon, the system's German texts where it has them, and sets the hint
    // timing (a hint shows after the pointer rested 500 ms and goes away after 2500 ms) and the
    // controls' roles for assistive technology.
    void Initialize();

    [[nodiscard]] const String& Title() const { return title_; }
    void SetTitle(const String& title);
    // The identity by which the desktop matches the program's windows with its menu entry and
    // icon (a reverse domain name).
    void SetAppId(const String& id);

    // Creates a form, owned by the application; the first one becomes the main form.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>();
        reference = form.get();
        AddForm(std::move(form));
    }
    [[nodiscard]] TForm* MainForm() const;

    // Shows the main form and runs the message loop until the main form is closed; returns the
    // program's exit status.
    int Run();

    // The error display: a modal box that keeps the message loop (and so the timers) running,
    // showing the message (UTF-8) as ErrorBoxText makes it.
    void ShowException(const std::string& message);

    // The back end's own state.
    struct Native;
    [[nodiscard]] Native& GetNative() { return *native_; }

private:
    // Makes this the one application object and the error display, and undoes that; each back
    // end's constructor and destructor call them.
    void Attach();
    void Detach();
    void AddForm(std::unique_ptr<TForm> form);

    std::unique_ptr<Native> native_;
    String title_;
    std::vector<std::unique_ptr<TForm>> forms_;
};

// The one application object, set while it exists.
extern TApplication* Application;

} // namespace platform
