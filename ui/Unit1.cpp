#include "ui/Unit1.h"

#include <QImage>

#include "platform/Button.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/MaskEdit.h"
#include "platform/Shell.h"
#include "platform/StrToInt.h"
#include "platform/Timer.h"
#include "trace/StripDescription.h"

using platform::Bind;
using platform::TFontStyle;

TForm1* Form1 = nullptr;
BurstFire Model;
Trace Chart;

namespace {

const QString kFontName = QStringLiteral("MS Sans Serif");
constexpr int kWindowFontHeight = -11; // character height in pixels
constexpr int kLargeFontHeight = -16;
constexpr platform::TColor kWindowText = 0;
constexpr platform::TColor kBlue = platform::RGB(0, 0, 255);
constexpr int kTickInterval = 500; // in ms: one simulated full wave

// What the legend picture explains, for those who cannot see it.
const QString kLegendDescription = QStringLiteral(
    "Erklärt den Verlauf darüber. Jeder waagrechte Abschnitt von 10 Pixeln steht für eine volle "
    "Sinuswelle des Netzes. Unter jeder Welle steht ein kurzer schwarzer Strich, unter jeder zehnten "
    "ein langer roter: von einem roten Strich zum nächsten sind es 10 Sinuswellen, über den ganzen "
    "Streifen 100 Sinuswellen. Die obere Linie heißt Triac an: der Triac leitet, die Welle fließt "
    "durch die Last. Die untere Linie heißt Triac aus: der Triac sperrt die Welle.");

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    LoadLayout();
    DoCreate();
}

// The window's layout: every control's settings, created in this order, and the binding of
// their events to the handlers.
void TForm1::LoadLayout()
{
    setObjectName(QStringLiteral("Form1"));
    SetCaption(QStringLiteral("Form1"));
    SetClientSize(1004, 202);
    SetColor(kBackgroundColor);
    setFont(platform::MakeFont(kFontName, kWindowFontHeight));
    OnCreate = Bind(this, &TForm1::FormCreate);

    Pb = new platform::TImage(this);
    Pb->setObjectName(QStringLiteral("Pb"));
    Pb->setGeometry(1, 40, 1001, 81);
    // Where a scaled screen leaves room around the pictures, the trace sits on the legend.
    Pb->SetAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Pb->setAccessibleName(QStringLiteral("Verlauf der Sinuswellen"));
    Pb->AccessibleRole = QAccessible::Chart;
    Pb->Describe = [this] {
        return QString::fromStdString(
            StripDescription(Model.CurrentLoad, Chart.Started(Pb->Image()), Model.TriacOff, Timer1->Enabled()));
    };

    Label1 = new platform::TLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(224, 10, 49, 20);
    Label1->setFont(platform::MakeFont(kFontName, kLargeFontHeight));
    Label1->SetFontColor(kWindowText);
    Label1->SetCaption(QStringLiteral("% Last"));

    Image1 = new platform::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 121, 1001, 80);
    Image1->SetAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Image1->setAccessibleName(QStringLiteral("Legende"));
    Image1->setAccessibleDescription(kLegendDescription);
    Image1->SetPicture(QImage(QStringLiteral(":/legend/legend.bmp")));

    Label2 = new platform::TLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(408, 8, 436, 20);
    Label2->setFont(platform::MakeFont(kFontName, kLargeFontHeight, TFontStyle::fsBold | TFontStyle::fsItalic));
    Label2->SetFontColor(kBlue);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->SetCaption(QStringLiteral("https://de.wikipedia.org/wiki/Schwingungspaketsteuerung"));
    Label2->OnClick = Bind(this, &TForm1::Label2Click);
    Label2->OnMouseEnter = Bind(this, &TForm1::Label2MouseEnter);
    Label2->OnMouseLeave = Bind(this, &TForm1::Label2MouseLeave);
    Label2->setAccessibleDescription(QStringLiteral("Öffnet die Seite im Web-Browser"));

    Button1 = new platform::TButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(88, 8, 75, 25);
    Button1->SetCaption(QStringLiteral("Setze Wert"));
    Button1->OnClick = Bind(this, &TForm1::Button1Click);

    btnStop = new platform::TButton(this);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setGeometry(8, 8, 75, 25);
    btnStop->SetCaption(QStringLiteral("Stop"));
    btnStop->OnClick = Bind(this, &TForm1::btnStopClick);

    Edit1 = new platform::TMaskEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(168, 8, 49, 25);
    Edit1->setFont(platform::MakeFont(kFontName, kLargeFontHeight, TFontStyle::fsBold));
    Edit1->setText(QStringLiteral("10"));
    Edit1->setToolTip(QStringLiteral("nach Eingabe des Wertes mit  Button Setzen"));
    Edit1->OnClick = Bind(this, &TForm1::Edit1Click);
    Edit1->OnKeyPress = Bind(this, &TForm1::Edit1KeyPress);

    Timer1 = new platform::TTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(kTickInterval);
    Timer1->SetOnTimer(Bind(this, &TForm1::Timer1Timer));

    // "% Last" names the entry for assistive technology.
    Label1->setBuddy(Edit1);

    SetTabOrder({Edit1, Button1, btnStop});
}

void TForm1::FormCreate(QObject* /*Sender*/)
{
    SetCaption(QStringLiteral("Veranschaulichung Tamvorik nach Vorlage von Brisolt"));
    Chart.PrepareTrace(Pb->Image());
    Model.InitLoad(platform::StrToInt(Edit1->Text()));
    Timer1->SetEnabled(true);
}

void TForm1::Timer1Timer(QObject* /*Sender*/)
{
    Model.StepWave();
    Chart.DrawWave(Pb->Image(), Model.TriacOff);
}

void TForm1::Button1Click(QObject* /*Sender*/)
{
    Model.ApplyLoad(platform::StrToInt(Edit1->Text()));
}

void TForm1::btnStopClick(QObject* /*Sender*/)
{
    if (btnStop->Caption() == QLatin1String("Stop")) {
        btnStop->SetCaption(QStringLiteral("Start"));
        Timer1->SetEnabled(false);
    } else {
        btnStop->SetCaption(QStringLiteral("Stop"));
        Timer1->SetEnabled(true);
    }
}

void TForm1::Edit1Click(QObject* /*Sender*/)
{
    Edit1->selectAll();
}

void TForm1::Edit1KeyPress(QObject* /*Sender*/, char16_t& Key)
{
    if (Key < u'0' || Key > u'9')
        Key = 0;
}

void TForm1::Label2Click(QObject* /*Sender*/)
{
    platform::ShellOpen(Label2->Caption());
}

void TForm1::Label2MouseEnter(QObject* /*Sender*/)
{
    Label2->SetFontStyle(TFontStyle::fsBold | TFontStyle::fsItalic | TFontStyle::fsUnderline);
}

void TForm1::Label2MouseLeave(QObject* /*Sender*/)
{
    Label2->SetFontStyle(TFontStyle::fsBold | TFontStyle::fsItalic);
}
