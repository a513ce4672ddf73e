/*
 * Assembles the strip's spoken description from fixed German sentences, independent of the
 * teaching's current language.
 */
#include "teach/StripDescription.h"

#include "model/RecentWaves.h"

std::string StripDescription(int load, bool anyWave, bool triacOff, const RecentWaves& recent, bool running)
{
    std::string text = "Wirksame Last: " + std::to_string(load) + " %. ";
    // Before the first wave triacOff is ignored.
    if (!anyWave)
        text += "Noch keine Sinuswelle. ";
    else if (triacOff)
        text += "Letzte Sinuswelle gesperrt: Triac aus, kein Strom. ";
    else
        text += "Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. ";
    // A single wave is already covered by the sentence above, so the count appears from two waves
    // on.
    if (anyWave && recent.Count() > 1) {
        text += "Von den letzten " + std::to_string(recent.Count()) + " Wellen " + std::to_string(recent.On()) +
                " an. ";
    }
    text += running ? "Die Animation läuft." : "Die Animation ist angehalten.";
    return text;
}
