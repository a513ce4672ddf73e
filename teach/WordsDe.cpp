// The teaching's words in German: the one place that holds them. Numbers take a decimal comma.
#include "teach/Words.h"

// Builds the German catalogue on the first call and hands back the same object on later ones. The
// list pairs Text keys with UTF-8 literals, and the constructor receives it together with the
// comma for decimals. Callers then read a plain text through operator[] or have Fill put figures
// into the {0}, {1} places, so those places are part of the contract with the calling code. The
// English catalogue answers to the same keys, which is why a change of places, of link targets or
// of the figures in a task belongs in both lists.
const Words& GermanWords()
{
    static const Words words(',', {
        // Figures and terms.
        {Text::wave, "Welle"},
        {Text::waves, "Wellen"},
        {Text::latestWaves, "Die letzten {0}"},
        {Text::perWave, "{0} je Welle"},
        {Text::windowOnWaves, "{0} von {1} an"},
        {Text::windowNotYet, "noch keine {0} {1}"},
        {Text::onRange, "{0} bis {1} an"},
        {Text::blockPattern, " ({0} an, dann {1} aus)"},
        {Text::angle, "α = {0}°, {1} ms nach dem Nulldurchgang"},
        {Text::switchingCounts, "Schwingungspaket {0}, Block {1}"},
        {Text::on, "an"},
        {Text::off, "aus"},
        {Text::changeAtOnce, "{0} sofort"},
        {Text::changeWaited, "{0} nach Warten"},
        {Text::mainsNote, "Darunter die Netzspannung, Welle für Welle: durchgelassene voll, gesperrte blass. Eine "
                          "echte Welle dauert bei 50 Hz 20 ms; das Bild zeigt sie {0}-mal langsamer ({1})."},
        {Text::window, "Fenster"},
        {Text::spreadTitle, "Wie gleichmäßig?"},
        {Text::latestWindow, "Letztes Fenster"},
        {Text::allWindows, "Alle Fenster dieser Last"},
        {Text::ideal, "Bestmöglich"},
        {Text::block, "Block"},
        {Text::phaseTitle, "Dieselbe Leistung anders"},
        {Text::phaseAngle, "Phasenanschnitt"},
        {Text::firingAngle, "Zündwinkel α"},
        {Text::switching, "Schaltwechsel"},
        {Text::perMinute, "je Minute (50 Hz)"},
        {Text::stepBack, "Schritt zurück"},
        {Text::stepForward, "Schritt vor"},
        {Text::slow, "Langsam"},
        {Text::laneName, "Summe je Welle"},
        {Text::mainsName, "Netzspannung je Welle"},
        {Text::noWave, "Noch keine Welle."},
        {Text::noWaveOnStrip, "Noch keine Welle im Streifen"},
        {Text::back, "Zurück."},
        {Text::backAtStart, "Zurück am Anfang"},
        {Text::running, "Läuft"},
        {Text::stopped, "Angehalten"},
        {Text::answer, "Antwort"},
        {Text::check, "Prüfen"},
        {Text::threshold, "Schwelle"},

        // The load.
        {Text::loadWaiting, "Neue Last {0} % wartet: wirksam mit der nächsten durchgelassenen Welle"},
        {Text::loadEffect, "{0} wirkt wie {1} von 100 Wellen: die Summe läuft bei 256 über"},
        {Text::numberRange, "{0} bis {1}"},
        {Text::forLoad, "bei {0} %"},
        {Text::forLoadAbove, "bei {0} % (wirkt wie {1} %)"},

        // The spectra.
        {Text::burstIntro, "Schwingungspaket {0}: "},
        {Text::burstNone, "Der Triac lässt keine Welle durch, es fließt kein Strom."},
        {Text::burstAll, "Jede Welle geht durch, der Strom ist die reine 50-Hz-Schwingung des Netzes."},
        {Text::burstPattern, "Das Muster wiederholt sich alle {0} Wellen, so liegen die Linien im Abstand von {1} Hz "
                             "(50 Hz durch {0}) um 50 Hz; bei 150, 250 und 350 Hz ist nichts."},
        {Text::phaseIntro, "Phasenanschnitt mit α = {0}°: "},
        {Text::phaseNever, "Der Triac zündet nie, es fließt kein Strom."},
        {Text::phaseHarmonics, "Die 3. Oberschwingung (150 Hz) hat {0} % der Grundschwingung, alle Oberschwingungen "
                               "zusammen (THD) {1} %."},

        // A wave.
        {Text::triacOn, "Triac an"},
        {Text::triacOff, "Triac aus"},
        {Text::newLoadAtOnce, ", neue Last {0} % sofort wirksam (alte Last unter 10)"},
        {Text::newLoadNext, ", neue Last {0} % wirksam ab der nächsten Welle"},
        {Text::waveSum, "Welle {0}: Summe {1}"},
        {Text::newSum, ", neue Summe {0}"},
        {Text::spokenPlus, " plus "},
        {Text::spokenEquals, " gleich "},
        {Text::spokenMinus, " minus "},
        {Text::spokenAtLeast, ", mindestens "},
        {Text::spokenBelow, ", unter "},
        {Text::spokenThen, ": "},
        {Text::waveReading, "Welle {0} von {1}: {2}; Summe vorher {3}, nachher {4}"},
        {Text::waveMains, "Welle {0} von {1}, Netzspannung: {2}"},
        {Text::mainsPassed, "ganze Welle durchgelassen, Strom fließt"},
        {Text::mainsBlocked, "ganze Welle gesperrt, kein Strom"},

        // The tasks.
        {Text::task1, "Bei 30 % Last: Wie viele von 10 aufeinanderfolgenden Wellen lässt der Triac durch?"},
        {Text::task1Unit, "Wellen"},
        {Text::task1Words, "wellen welle"},
        {Text::task1Right, "Richtig: Bei 30 % hält jedes Fenster von 10 Wellen genau # durchgelassene."},
        {Text::task1Hint, "Hinweis: Last 30 eingeben, anhalten und im Feld „Letztes Fenster“ bei Fenster 10 "
                          "nachsehen."},
        {Text::task2, "Die Last ist 30 %, die Summe vor einer Welle 80. Wie groß ist die Summe nach dieser Welle?"},
        {Text::task2Unit, ""},
        {Text::task2Words, ""},
        {Text::task2Right, "Richtig: 80 + 30 = 110 erreicht 100, der Triac leitet, und 110 − 100 = # bleibt."},
        {Text::task2Hint, "Hinweis: Erst die Last addieren, dann mit 100 vergleichen; leitet die Welle, wird 100 "
                          "abgezogen."},
        {Text::task3, "Bei 10 % Last: Wie lange ist der Triac zwischen zwei durchgelassenen Wellen aus?"},
        {Text::task3Unit, "ms"},
        {Text::task3Words, "ms millisekunden"},
        {Text::task3Right, "Richtig: Bei 10 % folgen auf jede durchgelassene Welle # gesperrte, # × 20 ms = # ms."},
        {Text::task3Hint, "Hinweis: Wie viele Wellen liegen zwischen zwei durchgelassenen, und wie lange dauert eine "
                          "Welle bei 50 Hz?"},
        {Text::task4, "Die Last ist 10 %, die Summe 30. Jetzt wird 50 eingegeben. Die wievielte Welle ab jetzt läuft "
                      "als erste mit 50 %?"},
        {Text::task4Unit, "Welle"},
        {Text::task4Words, "welle wellen . die"},
        {Text::task4Right, "Richtig: Die #. Welle erreicht 100 und leitet; an ihrem Ende wird 50 % wirksam, also ab "
                           "der #."},
        {Text::task4Hint, "Hinweis: Die neue Last wartet bis zum Ende der nächsten durchgelassenen Welle. Zählen Sie "
                          "die Summe in Schritten von 10 hoch."},
        {Text::task5, "Welchen Zündwinkel α braucht der Phasenanschnitt für 25 % der Leistung (auf ein halbes "
                      "Grad)?"},
        {Text::task5Unit, "°"},
        {Text::task5Words, "° grad"},
        {Text::task5Right, "Richtig: Zündet der Triac erst bei α = #°, bleibt ein Viertel der Leistung."},
        {Text::task5Hint, "Hinweis: Last 25 eingeben und unter „Dieselbe Leistung anders“ den Zündwinkel ablesen."},
        {Text::task6, "Wie viele Schaltwechsel je Minute hat die Schwingungspaketsteuerung bei 25 %, und wie viele "
                      "ein Block derselben Last? (zwei Zahlen)"},
        {Text::task6Unit, "je Minute"},
        {Text::task6Words, "und / ; je minute min pro"},
        {Text::task6Right, "Richtig: Das Schwingungspaket schaltet bei 25 % #-mal in der Minute, der Block nur #-mal."},
        {Text::task6Hint, "Hinweis: Zwei Zahlen, erst Schwingungspaket, dann Block; sie stehen bei „Schaltwechsel je "
                          "Minute“."},
        {Text::task7, "Die Last wird auf 120 gesetzt. Wie viele von 100 aufeinanderfolgenden Wellen lässt der Triac "
                      "dann durch, von wie vielen bis wie vielen? (zwei Zahlen)"},
        {Text::task7Unit, "Wellen"},
        {Text::task7Words, "bis - – und wellen"},
        {Text::task7Right, "Richtig: Die 8-Bit-Summe läuft bei 256 über, so wirkt 120 wie # bis # von 100 Wellen."},
        {Text::task7Hint, "Hinweis: Last 120 eingeben; die Zeile unter dem Satz sagt, was der Triac daraus macht. Zwei "
                          "Zahlen: von … bis …"},
        {Text::taskMissing, "Diese Aufgabe gibt es nicht."},
        {Text::oneNumber, "Bitte eine Zahl eingeben, etwa 3 oder 113,8."},
        {Text::twoNumbers, "Bitte zwei Zahlen eingeben, etwa 87 und 88."},
        {Text::notYet, "Noch nicht richtig. "},
        {Text::numberOf, "von"},

        // The teaching window.
        {Text::windowTitle, "So funktioniert es – Tamvorik"},
        {Text::pageWaves, "Wellen und Zahlen"},
        {Text::pageIntro, "Einführung"},
        {Text::chooseWindow, "Wählt das Fenster der Zahlen: {0}"},
        {Text::orLast, " oder "},
        {Text::slowInstead, "{0} statt {1}"},
        {Text::setValue, "Setze Wert"},
        {Text::loadUnit, "% Last"},
        {Text::stripName, "Verlauf der Sinuswellen"},
        {Text::laneDescription, "Für jede Welle im Verlauf die Summe, mit der sie verglichen wird, als Balken; die rote "
                                "Linie ist die Schwelle 100, ab der der Triac leitet."},
        {Text::mainsDescription, "Für jede Welle im Verlauf eine Sinuswelle: voll, wenn der Triac sie durchlässt, "
                                 "blass, wenn er sie sperrt."},
        {Text::phasePictureName, "Phasenanschnitt mit gleicher Leistung"},
        {Text::phaseDrawing, "Eine angeschnittene Welle: der Triac zündet jede Halbwelle erst beim Zündwinkel α"},

        // The web page: the large view, the table as CSV, the address.
        {Text::largeView, "Großansicht der letzten 20 Wellen"},
        {Text::largeStrip, "Die letzten 20 Wellen des Verlaufs"},
        {Text::largeLane, "Summe je Welle der letzten 20 Wellen"},
        {Text::largeMains, "Netzspannung der letzten 20 Wellen"},
        {Text::csvHead, "Welle;Beginn in s (50 Hz);Summe vorher;Last in %;Summe;Triac;Summe nachher;Last danach in %"},
        {Text::csvFile, "tamvorik-wellen.csv"},
        {Text::pngFile, "tamvorik-bild.png"},
        {Text::addressIgnored, "Aus der Adresse nicht übernommen (ungültig): "},
        {Text::linkCopied, "Link kopiert."},

        // The web page's texts.
        {Text::pageTitle, "Veranschaulichung Tamvorik nach Vorlage von Brisolt"},
        {Text::pageDescription, "Schwingungspaketsteuerung einer Wechselstromlast über einen Triac, als Simulation "
                                "veranschaulicht"},
        {Text::lesson, "Für den Unterricht"},
        {Text::restart, "Von vorn"},
        {Text::copyLink, "Link kopieren"},
        {Text::saveCsv, "Tabelle als CSV"},
        {Text::savePng, "Bild speichern"},
        {Text::largeButton, "Großansicht"},
        {Text::language, "Sprache"},
        {Text::teachTitle, "So funktioniert es"},
        {Text::teachIntro,
         "Eine Schwingungspaketsteuerung stellt die Leistung einer Last, etwa eines Heizstabs, ein, indem ein "
         "[Triac](#TeachTermTriac) ganze [Wellen](#TeachTermWelle) der Netzspannung durchlässt oder sperrt: Sie "
         "schaltet nur im [Nulldurchgang](#TeachTermZeroCrossing), und die durchgelassenen Wellen bilden "
         "[Schwingungspakete](#TeachTermSchwingungspaket). Welche Wellen durchkommen, entscheidet eine "
         "[Summe](#TeachTermSumme): Jede Welle zählt die Last zur Summe. Erreicht die Summe 100, lässt der Triac die "
         "ganze Welle durch, und 100 wird abgezogen; sonst bleibt er aus. Unten stehen die Begriffe erklärt, der "
         "Vergleich mit dem Phasenanschnitt und Aufgaben zum Prüfen."},
        {Text::time, "Zeit"},
        {Text::asTable, "Als Tabelle"},
        {Text::laneNote,
         "Unter dem Streifen je Welle ein Balken: die Summe, nachdem die Last addiert wurde, mit der Schwelle 100 als "
         "rote Linie. Blau mit Marke darunter: der Triac lässt die Welle durch; orange: die erste Welle mit einer "
         "neuen Last. Ein Klick auf einen Balken oder auf eine Welle der Netzspannung wählt diese Welle; ← und → "
         "(auch ↓ und ↑) gehen eine Welle weiter, Bild ab und Bild auf zehn, Pos1 und Ende zur ersten und letzten."},
        {Text::tableWave, "Welle"},
        {Text::tableBefore, "Sum\u00ADme vor\u00ADher"},
        {Text::tableLoad, "Last"},
        {Text::tableSum, "Sum\u00ADme"},
        {Text::tableTriac, "Triac"},
        {Text::tableAfter, "Sum\u00ADme nach\u00ADher"},
        {Text::tableChange, "Last\u00ADwech\u00ADsel"},
        {Text::whyTitle, "Warum ganze Wellen?"},
        {Text::why1,
         "Die Schwingungspaketsteuerung schaltet nur im Nulldurchgang. Der Strom springt daher nie, jede "
         "durchgelassene Welle ist eine ganze Sinusschwingung: keine steilen Flanken, keine Oberschwingungen der "
         "Netzfrequenz (150, 250, 350 Hz …) und kaum Funkstörungen. Der Phasenanschnitt zündet dagegen mitten in "
         "jeder Halbwelle; die steile Flanke erzeugt Oberschwingungen und Störungen."},
        {Text::why2,
         "Der Preis: Die Leistung kommt in Paketen. Zwischen den Paketen fließt kein Strom, es entstehen langsame "
         "Anteile unter 50 Hz, und eine Lampe würde flackern. Die Steuerung passt deshalb für träge Lasten wie "
         "Heizungen und Öfen, nicht zum Dimmen von Lampen."},
        {Text::burstSpectrumName, "Spektrum des Netzstroms bei Schwingungspaketsteuerung; die Werte stehen in der "
                                  "Tabelle darunter"},
        {Text::phaseSpectrumName, "Spektrum des Netzstroms bei Phasenanschnitt; die Werte stehen in der Tabelle "
                                  "darunter"},
        {Text::burstFire, "Schwingungspaket"},
        {Text::spectrumNote, "Balken: Anteile des Netzstroms von 0 bis 800 Hz, in % der 50-Hz-Linie desselben "
                             "Verfahrens. Striche unter der Achse alle 50 Hz, rot bei 50, 150, 250 Hz und so fort."},
        {Text::spectrumCaption, "Netzstrom bei gleicher Leistung, in % der 50-Hz-Linie"},
        {Text::frequency, "Frequenz"},
        {Text::spectrumBurst, "Schwingungs\u00ADpaket"},
        {Text::spectrumPhase, "Phasen\u00ADanschnitt"},
        {Text::thd, "Klirrfaktor (THD)"},
        {Text::thdBurst, "0 bei 150, 250 … Hz"},
        {Text::tasksTitle, "Aufgaben"},
        {Text::tasksIntro, "Jede Aufgabe lässt sich mit der Seite lösen. „Prüfen“ sagt, ob die Antwort stimmt, und "
                           "gibt sonst einen Hinweis. Zahlen mit Komma oder Punkt, mit oder ohne Einheit."},
        {Text::glossaryTitle, "Begriffe"},
        {Text::termTriac, "Triac"},
        {Text::termZeroCrossing, "Nulldurchgang"},
        {Text::termBurst, "Schwingungspaket"},
        {Text::termSum, "Summe"},
        {Text::defWave, "Eine volle Periode der Netzspannung, eine positive und eine negative Halbwelle; bei 50 Hz "
                        "dauert sie 20 ms. Der Streifen zeigt je Welle ein Stück, die Bilder darunter je Welle einen "
                        "Balken und eine Sinusform. Die Legende des Fensters nennt sie Sinuswellen."},
        {Text::defTriac, "Ein Halbleiterschalter für Wechselstrom. Einmal gezündet, leitet er bis zum nächsten "
                         "Nulldurchgang des Stroms; ohne neuen Zündimpuls sperrt er dann."},
        {Text::defZeroCrossing, "Der Augenblick, in dem die Netzspannung durch 0 V geht, zweimal je Welle. Wer hier "
                                "schaltet, schaltet ohne Sprung der Spannung."},
        {Text::defBurst, "Ganze Wellen, die der Triac am Stück durchlässt. Die Schwingungspaketsteuerung stellt die "
                         "Leistung ein, indem sie solche Pakete durchlässt und ganze Wellen dazwischen sperrt."},
        {Text::defSum, "Der Zähler der Steuerung (8 Bit, 0 bis 255): Jede Welle addiert die Last; ab 100 leitet die "
                       "Welle, und 100 wird abgezogen. Was übrig bleibt, trägt die Summe zur nächsten Welle."},
        {Text::defWindow, "Eine Anzahl aufeinanderfolgender Wellen (10, 20, 50 oder 100), in denen die "
                          "durchgelassenen gezählt werden. Bei gleichmäßiger Verteilung hält jedes Fenster fast "
                          "gleich viele."},
        {Text::defIdeal, "Was ganze Wellen in einem Fenster von n Wellen bei der Last L höchstens an Gleichmäßigkeit "
                         "erlauben: n·L/100 abgerundet bis aufgerundet durchgelassene Wellen."},
        {Text::defBlock, "Das Gegenstück zur gleichmäßigen Verteilung: je 100 Wellen erst alle durchgelassenen am "
                         "Stück, dann alle gesperrten. Gleiche Leistung, aber lange Pausen."},
        {Text::defPhaseAngle, "Die andere Art, die Leistung zu stellen: Der Triac zündet in jeder Halbwelle erst nach "
                              "dem Zündwinkel α und schneidet so den Anfang jeder Halbwelle ab. Er schaltet mitten in "
                              "der Spannung, nicht im Nulldurchgang."},
        {Text::defFiringAngle, "Der Winkel nach dem Nulldurchgang, bei dem der Triac beim Phasenanschnitt zündet: 0° "
                               "heißt volle Leistung, 180° keine. Eine Halbwelle sind 180°, bei 50 Hz 10 ms."},
        {Text::defSwitching, "Ein Wechsel des Triacs von an nach aus oder von aus nach an, gezählt zwischen ganzen "
                             "Wellen."},
    });
    // The reference stays valid after the return because the object is static; callers neither own
    // nor free it. The task texts rest on the rule told in defSum, so a new load or sum in a
    // question changes its answer. In task4 the sum climbs from 30 in steps of 10 and reaches 100
    // on wave 7, so wave 8 is the first at 50 %. In task7, starting from 0, seven waves conduct
    // and leave 140; then 140 + 120 = 260 wraps to 4, below 100, and the eighth wave is blocked.
    return words;
}
