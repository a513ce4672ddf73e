/*
 * Builds the main window and passes its events to the one session, which draws on the image of Pb.
 * The constructor lays out the controls, and FormCreate then prepares the session and starts the
 * timer. From there each tick, applied load or stop/start changes the session first and refreshes
 * the teaching window afterwards, so that an open one shows the new state. The timer, the
 * session's running flag and the stop button's caption must change together.
 */
#include "ui/Unit1.h"

#include "model/StrToInt.h"
#include "model/LoadEntry.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "platform/Shell.h"
#include "platform/Timer.h"
#include "teach/FigureWords.h"
#include "teach/StripDescription.h"
#include "ui/Unit2.h"

using platform::Bind;
using platform::TAlignment;
using platform::TFont;
using platform::TFontStyle;

TForm1* Form1 = nullptr;
// Must stay above Model and Chart: globals in one source file are initialised in the order of
// their definitions, and both references are taken from this object.
Session Session1;
BurstFire& Model = Session1.Model();
Trace& Chart = Session1.Tracing();

namespace {

const char* const kFontName = "MS Sans Serif";
constexpr int kWindowFontHeight = -11; // character height in pixels
constexpr int kLargeFontHeight = -16;
constexpr draw::TColor kWindowText = 0;
constexpr draw::TColor kBlue = draw::RGB(0, 0, 255);

// What the legend picture explains, for those who cannot see it.
const char* const kLegendDescription =
    "Erklärt den Verlauf darüber. Jeder waagrechte Abschnitt von 10 Pixeln steht für eine volle "
    "Sinuswelle des Netzes. Unter jeder Welle steht ein kurzer schwarzer Strich, unter jeder zehnten "
    "ein langer roter: von einem roten Strich zum nächsten sind es 10 Sinuswellen, über den ganzen "
    "Streifen 100 Sinuswellen. Die obere Linie heißt Triac an: der Triac leitet, die Welle fließt "
    "durch die Last. Die untere Linie heißt Triac aus: der Triac sperrt die Welle.";

} // namespace

TForm1::TForm1(platform::TComponent* owner) : TForm(owner)
{
    // Comes first because FormCreate, bound to OnCreate in there, uses Pb, Edit1 and Timer1, which
    // are null until the layout is built.
    LoadLayout();
    DoCreate();
}

// The window's layout: every control's settings, created in this order, and the binding of
// their events to the handlers.
void TForm1::LoadLayout()
{
    SetName("Form1");
    SetCaption("Form1");
    SetClientSize(1004, 202);
    SetColor(kBackgroundColor);
    SetFont(TFont{kFontName, kWindowFontHeight, {}});
    OnCreate = Bind(this, &TForm1::FormCreate);
    OnHelp = Bind(this, &TForm1::FormHelp);
    AddSystemMenuItem("So funktioniert es …", Bind(this, &TForm1::FormHelp));

    Pb = new platform::TImage(this);
    Pb->SetName("Pb");
    Pb->SetBounds(1, 40, 1001, 81);
    // Where a scaled screen leaves room around the pictures, the trace sits on the legend.
    Pb->SetAlignment(TAlignment::HCenter | TAlignment::Bottom);
    Pb->SetAccessibleName(kStripName);
    Pb->AccessibleRole = platform::TAccessibleRole::Chart;
    // Evaluated at each call, so the description follows the session's state, whereas the legend's
    // text below is fixed.
    Pb->Describe = [this] { return Session1.Description(Pb->Image()); };
    Pb->SetPopupMenu({{"So funktioniert es …", Bind(this, &TForm1::FormHelp)}});

    Label1 = new platform::TLabel(this);
    Label1->SetName("Label1");
    Label1->SetBounds(224, 10, 49, 20);
    Label1->SetFont(TFont{kFontName, kLargeFontHeight, {}});
    Label1->SetFontColor(kWindowText);
    Label1->SetCaption("% Last");

    Image1 = new platform::TImage(this);
    Image1->SetName("Image1");
    // Row 121 is where the trace ends (40 + 81). With the trace aligned to the bottom and the
    // legend to the top, the two pictures meet there.
    Image1->SetBounds(1, 121, 1001, 80);
    Image1->SetAlignment(TAlignment::HCenter | TAlignment::Top);
    Image1->SetAccessibleName("Legende");
    Image1->SetAccessibleDescription(kLegendDescription);
    Image1->SetPictureResource("legend");

    Label2 = new platform::TLabel(this);
    Label2->SetName("Label2");
    Label2->SetBounds(408, 8, 436, 20);
    Label2->SetFont(TFont{kFontName, kLargeFontHeight, TFontStyle::fsBold | TFontStyle::fsItalic});
    Label2->SetFontColor(kBlue);
    Label2->SetCursor(platform::TCursor::HandPoint);
    Label2->SetCaption("https://de.wikipedia.org/wiki/Schwingungspaketsteuerung");
    Label2->OnClick = Bind(this, &TForm1::Label2Click);
    Label2->OnMouseEnter = Bind(this, &TForm1::Label2MouseEnter);
    Label2->OnMouseLeave = Bind(this, &TForm1::Label2MouseLeave);
    Label2->SetAccessibleDescription("Öffnet die Seite im Web-Browser");

    Button1 = new platform::TButton(this);
    Button1->SetName("Button1");
    Button1->SetBounds(88, 8, 75, 25);
    Button1->SetCaption("Setze Wert");
    Button1->OnClick = Bind(this, &TForm1::Button1Click);

    btnStop = new platform::TButton(this);
    btnStop->SetName("btnStop");
    btnStop->SetBounds(8, 8, 75, 25);
    btnStop->SetCaption(FigureWords::kStop);
    btnStop->OnClick = Bind(this, &TForm1::btnStopClick);

    Edit1 = new platform::TMaskEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetBounds(168, 8, 49, 25);
    Edit1->SetFont(TFont{kFontName, kLargeFontHeight, TFontStyle::fsBold});
    Edit1->SetText("10");
    Edit1->SetHint("nach Eingabe des Wertes mit  Button Setzen");
    Edit1->OnClick = Bind(this, &TForm1::Edit1Click);
    Edit1->OnKeyPress = Bind(this, &TForm1::Edit1KeyPress);

    Timer1 = new platform::TTimer(this);
    Timer1->SetName("Timer1");
    // Stays off until FormCreate has set up the session that Timer1Timer advances.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(Session1.TickInterval());
    Timer1->SetOnTimer(Bind(this, &TForm1::Timer1Timer));

    // "% Last" names the entry for assistive technology.
    Label1->SetFocusControl(Edit1);

    // The link comes last: a user of the keyboard opens it with Return or Space.
    SetTabOrder({Edit1, Button1, btnStop, Label2});
}

