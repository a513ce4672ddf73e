#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "teach/Moment.h"
#include "teach/TeachingFigures.h"

// The teaching at one moment as every edition shows it: the controls' captions, which of them
// can be used and where the focus goes, the sentence and the load's line, the figures under
// their headings, the spectra in words and the latest waves, all in words; the numbers behind
// them in Figures. The desktop window lays it out and the web edition serialises it; neither
// composes a word, a number or a state of its own.
struct TeachingView {
    // The teaching's controls, as a focus can rest on them.
    enum class Control { None, Run, Back, Forward };

    // A figure beside its term: "Bestmöglich" "3 bis 4 an".
    struct Figure {
        std::string Term;
        std::string Value;
        friend bool operator==(const Figure&, const Figure&) = default;
    };
    // A part under its heading: "Wie gleichmäßig?" for "bei 50 %".
    struct Part {
        std::string Title;
        std::string ForLoad;
        std::vector<Figure> Figures;
        friend bool operator==(const Part&, const Part&) = default;
    };

    TeachingFigures Figures;

    std::string RunCaption;    // "Stop" while the animation runs, else "Start"
    std::string State;         // "Läuft", "Angehalten"
    std::string SlowCaption;   // "Langsam: an"
    std::string WindowCaption; // "Fenster: 10 Wellen"
    bool CanStepBack = false;
    bool CanStepForward = false;
    // While the animation stands, what the step buttons say of the latest wave; else empty.
    std::string StepDescription;

    std::string Sentence; // the latest wave, or "Noch keine Welle."
    std::string LoadLine; // the load that waits, else what a load above 100 really does
    Part Spread;
    Part Phase;
    std::string Spectra;             // both spectra in words, a line each
    // The spectrum's table: a line's frequency and its share in each method ("150,0 Hz",
    // "–", "33,3 %"), then phase-angle control's total harmonic distortion.
    struct SpectrumLine {
        std::string Hz;
        std::string Burst;
        std::string Phase;
        friend bool operator==(const SpectrumLine&, const SpectrumLine&) = default;
    };
    std::vector<SpectrumLine> Spectrum;
    std::string Thd;
    std::string TableCaption;        // "Die letzten 6 Wellen"
    std::vector<std::string> Latest; // the latest waves in words, the latest last

    // The view of a run at `now`, with figures over windows of `window` waves and the latest
    // `latest` waves in words.
    static TeachingView Of(const Moment& now, int window, std::size_t latest);

    // The glossary: each term with its definition, in the order the teaching explains them.
    static std::vector<Figure> Glossary();

    // A text of the catalogue without its links: "[Triac](#TeachTermTriac)" reads "Triac".
    static std::string Unlinked(std::string_view text);

    // Where the focus goes when it rests on `focused` and this view can no longer use it: from a
    // step that is no longer possible to the step forward while the animation stands, else to
    // Stop/Start; None where it may stay.
    [[nodiscard]] Control FocusFrom(Control focused) const;

    friend bool operator==(const TeachingView&, const TeachingView&) = default;
};
