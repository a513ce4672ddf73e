#pragma once

#include "session/Session.h"
#include "model/BurstFire.h"
#include "platform/Form.h"
#include "draw/Trace.h"

namespace platform {
class TButton;
class TImage;
class TLabel;
class TMaskEdit;
class TTimer;
} // namespace platform

// The main window: a row of commands at the top (stop/start, apply, the load entry, the link),
// the strip-chart trace under it and the legend strip at the bottom. The window only builds its
// controls and binds their events to the handlers below, which drive the burst-fire model and
// the trace through the program's session.
class TForm1 final : public platform::TForm {
public:
    explicit TForm1(platform::TComponent* owner = nullptr);

    // Controls, owned by the window.
    platform::TTimer* Timer1 = nullptr;
    platform::TButton* Button1 = nullptr;
    platform::TButton* btnStop = nullptr;
    platform::TImage* Pb = nullptr;
    platform::TMaskEdit* Edit1 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TImage* Image1 = nullptr;
    platform::TLabel* Label2 = nullptr;

    // Event handlers; Sender is the control that raised the event.
    void Timer1Timer(platform::TObject* Sender);
    void Button1Click(platform::TObject* Sender);
    void btnStopClick(platform::TObject* Sender);
    void FormCreate(platform::TObject* Sender);
    void Edit1Click(platform::TObject* Sender);
    void Label2Click(platform::TObject* Sender);
    void Label2MouseLeave(platform::TObject* Sender);
    void Label2MouseEnter(platform::TObject* Sender);
    void Edit1KeyPress(platform::TObject* Sender, char16_t& Key);
    void FormHelp(platform::TObject* Sender);

private:
    void LoadLayout();
    // Opens the teaching window, or brings it to the front.
    void ShowTeaching();
    // Lets the teaching window, where open, show what the session holds now.
    static void TeachingFollows();
};

// The main window, set by the application object when it creates it.
extern TForm1* Form1;

// The program's state: its session, which holds the burst-fire model, the trace's position and
// the waves that came. Zero at program start; it lives for the whole run and nothing of it is
// saved. Model and Chart name the session's model and trace.
extern Session Session1;
extern BurstFire& Model;
extern Trace& Chart;
