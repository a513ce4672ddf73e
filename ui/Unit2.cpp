#include "ui/Unit2.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Session.h"
#include "core/TeachingFigures.h"
#include "model/Cycle.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "trace/TeachingPictures.h"
#include "trace/WaveSentence.h"

using platform::Bind;
using platform::TFont;
using platform::TFontStyle;

TForm2* Form2 = nullptr;

namespace {

const char* const kFontName = "MS Sans Serif";
constexpr int kFontHeight = -13; // character height in pixels
constexpr int kTableRows = 10;   // the latest waves in the table
constexpr int kWindows[] = {10, 20, 50, 100};

// A figure with a decimal comma and `digits` decimals.
std::string Decimal(double value, int digits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string result = text;
    for (char& c : result)
        if (c == '.')
            c = ',';
    return result;
}

std::string Count(const std::optional<int>& value)
{
    return value ? std::to_string(*value) : std::string("–");
}

// The window figures in words.
std::string WindowsText(const TeachingFigures& f)
{
    const TeachingFigures::Windows& w = f.Counts;
    const std::string n = std::to_string(w.Window);
    std::string text = "Fenster von " + n + " Wellen " + f.ForLoad + ": ";
    if (w.Latest)
        text += "in den letzten " + n + " Wellen " + Count(w.Latest) + " an; in jedem Fenster der " +
                std::to_string(w.Count) + " gemerkten Wellen dieser Last " + Count(w.Seen ? std::optional(w.Seen->Min) : std::nullopt) +
                " bis " + Count(w.Seen ? std::optional(w.Seen->Max) : std::nullopt) + " an.";
    else
        text += "noch keine " + n + " Wellen dieser Last gemerkt (" + std::to_string(w.Count) + ").";
    text += " Bestmöglich " + std::to_string(w.Ideal.Min) + " bis " + std::to_string(w.Ideal.Max) +
            "; als Block (" + std::to_string(w.BlockOn) + " an, " + std::to_string(w.BlockOff) + " aus) " +
            std::to_string(w.Block.Min) + " bis " + std::to_string(w.Block.Max) + ".";
    return text;
}

// The phase angle and switching figures, and the spectra, in words.
std::string PhaseText(const TeachingFigures& f)
{
    return "Phasenanschnitt mit gleicher Leistung " + f.ForLoad + ": Zündwinkel α = " + Decimal(f.Phase.Degrees, 1) +
           "°, " + Decimal(f.Phase.DelayMs, 2) + " ms nach dem Nulldurchgang.\nSchaltwechsel je Minute: "
           "Schwingungspaket " + std::to_string(f.BurstSwitching) + ", Block " + std::to_string(f.BlockSwitching) +
           ".\n" + f.BurstText + "\n" + f.PhaseText;
}

// The latest waves, one sentence each, the latest last.
std::string TableText(const TeachingFigures& f)
{
    std::string text = "Die letzten Wellen:";
    const std::size_t from = f.Rows.size() > kTableRows ? f.Rows.size() - kTableRows : 0;
    for (std::size_t i = from; i < f.Rows.size(); ++i) {
        const TeachingFigures::Row& row = f.Rows[i];
        text += "\n" + WaveSentence::Step(row.Number, row.Record, row.LoadChange == TeachingFigures::Change::AtOnce);
    }
    return text;
}

// Copies a surface's pixels onto another of the same size, a run of one colour at a time.
void CopySurface(const platform::Surface& from, platform::Surface& to)
{
    const std::uint32_t* bits = from.Bits();
    for (int y = 0; y < from.Height(); ++y) {
        int x = 0;
        while (x < from.Width()) {
            const std::uint32_t word = bits[y * from.Width() + x];
            int end = x + 1;
            while (end < from.Width() && bits[y * from.Width() + end] == word)
                ++end;
            to.SetPenColor(platform::RGB(static_cast<std::uint8_t>(word >> 16U), static_cast<std::uint8_t>(word >> 8U),
                                         static_cast<std::uint8_t>(word)));
            to.MoveTo(x, y);
            to.LineTo(end, y);
            x = end;
        }
    }
}

} // namespace

