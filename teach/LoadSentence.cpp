#include "teach/LoadSentence.h"

#include "model/Cycle.h"

namespace {

constexpr int kPercent = 100;

} // namespace

std::string LoadSentence::Waiting(int pending)
{
    return "Neue Last " + std::to_string(pending) + " % wartet: wirksam mit der nächsten durchgelassenen Welle";
}

std::string LoadSentence::Effect(int load, const Cycle& cycle)
{
    if (load <= kPercent)
        return {};
    const Spread::Range range = cycle.Windows(kPercent);
    std::string text = std::to_string(load) + " wirkt wie " + std::to_string(range.Min);
    if (range.Max != range.Min)
        text += " bis " + std::to_string(range.Max);
    return text + " von 100 Wellen: die Summe läuft bei 256 über";
}

std::string LoadSentence::ForLoad(int load, const Cycle& cycle)
{
    std::string text = "bei " + std::to_string(load) + " %";
    if (load > kPercent)
        text += " (wirkt wie " + std::to_string(cycle.Percent()) + " %)";
    return text;
}
