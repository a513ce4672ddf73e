#include "teach/SpectrumSentence.h"

#include "teach/FigureWords.h"

namespace {

std::string Decimal(double value)
{
    return FigureWords::Decimal(value, 1);
}

} // namespace

std::string SpectrumSentence::Burst(const std::string& forLoad, int period, int onWaves)
{
    std::string text = "Schwingungspaket " + forLoad + ": ";
    if (onWaves == 0)
        return text + "Der Triac lässt keine Welle durch, es fließt kein Strom.";
    if (period == 1)
        return text + "Jede Welle geht durch, der Strom ist die reine 50-Hz-Schwingung des Netzes.";
    return text + "Das Muster wiederholt sich alle " + std::to_string(period) +
           " Wellen, so liegen die Linien im Abstand von " + Decimal(50.0 / period) + " Hz (50 Hz durch " +
           std::to_string(period) + ") um 50 Hz; bei 150, 250 und 350 Hz ist nichts.";
}

std::string SpectrumSentence::PhaseAngle(double degrees, double thirdPercent, double thdPercent)
{
    std::string text = "Phasenanschnitt mit α = " + Decimal(degrees) + "°: ";
    if (degrees >= 180.0)
        return text + "Der Triac zündet nie, es fließt kein Strom.";
    return text + "Die 3. Oberschwingung (150 Hz) hat " + Decimal(thirdPercent) +
           " % der Grundschwingung, alle Oberschwingungen zusammen (THD) " + Decimal(thdPercent) + " %.";
}