TForm2::TForm2(platform::TComponent* owner, TeachingHost host) : TForm(owner), host_(std::move(host))
{
    LoadLayout();
    DoCreate();
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::LoadLayout()
{
    SetName("Form2");
    SetCaption("So funktioniert es – Tamvorik");
    SetClientSize(1004, 730);
    SetColor(kBackgroundColor);
    SetFont(TFont{kFontName, kFontHeight, {}});

    btnRun = new platform::TButton(this);
    btnRun->SetName("btnRun");
    btnRun->SetBounds(8, 8, 75, 25);
    btnRun->SetCaption("Stop");
    btnRun->OnClick = Bind(this, &TForm2::btnRunClick);

    btnBack = new platform::TButton(this);
    btnBack->SetName("btnBack");
    btnBack->SetBounds(88, 8, 110, 25);
    btnBack->SetCaption("Schritt zurück");
    btnBack->OnClick = Bind(this, &TForm2::btnBackClick);

    btnForward = new platform::TButton(this);
    btnForward->SetName("btnForward");
    btnForward->SetBounds(203, 8, 110, 25);
    btnForward->SetCaption("Schritt vor");
    btnForward->OnClick = Bind(this, &TForm2::btnForwardClick);

    btnSlow = new platform::TButton(this);
    btnSlow->SetName("btnSlow");
    btnSlow->SetBounds(318, 8, 110, 25);
    btnSlow->SetCaption("Langsam: aus");
    btnSlow->SetHint("Eine Welle dauert dann 2 s statt 0,5 s");
    btnSlow->OnClick = Bind(this, &TForm2::btnSlowClick);

    btnWindow = new platform::TButton(this);
    btnWindow->SetName("btnWindow");
    btnWindow->SetBounds(433, 8, 140, 25);
    btnWindow->SetCaption("Fenster: 10 Wellen");
    btnWindow->SetHint("Wählt das Fenster der Zahlen: 10, 20, 50 oder 100 Wellen");
    btnWindow->OnClick = Bind(this, &TForm2::btnWindowClick);

    lblState = new platform::TLabel(this);
    lblState->SetName("lblState");
    lblState->SetBounds(584, 12, 400, 20);

    lblSentence = new platform::TLabel(this);
    lblSentence->SetName("lblSentence");
    lblSentence->SetBounds(8, 42, 988, 20);
    lblSentence->SetFont(TFont{kFontName, -15, TFontStyle::fsBold});
    lblSentence->SetWordWrap(true);

    lblLoad = new platform::TLabel(this);
    lblLoad->SetName("lblLoad");
    lblLoad->SetBounds(8, 64, 988, 20);
    lblLoad->SetWordWrap(true);

    imgStrip = new platform::TImage(this);
    imgStrip->SetName("imgStrip");
    imgStrip->SetBounds(1, 88, 1001, 81);
    imgStrip->SetAccessibleName("Verlauf der Sinuswellen");
    imgStrip->AccessibleRole = platform::TAccessibleRole::Chart;
    imgStrip->Describe = [this] { return host_.session->Description(*host_.strip); };

    imgLane = new platform::TImage(this);
    imgLane->SetName("imgLane");
    imgLane->SetBounds(1, 172, TeachingPictures::kLaneWidth, TeachingPictures::kLaneHeight);
    imgLane->SetAccessibleName("Summe je Welle");
    imgLane->SetAccessibleDescription("Für jede Welle im Verlauf die Summe, mit der sie verglichen wird, als "
                                      "Balken; die rote Linie ist die Schwelle 100, ab der der Triac leitet.");

    imgMains = new platform::TImage(this);
    imgMains->SetName("imgMains");
    imgMains->SetBounds(1, 320, TeachingPictures::kLaneWidth, TeachingPictures::kMainsHeight);
    imgMains->SetAccessibleName("Netzspannung je Welle");
    imgMains->SetAccessibleDescription("Für jede Welle im Verlauf eine Sinuswelle: voll, wenn der Triac sie "
                                       "durchlässt, blass, wenn er sie sperrt.");

    lblWindows = new platform::TLabel(this);
    lblWindows->SetName("lblWindows");
    lblWindows->SetBounds(8, 376, 988, 40);
    lblWindows->SetWordWrap(true);

    imgPhase = new platform::TImage(this);
    imgPhase->SetName("imgPhase");
    imgPhase->SetBounds(8, 424, TeachingPictures::kPhaseWidth, TeachingPictures::kPhaseHeight);
    imgPhase->SetAccessibleName("Phasenanschnitt mit gleicher Leistung");

    lblPhase = new platform::TLabel(this);
    lblPhase->SetName("lblPhase");
    lblPhase->SetBounds(216, 424, 780, 110);
    lblPhase->SetWordWrap(true);

    lblTable = new platform::TLabel(this);
    lblTable->SetName("lblTable");
    lblTable->SetBounds(8, 542, 988, 182);
    lblTable->SetWordWrap(true);

    SetTabOrder({btnRun, btnBack, btnForward, btnSlow, btnWindow});
}

void TForm2::Refresh()
{
    if (!Visible())
        return;
    const TeachingFigures f = TeachingFigures::Of(*host_.session, window_);
    const bool running = host_.session->Running();
    btnRun->SetCaption(running ? "Stop" : "Start");
    btnBack->SetEnabled(!running && f.CanStepBack);
    btnForward->SetEnabled(!running);
    btnSlow->SetCaption(host_.session->Slow() ? "Langsam: an" : "Langsam: aus");
    btnWindow->SetCaption("Fenster: " + std::to_string(window_) + " Wellen");
    lblState->SetCaption(running ? "Läuft" : "Angehalten: Schritt vor und Schritt zurück gehen Welle für Welle");
    lblSentence->SetCaption(f.Sentence.empty() ? "Noch keine Welle" : f.Sentence);
    lblLoad->SetCaption(f.Waiting.empty() ? f.Effect : f.Waiting);
    CopySurface(host_.strip->Canvas(), imgStrip->Image().Canvas());
    const std::vector<TeachingPictures::LaneWave> lane = LaneWaves(*host_.session);
    TeachingPictures::DrawLane(imgLane->Image().Canvas(), lane, f.Threshold, 0, TeachingPictures::Contrast::Normal);
    TeachingPictures::DrawMains(imgMains->Image().Canvas(), lane, 0, TeachingPictures::Contrast::Normal);
    lblWindows->SetCaption(WindowsText(f));
    const BurstFire& model = host_.session->Model();
    TeachingPictures::DrawPhase(imgPhase->Image().Canvas(),
                                TeachingSpectra::Of(Cycle::Of(model.CurrentLoad, model.WaveAccumulator)).Degrees);
    lblPhase->SetCaption(PhaseText(f));
    lblTable->SetCaption(TableText(f));
}

void TForm2::btnRunClick(platform::TObject* /*Sender*/)
{
    host_.StopOrStart();
}

void TForm2::btnBackClick(platform::TObject* /*Sender*/)
{
    if (!host_.session->Running())
        host_.session->StepBack(*host_.strip);
    Refresh();
}

void TForm2::btnForwardClick(platform::TObject* /*Sender*/)
{
    if (!host_.session->Running())
        host_.session->Tick(*host_.strip);
    Refresh();
}

void TForm2::btnSlowClick(platform::TObject* /*Sender*/)
{
    host_.session->SetSlow(!host_.session->Slow());
    host_.PaceChanged();
    Refresh();
}

void TForm2::btnWindowClick(platform::TObject* /*Sender*/)
{
    std::size_t next = 0;
    while (next < std::size(kWindows) && kWindows[next] != window_)
        ++next;
    window_ = kWindows[(next + 1) % std::size(kWindows)];
    Refresh();
}