void TForm1::FormCreate(platform::TObject* /*Sender*/)
{
    SetCaption("Veranschaulichung Tamvorik nach Vorlage von Brisolt");
    // Takes the starting load from the entry, "10" by the layout, and comes before the timer is
    // enabled so that the first tick finds a prepared session.
    Session1.Create(Pb->Image(), Edit1->Text());
    Timer1->SetEnabled(true);
    Session1.SetRunning(true);
}

void TForm1::Timer1Timer(platform::TObject* /*Sender*/)
{
    // The tick comes before the refresh because the teaching window copies its strip from this
    // image.
    Session1.Tick(Pb->Image());
    TeachingFollows();
}

void TForm1::Button1Click(platform::TObject* /*Sender*/)
{
    // If Apply throws, the handler ends here and the teaching window is not refreshed.
    Session1.Apply(Edit1->Text());
    TeachingFollows();
}

void TForm1::btnStopClick(platform::TObject* /*Sender*/)
{
    // The caption is the state that the toggle reads: kStop means running. Setting it elsewhere
    // without the timer and the session would make the next press act the wrong way round. The
    // teaching window's run button arrives here too, through the callback given in ShowTeaching.
    if (btnStop->Caption() == FigureWords::kStop) {
        btnStop->SetCaption(FigureWords::kStart);
        Timer1->SetEnabled(false);
        Session1.SetRunning(false);
    } else {
        btnStop->SetCaption(FigureWords::kStop);
        Timer1->SetEnabled(true);
        Session1.SetRunning(true);
    }
    TeachingFollows();
}

void TForm1::FormHelp(platform::TObject* /*Sender*/)
{
    ShowTeaching();
}

void TForm1::ShowTeaching()
{
    // Created on first use; the destructor of TForm2 sets Form2 back to null, so a later call
    // builds a new one. The window works on this session and this strip image rather than on its
    // own. Its two callbacks toggle the run and, after a change of pace, give Timer1 the session's
    // new interval.
    if (Form2 == nullptr)
        Form2 = new TForm2(this, {&Session1, &Pb->Image(), [this] { btnStopClick(btnStop); },
                                  [this] { Timer1->SetInterval(Session1.TickInterval()); }});
    // Showing comes before refreshing, because Refresh returns at once while the window is not
    // visible.
    Form2->ShowBeside(*this);
    Form2->Refresh();
}

void TForm1::TeachingFollows()
{
    // Null until the teaching window is first opened, and again after it is destroyed.
    if (Form2 != nullptr)
        Form2->Refresh();
}

void TForm1::Edit1Click(platform::TObject* /*Sender*/)
{
    // Selects the old value so that typing replaces it.
    Edit1->SelectAll();
}

void TForm1::Edit1KeyPress(platform::TObject* /*Sender*/, char16_t& Key)
{
    // Key is a reference: setting it to 0 drops the character before it reaches the entry.
    if (!LoadEntry::Typable(Key))
        Key = 0;
}

void TForm1::Label2Click(platform::TObject* /*Sender*/)
{
    // The visible caption is also the address opened, so changing the label's text changes the
    // target.
    platform::ShellOpen(Label2->Caption());
}

void TForm1::Label2MouseEnter(platform::TObject* /*Sender*/)
{
    Label2->SetFontStyle(TFontStyle::fsBold | TFontStyle::fsItalic | TFontStyle::fsUnderline);
}

void TForm1::Label2MouseLeave(platform::TObject* /*Sender*/)
{
    // Must match the style set in LoadLayout, or the link would look different after the pointer's
    // first visit.
    Label2->SetFontStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
}
