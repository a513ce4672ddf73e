// The teaching's words in English, as a physics or electrical engineering class says them.
// Numbers take a decimal point.
#include "teach/Words.h"

// Supplies the English wording under the same keys as the German catalogue, so calling code can
// switch language without knowing which words it gets. The object is built once, when the function
// is first called, and is shared by later callers. Only wording, word order and number style may
// differ between the two lists: the {0}, {1} places must mean the same figures, and the "#" marks,
// which carry no index, stand in the same order in both. Link targets in teachIntro are
// identifiers rather than words, so they keep their German spelling here.
const Words& EnglishWords()
{
    static const Words words('.', {
        // Figures and terms.
        {Text::wave, "wave"},
        {Text::waves, "waves"},
        {Text::latestWaves, "The latest {0}"},
        {Text::perWave, "{0} per wave"},
        {Text::windowOnWaves, "{0} of {1} on"},
        {Text::windowNotYet, "not yet {0} {1}"},
        {Text::onRange, "{0} to {1} on"},
        {Text::blockPattern, " ({0} on, then {1} off)"},
        {Text::angle, "α = {0}°, {1} ms after the zero crossing"},
        {Text::switchingCounts, "burst fire {0}, block {1}"},
        {Text::on, "on"},
        {Text::off, "off"},
        {Text::changeAtOnce, "{0} at once"},
        {Text::changeWaited, "{0} after waiting"},
        {Text::mainsNote, "Below, the mains voltage, wave by wave: waves let through in full, blocked ones faint. A "
                          "real wave lasts 20 ms at 50 Hz; the picture shows it {0} times slower ({1})."},
        {Text::window, "Window"},
        {Text::spreadTitle, "How even?"},
        {Text::latestWindow, "Latest window"},
        {Text::allWindows, "All windows of this load"},
        {Text::ideal, "Best possible"},
        {Text::block, "Block"},
        {Text::phaseTitle, "The same power another way"},
        {Text::phaseAngle, "Phase-angle control"},
        {Text::firingAngle, "Firing angle α"},
        {Text::switching, "Switching operations"},
        {Text::perMinute, "per minute (50 Hz)"},
        {Text::stepBack, "Step back"},
        {Text::stepForward, "Step forward"},
        {Text::slow, "Slow"},
        {Text::laneName, "Sum per wave"},
        {Text::mainsName, "Mains voltage per wave"},
        {Text::noWave, "No wave yet."},
        {Text::noWaveOnStrip, "No wave on the strip yet"},
        {Text::back, "Back."},
        {Text::backAtStart, "Back at the start"},
        {Text::running, "Running"},
        {Text::stopped, "Stopped"},
        {Text::answer, "Answer"},
        {Text::check, "Check"},
        {Text::threshold, "Threshold"},

        // The load.
        {Text::loadWaiting, "New load {0} % waiting: takes effect with the next wave let through"},
        {Text::loadEffect, "{0} acts like {1} of 100 waves: the sum overflows at 256"},
        {Text::numberRange, "{0} to {1}"},
        {Text::forLoad, "at {0} %"},
        {Text::forLoadAbove, "at {0} % (acts like {1} %)"},

        // The spectra.
        {Text::burstIntro, "Burst fire {0}: "},
        {Text::burstNone, "The triac lets no wave through; no current flows."},
        {Text::burstAll, "Every wave passes; the current is the pure 50 Hz oscillation of the mains."},
        {Text::burstPattern, "The pattern repeats every {0} waves, so the lines lie {1} Hz apart (50 Hz divided by "
                             "{0}) around 50 Hz; at 150, 250 and 350 Hz there is nothing."},
        {Text::phaseIntro, "Phase-angle control with α = {0}°: "},
        {Text::phaseNever, "The triac never fires; no current flows."},
        {Text::phaseHarmonics, "The 3rd harmonic (150 Hz) is {0} % of the fundamental, all harmonics together (THD) "
                               "{1} %."},

        // A wave.
        {Text::triacOn, "triac on"},
        {Text::triacOff, "triac off"},
        {Text::newLoadAtOnce, ", new load {0} % in effect at once (old load below 10)"},
        {Text::newLoadNext, ", new load {0} % in effect from the next wave"},
        {Text::waveSum, "Wave {0}: sum {1}"},
        {Text::newSum, ", new sum {0}"},
        {Text::spokenPlus, " plus "},
        {Text::spokenEquals, " equals "},
        {Text::spokenMinus, " minus "},
        {Text::spokenAtLeast, ", at least "},
        {Text::spokenBelow, ", below "},
        {Text::spokenThen, ": "},
        {Text::waveReading, "Wave {0} of {1}: {2}; sum before {3}, after {4}"},
        {Text::waveMains, "Wave {0} of {1}, mains voltage: {2}"},
        {Text::mainsPassed, "whole wave let through, current flows"},
        {Text::mainsBlocked, "whole wave blocked, no current"},

        // The tasks.
        {Text::task1, "At 30 % load: how many of 10 consecutive waves does the triac let through?"},
        {Text::task1Unit, "waves"},
        {Text::task1Words, "waves wave"},
        {Text::task1Right, "Right: at 30 %, every window of 10 waves holds exactly # waves let through."},
        {Text::task1Hint, "Hint: enter load 30, stop, and look at “Latest window” with a window of 10."},
        {Text::task2, "The load is 30 %, the sum before a wave 80. What is the sum after this wave?"},
        {Text::task2Unit, ""},
        {Text::task2Words, ""},
        {Text::task2Right, "Right: 80 + 30 = 110 reaches 100, the triac conducts, and 110 − 100 = # remains."},
        {Text::task2Hint, "Hint: first add the load, then compare with 100; if the wave conducts, 100 is "
                          "subtracted."},
        {Text::task3, "At 10 % load: how long is the triac off between two waves let through?"},
        {Text::task3Unit, "ms"},
        {Text::task3Words, "ms milliseconds millisecond"},
        {Text::task3Right, "Right: at 10 %, each wave let through is followed by # blocked ones, # × 20 ms = # ms."},
        {Text::task3Hint, "Hint: how many waves lie between two waves let through, and how long does a wave last at "
                          "50 Hz?"},
        {Text::task4, "The load is 10 %, the sum 30. Now 50 is entered. Counting from now, which wave is the first "
                      "to run at 50 %?"},
        {Text::task4Unit, "wave no."},
        {Text::task4Words, "wave no. no number the . th st nd rd"},
        {Text::task4Right, "Right: wave # reaches 100 and conducts; at its end 50 % takes effect, so from wave # on."},
        {Text::task4Hint, "Hint: the new load waits until the end of the next wave let through. Count the sum up in "
                          "steps of 10."},
        {Text::task5, "Which firing angle α does phase-angle control need for 25 % of the power (to half a "
                      "degree)?"},
        {Text::task5Unit, "°"},
        {Text::task5Words, "° degrees degree deg"},
        {Text::task5Right, "Right: if the triac fires only at α = #°, a quarter of the power remains."},
        {Text::task5Hint, "Hint: enter load 25 and read the firing angle under “The same power another way”."},
        {Text::task6, "How many switching operations per minute does burst-fire control make at 25 %, and how many "
                      "does a block of the same load make? (two numbers)"},
        {Text::task6Unit, "per minute"},
        {Text::task6Words, "and / ; per minute min a"},
        {Text::task6Right, "Right: at 25 %, burst fire switches # times a minute, the block only # times."},
        {Text::task6Hint, "Hint: two numbers, first burst fire, then block; they stand beside “Switching operations "
                          "per minute”."},
        {Text::task7, "The load is set to 120. How many of 100 consecutive waves does the triac then let through, "
                      "from how many to how many? (two numbers)"},
        {Text::task7Unit, "waves"},
        {Text::task7Words, "to - – and waves"},
        {Text::task7Right, "Right: the 8-bit sum overflows at 256, so 120 acts like # to # of 100 waves."},
        {Text::task7Hint, "Hint: enter load 120; the line under the sentence says what the triac makes of it. Two "
                          "numbers: from … to …"},
        {Text::taskMissing, "There is no such task."},
        {Text::oneNumber, "Please enter a number, such as 3 or 113.8."},
        {Text::twoNumbers, "Please enter two numbers, such as 87 and 88."},
        {Text::notYet, "Not right yet. "},
        {Text::numberOf, "of"},

        // The teaching window.
        {Text::windowTitle, "How it works – Tamvorik"},
        {Text::pageWaves, "Waves and figures"},
        {Text::pageIntro, "Introduction"},
        {Text::chooseWindow, "Chooses the window of the figures: {0}"},
        {Text::orLast, " or "},
        {Text::slowInstead, "{0} instead of {1}"},
        {Text::setValue, "Set value"},
        {Text::loadUnit, "% load"},
        {Text::stripName, "Trace of the sine waves"},
        {Text::laneDescription, "For each wave on the trace, the sum it is compared with, as a bar; the red line is "
                                "the threshold 100, from which the triac conducts."},
        {Text::mainsDescription, "For each wave on the trace, a sine wave: full when the triac lets it through, faint "
                                 "when it blocks it."},
        {Text::phasePictureName, "Phase-angle control at the same power"},
        {Text::phaseDrawing, "A phase-cut wave: the triac fires in each half-wave only at the firing angle α"},

        // The web page: the large view, the table as CSV, the address.
        {Text::largeView, "Large view of the latest 20 waves"},
        {Text::largeStrip, "The latest 20 waves of the trace"},
        {Text::largeLane, "Sum per wave of the latest 20 waves"},
        {Text::largeMains, "Mains voltage of the latest 20 waves"},
        {Text::csvHead, "Wave,Start in s (50 Hz),Sum before,Load in %,Sum,Triac,Sum after,Load after in %"},
        {Text::csvFile, "tamvorik-waves.csv"},
        {Text::pngFile, "tamvorik-picture.png"},
        {Text::addressIgnored, "Not taken from the address (invalid): "},
        {Text::linkCopied, "Link copied."},

        // The web page's texts.
        {Text::pageTitle, "Illustration of Tamvorik after an original by Brisolt"},
        {Text::pageDescription, "Burst-fire control of an AC load through a triac, illustrated as a simulation"},
        {Text::lesson, "For the classroom"},
        {Text::restart, "Start over"},
        {Text::copyLink, "Copy link"},
        {Text::saveCsv, "Table as CSV"},
        {Text::savePng, "Save picture"},
        {Text::largeButton, "Large view"},
        {Text::language, "Language"},
        {Text::teachTitle, "How it works"},
        {Text::teachIntro,
         "Burst-fire control sets the power of a load, such as a heating element, by having a "
         "[triac](#TeachTermTriac) let whole [waves](#TeachTermWelle) of the mains voltage through or block them: it "
         "switches only at the [zero crossing](#TeachTermZeroCrossing), and the waves let through form "
         "[bursts](#TeachTermSchwingungspaket). Which waves pass is decided by a [sum](#TeachTermSumme): each wave "
         "adds the load to the sum. When the sum reaches 100, the triac lets the whole wave through and 100 is "
         "subtracted; otherwise it stays off. Below, the terms are explained, followed by the comparison with "
         "phase-angle control and tasks to check yourself."},
        {Text::time, "Time"},
        {Text::asTable, "As a table"},
        {Text::laneNote,
         "Under the strip, a bar for each wave: the sum after the load was added, with the threshold 100 as a red "
         "line. Blue with a mark below: the triac lets the wave through; orange: the first wave with a new load. A "
         "click on a bar or on a wave of the mains voltage chooses that wave; ← and → (also ↓ and ↑) move one wave, "
         "Page Down and Page Up ten, Home and End to the first and the last."},
        {Text::tableWave, "Wave"},
        {Text::tableBefore, "Sum be\u00ADfore"},
        {Text::tableLoad, "Load"},
        {Text::tableSum, "Sum"},
        {Text::tableTriac, "Triac"},
        {Text::tableAfter, "Sum af\u00ADter"},
        {Text::tableChange, "Change of load"},
        {Text::whyTitle, "Why whole waves?"},
        {Text::why1,
         "Burst-fire control switches only at the zero crossing. The current therefore never jumps; every wave let "
         "through is a whole sine oscillation: no steep edges, no harmonics of the mains frequency (150, 250, "
         "350 Hz …) and hardly any radio interference. Phase-angle control, by contrast, fires in the middle of "
         "each half-wave; the steep edge produces harmonics and interference."},
        {Text::why2,
         "The price: the power comes in bursts. Between the bursts no current flows, slow components below 50 Hz "
         "arise, and a lamp would flicker. Burst-fire control therefore suits slow loads such as heaters and ovens, "
         "not the dimming of lamps."},
        {Text::burstSpectrumName, "Spectrum of the mains current with burst-fire control; the values are in the "
                                  "table below"},
        {Text::phaseSpectrumName, "Spectrum of the mains current with phase-angle control; the values are in the "
                                  "table below"},
        {Text::burstFire, "Burst fire"},
        {Text::spectrumNote, "Bars: components of the mains current from 0 to 800 Hz, in % of the same method's "
                             "50 Hz line. Ticks under the axis every 50 Hz, red at 50, 150, 250 Hz and so on."},
        {Text::spectrumCaption, "Mains current at the same power, in % of the 50 Hz line"},
        {Text::frequency, "Frequency"},
        {Text::spectrumBurst, "Burst fire"},
        {Text::spectrumPhase, "Phase-angle con\u00ADtrol"},
        {Text::thd, "Total harmonic distortion (THD)"},
        {Text::thdBurst, "0 at 150, 250 … Hz"},
        {Text::tasksTitle, "Tasks"},
        {Text::tasksIntro, "Each task can be solved with this page. “Check” says whether the answer is right and "
                           "gives a hint otherwise. Numbers with a point or a comma, with or without a unit."},
        {Text::glossaryTitle, "Glossary"},
        {Text::termTriac, "Triac"},
        {Text::termZeroCrossing, "Zero crossing"},
        {Text::termBurst, "Burst"},
        {Text::termSum, "Sum"},
        {Text::defWave, "One full period of the mains voltage, a positive and a negative half-wave; at 50 Hz it lasts "
                        "20 ms. The strip shows a piece for each wave, the pictures below it a bar and a sine shape "
                        "for each wave. The window's legend calls them „Sinuswellen“ (sine waves)."},
        {Text::defTriac, "A semiconductor switch for alternating current. Once fired, it conducts until the next zero "
                         "crossing of the current; without a new firing pulse it then blocks."},
        {Text::defZeroCrossing, "The instant at which the mains voltage passes through 0 V, twice per wave. Switching "
                                "here means switching without a jump in the voltage."},
        {Text::defBurst, "Whole waves that the triac lets through in a row. Burst-fire control sets the power by "
                         "letting such bursts through and blocking whole waves between them."},
        {Text::defSum, "The control's counter (8 bits, 0 to 255): each wave adds the load; from 100 on, the wave "
                       "conducts and 100 is subtracted. What remains carries the sum over to the next wave."},
        {Text::defWindow, "A number of consecutive waves (10, 20, 50 or 100) in which the waves let through are "
                          "counted. With an even spread, every window holds almost the same number."},
        {Text::defIdeal, "The most evenness that whole waves allow in a window of n waves at load L: n·L/100 rounded "
                         "down to n·L/100 rounded up waves let through."},
        {Text::defBlock, "The opposite of an even spread: in every 100 waves, first all the waves let through in a "
                         "row, then all the blocked ones. The same power, but long pauses."},
        {Text::defPhaseAngle, "The other way to set the power: in each half-wave the triac fires only after the firing "
                              "angle α and so cuts off the start of each half-wave. It switches in the middle of the "
                              "voltage, not at the zero crossing."},
        {Text::defFiringAngle, "The angle after the zero crossing at which the triac fires in phase-angle control: 0° "
                               "means full power, 180° none. A half-wave is 180°, at 50 Hz 10 ms."},
        {Text::defSwitching, "A change of the triac from on to off or from off to on, counted between whole waves."},
    });
    // Words keeps bare pointers, which works because string literals live as long as the program;
    // a pointer into a temporary std::string in the list would dangle once the catalogue was
    // built. Being const, the object can be read by several callers at once. Figures to recheck
    // when a task changes: task3 has 9 blocked waves, 9 × 20 ms = 180 ms. In task6, 25 % passes
    // one wave in 4, two changes per 80 ms, so 1500 a minute; the block changes twice per 100
    // waves, or 2 s, so 60.
    return words;
}
