#pragma once

#include <functional>
#include <vector>

#include "platform/Form.h"
#include "draw/TeachingPictures.h"

class Session;

namespace platform {
class ImageControl;
class TButton;
class TImage;
class TLabel;
class TMaskEdit;
} // namespace platform

// What the teaching window works on: the main window's session and strip, and the main window's
// own Stop/Start and the change of its timer's pace, which it asks the main window to do.
struct TeachingHost {
    Session* session = nullptr;
    draw::ImageControl* strip = nullptr;
    std::function<void()> StopOrStart;
    std::function<void()> PaceChanged;
};

// The teaching window "So funktioniert es – Tamvorik": what the main window's session does, wave
// by wave, in words, figures and pictures. It follows the main window (each tick, a new load,
// Stop and Start) and steps the same session forward and back while the animation stands still.
// The main window opens it (F1, or the strip's context menu) and owns it; closing it only hides
// it, and the next opening shows it again.
class TForm2 final : public platform::TForm {
public:
    TForm2(platform::TComponent* owner, TeachingHost host);
    ~TForm2() override;

    platform::TButton* btnRun = nullptr;
    platform::TButton* btnBack = nullptr;
    platform::TButton* btnForward = nullptr;
    platform::TButton* btnSlow = nullptr;
    platform::TButton* btnWindow = nullptr;
    platform::TLabel* lblState = nullptr;
    // Its own entry for a new load, applied to the main window's session, as the main window's is.
    platform::TButton* btnApply = nullptr;
    platform::TMaskEdit* edtLoad = nullptr;
    platform::TLabel* lblLoadUnit = nullptr;
    // The teaching's language: "Deutsch", "English" (the main window stays German).
    platform::TButton* btnGerman = nullptr;
    platform::TButton* btnEnglish = nullptr;
    platform::TLabel* lblSentence = nullptr;
    platform::TLabel* lblLoad = nullptr;
    platform::TImage* imgStrip = nullptr;
    platform::TImage* imgLane = nullptr;
    platform::TImage* imgMains = nullptr;
    platform::TLabel* lblWindows = nullptr;
    platform::TImage* imgPhase = nullptr;
    platform::TLabel* lblPhase = nullptr;
    platform::TLabel* lblSpectra = nullptr;
    platform::TLabel* lblTable = nullptr;

    // The window's pages, chosen by the buttons along its foot: the waves and their figures (the
    // strip, the lane, the mains view and the figures above), then each part under its heading:
    // what the teaching is about, why whole waves (the spectra as a table), the tasks that check
    // themselves, and the glossary. The controls above the strip stay on every page.
    std::vector<platform::TButton*> pageButtons;
    platform::TLabel* lblIntroTitle = nullptr;
    platform::TLabel* lblIntro = nullptr;
    platform::TLabel* lblMainsNote = nullptr;
    platform::TLabel* lblWhyTitle = nullptr;
    platform::TLabel* lblWhy = nullptr;
    platform::TLabel* lblSpectrumCaption = nullptr;
    platform::TLabel* lblSpectrumHz = nullptr;    // the table's columns: frequency,
    platform::TLabel* lblSpectrumBurst = nullptr; // burst fire
    platform::TLabel* lblSpectrumPhase = nullptr; // and phase-angle control
    platform::TLabel* lblTasksTitle = nullptr;
    platform::TLabel* lblTasksIntro = nullptr;
    struct TaskControls {
        platform::TLabel* question = nullptr;
        platform::TMaskEdit* answer = nullptr;
        platform::TLabel* unit = nullptr;
        platform::TButton* check = nullptr;
        platform::TLabel* result = nullptr;
    };
    std::vector<TaskControls> tasks;
    platform::TLabel* lblGlossaryTitle = nullptr;
    std::vector<platform::TLabel*> glossary; // a term with its definition each

    // Shows what the session holds now; nothing while the window is hidden.
    void Refresh();

    void btnRunClick(platform::TObject* Sender);
    void btnBackClick(platform::TObject* Sender);
    void btnForwardClick(platform::TObject* Sender);
    void btnSlowClick(platform::TObject* Sender);
    void btnApplyClick(platform::TObject* Sender);
    void edtLoadClick(platform::TObject* Sender);
    void edtLoadKeyPress(platform::TObject* Sender, char16_t& Key);
    void btnWindowClick(platform::TObject* Sender);
    void btnLanguageClick(platform::TObject* Sender);
    void btnCheckClick(platform::TObject* Sender);
    void btnPageClick(platform::TObject* Sender);

private:
    void LoadLayout();
    // Sets every fixed text of the window in the teaching's current language.
    void ShowWords();
    // Lays out the pages after the first, and the buttons that choose a page.
    void LoadPages();
    void ShowPage(std::size_t page);

    TeachingHost host_;
    int window_ = 10; // the waves in a window of the figures
    std::vector<std::vector<platform::TControl*>> pages_; // each page's controls
    std::size_t page_ = 0;
    double phaseDrawn_ = -1.0; // the firing angle the phase drawing shows; none yet
    // The lane and the mains view, drawn again only where a tick changed them.
    TeachingPictures::LaneUpdater laneUpdater_{TeachingPictures::LaneUpdater::View::Lane};
    TeachingPictures::LaneUpdater mainsUpdater_{TeachingPictures::LaneUpdater::View::Mains};
};

// The teaching window, once the main window has opened it.
extern TForm2* Form2;
