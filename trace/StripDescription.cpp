/*
 * Joins the load, one of three wave sentences and the run state; triacOff counts only once anyWave
 * is true, so its value before the first wave is ignored.
 */
#include "trace/StripDescription.h"

std::string StripDescription(int load, bool anyWave, bool triacOff, bool running)
{
    std::string text = "Wirksame Last: " + std::to_string(load) + " %. ";
    if (!anyWave)
        text += "Noch keine Sinuswelle. ";
    else if (triacOff)
        text += "Letzte Sinuswelle gesperrt: Triac aus, kein Strom. ";
    else
        text += "Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. ";
    text += running ? "Die Animation läuft." : "Die Animation ist angehalten.";
    return text;
}
