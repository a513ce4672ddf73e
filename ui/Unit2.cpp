#include "ui/Unit2.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/Session.h"
#include "teach/TeachingFigures.h"
#include "teach/Language.h"
#include "teach/Tasks.h"
#include "teach/TeachingView.h"
#include "teach/Words.h"
#include "model/LoadEntry.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "teach/FigureWords.h"
#include "teach/StripDescription.h"
#include "draw/TeachingPictures.h"

using platform::Bind;
using platform::TFont;
using platform::TFontStyle;

TForm2* Form2 = nullptr;

namespace {

const char* const kFontName = "MS Sans Serif";
constexpr int kFontHeight = -13; // character height in pixels
constexpr int kTableRows = 4;    // the latest waves in the table

// A part's figures under its heading, a figure after its term: "Bestmöglich: 3 bis 4 an".
std::string PartText(const TeachingView::Part& part)
{
    std::string text = part.Title + " " + part.ForLoad;
    for (const TeachingView::Figure& figure : part.Figures)
        text += "\n" + figure.Term + ": " + figure.Value;
    return text;
}

// The latest waves under their caption, one sentence each, the latest last.
std::string LatestText(const TeachingView& view)
{
    std::string text = view.TableCaption + ":";
    for (const std::string& line : view.Latest)
        text += "\n" + line;
    return text;
}

// "Wählt das Fenster der Zahlen: 10, 20, 50 oder 100 Wellen".
std::string WindowHint()
{
    std::string sizes;
    for (std::size_t i = 0; i + 1 < std::size(kWindowSizes); ++i)
        sizes += std::to_string(kWindowSizes[i]) + (i + 2 < std::size(kWindowSizes) ? ", " : FigureWords::Term(Text::orLast));
    sizes += FigureWords::Waves(kWindowSizes[std::size(kWindowSizes) - 1]);
    return Words::Current().Fill(Text::chooseWindow, {sizes});
}

// Copies a surface's pixels onto another of the same size: only the pixels that differ, a run
// of one colour at a time, so that the copy repaints only what changed. A tick changes a few
// columns of some rows: rows and runs of pixels that stayed are passed over whole.
void CopySurface(const draw::Surface& from, draw::Surface& to)
{
    const std::uint32_t* bits = from.Bits();
    const std::uint32_t* old = to.Bits();
    const int width = from.Width();
    for (int y = 0; y < from.Height(); ++y) {
        const std::uint32_t* row = bits + static_cast<std::ptrdiff_t>(y) * width;
        const std::uint32_t* oldRow = old + static_cast<std::ptrdiff_t>(y) * width;
        if (std::memcmp(row, oldRow, static_cast<std::size_t>(width) * sizeof(std::uint32_t)) == 0)
            continue;
        int x = 0;
        while (x < width) {
            constexpr int kRun = 16;
            if (x + kRun <= width && std::memcmp(row + x, oldRow + x, kRun * sizeof(std::uint32_t)) == 0) {
                x += kRun;
                continue;
            }
            if (row[x] == oldRow[x]) {
                ++x;
                continue;
            }
            const std::uint32_t word = row[x];
            int end = x + 1;
            while (end < width && row[end] == word && oldRow[end] != word)
                ++end;
            to.SetPenColor(draw::RGB(static_cast<std::uint8_t>(word >> 16U), static_cast<std::uint8_t>(word >> 8U),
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
    const TeachingView view = TeachingView::Of(host_.session->Now(), window_, kTableRows);
    SetName("Form2");
    // Fits a 1366 x 768 screen at 100 % under its task bar and the window's title bar; on a
    // smaller or more scaled screen it opens cut to the work area and scrolls.
    SetClientSize(1004, 660);
    SetScrollable(true);
    SetCloseOnEscape(true);
    SetColor(kBackgroundColor);
    SetFont(TFont{kFontName, kFontHeight, {}});

    btnRun = new platform::TButton(this);
    btnRun->SetName("btnRun");
    btnRun->SetBounds(8, 8, 75, 25);
    btnRun->SetCaption(view.RunCaption);
    btnRun->OnClick = Bind(this, &TForm2::btnRunClick);

    btnBack = new platform::TButton(this);
    btnBack->SetName("btnBack");
    btnBack->SetBounds(88, 8, 110, 25);
    btnBack->OnClick = Bind(this, &TForm2::btnBackClick);

    btnForward = new platform::TButton(this);
    btnForward->SetName("btnForward");
    btnForward->SetBounds(203, 8, 110, 25);
    btnForward->OnClick = Bind(this, &TForm2::btnForwardClick);

    btnSlow = new platform::TButton(this);
    btnSlow->SetName("btnSlow");
    btnSlow->SetBounds(318, 8, 110, 25);
    btnSlow->SetCaption(view.SlowCaption);
    btnSlow->OnClick = Bind(this, &TForm2::btnSlowClick);

    btnWindow = new platform::TButton(this);
    btnWindow->SetName("btnWindow");
    btnWindow->SetBounds(433, 8, 140, 25);
    btnWindow->SetCaption(view.WindowCaption);
    btnWindow->OnClick = Bind(this, &TForm2::btnWindowClick);

    lblState = new platform::TLabel(this);
    lblState->SetName("lblState");
    lblState->SetBounds(584, 12, 96, 20);
    lblState->SetWordWrap(true); // keeps its bounds for every language's word

    // A new load from here too, laid out as in the main window: "Setze Wert", the entry, "% Last".
    btnApply = new platform::TButton(this);
    btnApply->SetName("btnApply");
    btnApply->SetBounds(690, 8, 75, 25);
    btnApply->OnClick = Bind(this, &TForm2::btnApplyClick);

    edtLoad = new platform::TMaskEdit(this);
    edtLoad->SetName("edtLoad");
    edtLoad->SetBounds(770, 8, 49, 25);
    edtLoad->SetFont(TFont{kFontName, kFontHeight, TFontStyle::fsBold});
    edtLoad->SetText(std::to_string(host_.session->Model().PendingLoad));
    edtLoad->OnClick = Bind(this, &TForm2::edtLoadClick);
    edtLoad->OnKeyPress = Bind(this, &TForm2::edtLoadKeyPress);

    lblLoadUnit = new platform::TLabel(this);
    lblLoadUnit->SetName("lblLoadUnit");
    lblLoadUnit->SetBounds(826, 12, 60, 20);
    lblLoadUnit->SetFocusControl(edtLoad);

    btnGerman = new platform::TButton(this);
    btnGerman->SetName("btnGerman");
    btnGerman->SetBounds(890, 8, 54, 25);
    btnGerman->SetCaption(LanguageName(Language::German));
    btnGerman->OnClick = Bind(this, &TForm2::btnLanguageClick);

    btnEnglish = new platform::TButton(this);
    btnEnglish->SetName("btnEnglish");
    btnEnglish->SetBounds(946, 8, 54, 25);
    btnEnglish->SetCaption(LanguageName(Language::English));
    btnEnglish->OnClick = Bind(this, &TForm2::btnLanguageClick);

    lblSentence = new platform::TLabel(this);
    lblSentence->SetName("lblSentence");
    lblSentence->SetBounds(8, 38, 988, 38); // two lines for a sum that passed 255 and a new load
    lblSentence->SetFont(TFont{kFontName, -15, TFontStyle::fsBold});
    lblSentence->SetWordWrap(true);

    lblLoad = new platform::TLabel(this);
    lblLoad->SetName("lblLoad");
    lblLoad->SetBounds(8, 78, 988, 16);
    lblLoad->SetWordWrap(true);

    imgStrip = new platform::TImage(this);
    imgStrip->SetName("imgStrip");
    imgStrip->SetBounds(1, 96, 1001, 81);
    imgStrip->AccessibleRole = platform::TAccessibleRole::Chart;
    imgStrip->Describe = [this] { return host_.session->Description(*host_.strip); };

    imgLane = new platform::TImage(this);
    imgLane->SetName("imgLane");
    imgLane->SetBounds(1, 180, TeachingPictures::kLaneWidth, TeachingPictures::kLaneHeight);

    imgMains = new platform::TImage(this);
    imgMains->SetName("imgMains");
    imgMains->SetBounds(1, 328, TeachingPictures::kLaneWidth, TeachingPictures::kMainsHeight);

    // Under the pictures, side by side: how evenly the waves spread, and the phase angle's
    // drawing with its figures beside it; under both the spectra in words, then the table.
    lblWindows = new platform::TLabel(this);
    lblWindows->SetName("lblWindows");
    lblWindows->SetBounds(8, 384, 392, 96);
    lblWindows->SetWordWrap(true);

    imgPhase = new platform::TImage(this);
    imgPhase->SetName("imgPhase");
    imgPhase->SetBounds(408, 386, TeachingPictures::kPhaseWidth, TeachingPictures::kPhaseHeight);

    lblPhase = new platform::TLabel(this);
    lblPhase->SetName("lblPhase");
    lblPhase->SetBounds(616, 384, 380, 96);
    lblPhase->SetWordWrap(true);

    lblSpectra = new platform::TLabel(this);
    lblSpectra->SetName("lblSpectra");
    lblSpectra->SetBounds(8, 484, 988, 60);
    lblSpectra->SetWordWrap(true);

    lblTable = new platform::TLabel(this);
    lblTable->SetName("lblTable");
    lblTable->SetBounds(8, 548, 988, 80);
    lblTable->SetWordWrap(true);

    LoadPages();

    std::vector<platform::TControl*> order{btnRun, btnBack, btnForward, btnSlow, btnWindow, edtLoad, btnApply,
                                           btnGerman, btnEnglish};
    for (const TaskControls& task : tasks) {
        order.push_back(task.answer);
        order.push_back(task.check);
    }
    order.insert(order.end(), pageButtons.begin(), pageButtons.end());
    SetTabOrder(order);
    ShowWords();
}

void TForm2::LoadPages()
{
    const auto label = [this](const char* name, int y, int height, bool heading = false, int left = 8,
                              int width = 988) {
        auto* l = new platform::TLabel(this);
        l->SetName(name);
        l->SetBounds(left, y, width, height);
        l->SetWordWrap(true);
        if (heading)
            l->SetFont(TFont{kFontName, -15, TFontStyle::fsBold});
        return l;
    };
    pages_.push_back({imgStrip, imgLane, imgMains, lblWindows, imgPhase, lblPhase, lblSpectra, lblTable});

    lblIntroTitle = label("lblIntroTitle", 96, 20, true);
    lblIntro = label("lblIntro", 120, 100);
    lblMainsNote = label("lblMainsNote", 224, 36);
    pages_.push_back({lblIntroTitle, lblIntro, lblMainsNote});

    lblWhyTitle = label("lblWhyTitle", 96, 20, true);
    lblWhy = label("lblWhy", 120, 120);
    lblSpectrumCaption = label("lblSpectrumCaption", 244, 18);
    // The table's head, burst fire's lines beside 50 Hz and its odd multiples, the distortion.
    lblSpectrumHz = label("lblSpectrumHz", 264, 260, false, 8, 180);
    lblSpectrumBurst = label("lblSpectrumBurst", 264, 260, false, 196, 260);
    lblSpectrumPhase = label("lblSpectrumPhase", 264, 260, false, 464, 300);
    pages_.push_back({lblWhyTitle, lblWhy, lblSpectrumCaption, lblSpectrumHz, lblSpectrumBurst, lblSpectrumPhase});

    // The tasks in two columns: the question, the answer with its unit and "Prüfen", the verdict.
    lblTasksTitle = label("lblTasksTitle", 96, 20, true);
    lblTasksIntro = label("lblTasksIntro", 118, 34);
    pages_.push_back({lblTasksTitle, lblTasksIntro});
    for (std::size_t i = 0; i < Tasks::All().size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const int left = i % 2 == 0 ? 8 : 506;
        const int y = 156 + static_cast<int>(i / 2) * 118;
        TaskControls task;
        task.question = label(("lblTask" + n).c_str(), y, 34, false, left, 490);
        task.answer = new platform::TMaskEdit(this);
        task.answer->SetName("edtTask" + n);
        task.answer->SetBounds(left, y + 36, 110, 25);
        task.unit = label(("lblTaskUnit" + n).c_str(), y + 40, 20, false, left + 116, 100);
        task.unit->SetFocusControl(task.answer);
        task.check = new platform::TButton(this);
        task.check->SetName("btnCheck" + n);
        task.check->SetBounds(left + 222, y + 36, 75, 25);
        task.check->OnClick = Bind(this, &TForm2::btnCheckClick);
        task.result = label(("lblTaskResult" + n).c_str(), y + 63, 52, false, left, 490);
        tasks.push_back(task);
        pages_.back().insert(pages_.back().end(), {task.question, task.answer, task.unit, task.check, task.result});
    }

    lblGlossaryTitle = label("lblGlossaryTitle", 96, 20, true);
    pages_.push_back({lblGlossaryTitle});
    for (std::size_t i = 0; i < TeachingView::Glossary().size(); ++i) {
        glossary.push_back(label(("lblTerm" + std::to_string(i + 1)).c_str(), 120 + static_cast<int>(i) * 46, 46));
        pages_.back().push_back(glossary.back());
    }

    // The pages' buttons along the window's foot.
    static constexpr int kPageLeft[] = {8, 153, 258, 428, 528};
    static constexpr int kPageWidth[] = {140, 100, 165, 95, 95};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        auto* button = new platform::TButton(this);
        button->SetName("btnPage" + std::to_string(i + 1));
        button->SetBounds(kPageLeft[i], 632, kPageWidth[i], 25);
        button->OnClick = Bind(this, &TForm2::btnPageClick);
        pageButtons.push_back(button);
    }
    ShowPage(0);
}

void TForm2::ShowPage(std::size_t page)
{
    page_ = page;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        for (platform::TControl* control : pages_[i])
            control->SetVisible(i == page);
        // The page shown is the one that cannot be chosen.
        pageButtons[i]->SetEnabled(i != page);
    }
}

void TForm2::btnPageClick(platform::TObject* Sender)
{
    for (std::size_t i = 0; i < pageButtons.size(); ++i) {
        if (Sender != pageButtons[i])
            continue;
        // The button pressed becomes unusable: the focus goes to the next page's first.
        pageButtons[(i + 1) % pageButtons.size()]->Focus();
        ShowPage(i);
        Refresh();
    }
}

void TForm2::ShowWords()
{
    SetCaption(FigureWords::Term(Text::windowTitle));
    btnBack->SetCaption(FigureWords::Term(Text::stepBack));
    btnForward->SetCaption(FigureWords::Term(Text::stepForward));
    btnSlow->SetHint(Words::Current().Fill(
        Text::slowInstead, {FigureWords::PerWave(Session::kSlowTickMs), FigureWords::PerWave(Session::kTickMs)}));
    btnWindow->SetHint(WindowHint());
    btnApply->SetCaption(FigureWords::Term(Text::setValue));
    lblLoadUnit->SetCaption(FigureWords::Term(Text::loadUnit));
    // The language in use is the one that cannot be chosen.
    btnGerman->SetEnabled(CurrentLanguage() != Language::German);
    btnEnglish->SetEnabled(CurrentLanguage() != Language::English);
    imgStrip->SetAccessibleName(FigureWords::Term(Text::stripName));
    imgLane->SetAccessibleName(FigureWords::Term(Text::laneName));
    imgLane->SetAccessibleDescription(FigureWords::Term(Text::laneDescription));
    imgMains->SetAccessibleName(FigureWords::Term(Text::mainsName));
    imgMains->SetAccessibleDescription(FigureWords::Term(Text::mainsDescription));
    imgPhase->SetAccessibleName(FigureWords::Term(Text::phasePictureName));

    const Words& words = Words::Current();
    lblIntroTitle->SetCaption(words[Text::teachTitle]);
    lblIntro->SetCaption(TeachingView::Unlinked(words[Text::teachIntro]));
    lblMainsNote->SetCaption(FigureWords::MainsNote(host_.session->TickInterval()));
    lblWhy->SetCaption(std::string(words[Text::why1]) + "\n" + words[Text::why2]);
    lblSpectrumCaption->SetCaption(words[Text::spectrumCaption]);
    lblTasksTitle->SetCaption(words[Text::tasksTitle]);
    lblTasksIntro->SetCaption(TeachingView::Unlinked(words[Text::tasksIntro]));
    const std::vector<Tasks::Task> all = Tasks::All();
    for (std::size_t i = 0; i < tasks.size() && i < all.size(); ++i) {
        tasks[i].question->SetCaption(std::to_string(i + 1) + ". " + all[i].question);
        tasks[i].answer->SetAccessibleName(std::string(words[Text::answer]) + " " + std::to_string(i + 1));
        tasks[i].unit->SetCaption(all[i].unit);
        tasks[i].check->SetCaption(words[Text::check]);
        tasks[i].result->SetCaption("");
    }
    lblGlossaryTitle->SetCaption(words[Text::glossaryTitle]);
    const Text pageNames[] = {Text::pageWaves, Text::pageIntro, Text::whyTitle, Text::tasksTitle, Text::glossaryTitle};
    for (std::size_t i = 0; i < pageButtons.size() && i < std::size(pageNames); ++i)
        pageButtons[i]->SetCaption(words[pageNames[i]]);
    const std::vector<TeachingView::Figure> terms = TeachingView::Glossary();
    for (std::size_t i = 0; i < glossary.size() && i < terms.size(); ++i)
        glossary[i]->SetCaption(terms[i].Term + ": " + terms[i].Value);
}

void TForm2::Refresh()
{
    if (!Visible())
        return;
    const Moment now = host_.session->Now();
    const TeachingView view = TeachingView::Of(now, window_, kTableRows);
    const TeachingFigures& f = view.Figures;
    btnRun->SetCaption(view.RunCaption);
    // While the animation stands, the step buttons are described by the latest wave's sentence in
    // words for speech: a screen reader says it once when a step changes it, and reads it with
    // the button that the focus comes to.
    if (!view.StepDescription.empty()) {
        btnBack->SetAccessibleDescription(view.StepDescription);
        btnForward->SetAccessibleDescription(view.StepDescription);
    }
    // A step button that the change disables while it has the focus hands the focus on first,
    // so that the keyboard never loses it.
    const TeachingView::Control focused = btnBack->Focused()      ? TeachingView::Control::Back
                                          : btnForward->Focused() ? TeachingView::Control::Forward
                                                                  : TeachingView::Control::None;
    switch (view.FocusFrom(focused)) {
    case TeachingView::Control::Forward:
        btnForward->Focus();
        break;
    case TeachingView::Control::Run:
        btnRun->Focus();
        break;
    default:
        break;
    }
    btnForward->SetEnabled(view.CanStepForward);
    btnBack->SetEnabled(view.CanStepBack);
    btnSlow->SetCaption(view.SlowCaption);
    btnWindow->SetCaption(view.WindowCaption);
    lblState->SetCaption(view.State);
    lblSentence->SetCaption(view.Sentence);
    lblLoad->SetCaption(view.LoadLine);
    CopySurface(host_.strip->Canvas(), imgStrip->Image().Canvas());
    const std::vector<TeachingPictures::LaneWave> lane = LaneWaves(now);
    laneUpdater_.Update(imgLane->Image().Canvas(), lane, f.Threshold, 0, TeachingPictures::Contrast::Normal);
    mainsUpdater_.Update(imgMains->Image().Canvas(), lane, 0, 0, TeachingPictures::Contrast::Normal);
    lblWindows->SetCaption(PartText(view.Spread));
    // The phase drawing changes only with the load in effect.
    if (f.Phase.Degrees != phaseDrawn_) {
        TeachingPictures::DrawPhase(imgPhase->Image().Canvas(), f.Phase.Degrees);
        phaseDrawn_ = f.Phase.Degrees;
    }
    lblPhase->SetCaption(PartText(view.Phase));
    lblSpectra->SetCaption(view.Spectra);
    lblTable->SetCaption(LatestText(view));

    lblWhyTitle->SetCaption(std::string(FigureWords::Term(Text::whyTitle)) + " " + f.ForLoad);
    const Words& words = Words::Current();
    std::string hz = words[Text::frequency];
    std::string burst = words[Text::spectrumBurst];
    std::string phase = words[Text::spectrumPhase];
    for (const TeachingView::SpectrumLine& line : view.Spectrum) {
        hz += "\n" + line.Hz;
        burst += "\n" + line.Burst;
        phase += "\n" + line.Phase;
    }
    lblSpectrumHz->SetCaption(hz + "\n" + words[Text::thd]);
    lblSpectrumBurst->SetCaption(burst + "\n" + words[Text::thdBurst]);
    lblSpectrumPhase->SetCaption(phase + "\n" + view.Thd);
}

// "Prüfen": the task's answer checked by the core; the verdict stands beside it and describes
// the answer's field, so that a screen reader says it there.
void TForm2::btnCheckClick(platform::TObject* Sender)
{
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (Sender != tasks[i].check)
            continue;
        const Tasks::Result result = Tasks::Check(static_cast<int>(i), tasks[i].answer->Text());
        tasks[i].result->SetCaption(result.text);
        tasks[i].answer->SetAccessibleDescription(result.text);
    }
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

// "Setze Wert" here: the entry's text applied to the main window's session, as the main window's
// "Setze Wert" applies its own; a text that is no integer ends the handler with the conversion's
// error, which the error box shows.
void TForm2::btnApplyClick(platform::TObject* /*Sender*/)
{
    host_.session->Apply(edtLoad->Text());
    Refresh();
}

void TForm2::edtLoadClick(platform::TObject* /*Sender*/)
{
    edtLoad->SelectAll();
}

// The main window's digit rule: a typed character other than a digit is dropped.
void TForm2::edtLoadKeyPress(platform::TObject* /*Sender*/, char16_t& Key)
{
    if (!LoadEntry::Typable(Key))
        Key = 0;
}

// The teaching in the other language; the run, the entry and the main window stay as they are.
void TForm2::btnLanguageClick(platform::TObject* Sender)
{
    const Language chosen = Sender == btnEnglish ? Language::English : Language::German;
    // The button pressed becomes unusable: the focus goes to the other one first.
    (chosen == Language::English ? btnGerman : btnEnglish)->Focus();
    SetCurrentLanguage(chosen);
    ShowWords();
    phaseDrawn_ = -1.0;
    Refresh();
}

void TForm2::btnWindowClick(platform::TObject* /*Sender*/)
{
    std::size_t next = 0;
    while (next < std::size(kWindowSizes) && kWindowSizes[next] != window_)
        ++next;
    window_ = kWindowSizes[(next + 1) % std::size(kWindowSizes)];
    Refresh();
}
