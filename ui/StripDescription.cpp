/*
 * Builds the same three-part description as a QString, looking at triacOff only when a wave has
 * come.
 */
#include "ui/StripDescription.h"

QString StripDescription(int load, bool anyWave, bool triacOff, bool running)
{
    // Only %1 is replaced: the second percent sign has no digit after it, so 50 gives "Wirksame
    // Last: 50 %. ".
    QString text = QStringLiteral("Wirksame Last: %1 %. ").arg(load);
    if (!anyWave)
        text += QStringLiteral("Noch keine Sinuswelle. ");
    else if (triacOff)
        text += QStringLiteral("Letzte Sinuswelle gesperrt: Triac aus, kein Strom. ");
    else
        text += QStringLiteral("Letzte Sinuswelle durchgelassen: Triac an, Strom fließt. ");
    text += running ? QStringLiteral("Die Animation läuft.") : QStringLiteral("Die Animation ist angehalten.");
    return text;
}
