/*
 * Turns one moment of a run into the texts and enabled states that the teaching view shows. Of
 * first computes the figures, then words them through FigureWords and WaveSentence, so all its
 * texts come from the same set of numbers. FocusFrom reads the two step flags that Of leaves in
 * the view, so it has to be asked of a finished view. Glossary and Unlinked need no moment and
 * work on catalogue text alone.
 */
#include "teach/TeachingView.h"

#include <optional>
#include <utility>

#include "teach/FigureWords.h"
#include "teach/WaveSentence.h"

TeachingView TeachingView::Of(const Moment& now, int window, std::size_t latest)
{
    using namespace FigureWords;
    TeachingView v;
    // This has to come first: f refers into v.Figures, and the captions, flags and parts below
    // read from it.
    v.Figures = TeachingFigures::Of(now, window);
    const TeachingFigures& f = v.Figures;

    v.RunCaption = now.Running ? kStop : kStart;
    v.State = Term(now.Running ? Text::running : Text::stopped);
    v.SlowCaption = std::string(Term(Text::slow)) + ": " + OnOff(now.Slow);
    v.WindowCaption = std::string(Term(Text::window)) + ": " + Waves(window);
    v.CanStepForward = !now.Running;
    // Stepping is tied to standing still: while the animation runs both flags are false, however
    // many waves could be undone.
    v.CanStepBack = !now.Running && f.CanStepBack;
    if (!now.Running)
        v.StepDescription = f.Spoken.empty() ? Term(Text::noWave) : f.Spoken;

    v.Sentence = f.Sentence.empty() ? Term(Text::noWave) : f.Sentence;
    v.LoadLine = f.Waiting.empty() ? f.Effect : f.Waiting;

    const TeachingFigures::Windows& w = f.Counts;
    // Seen is empty until a full window of waves is remembered, so min and max are then both empty
    // and AllWindows has to word that case.
    const std::optional<int> min = w.Seen ? std::optional(w.Seen->Min) : std::nullopt;
    const std::optional<int> max = w.Seen ? std::optional(w.Seen->Max) : std::nullopt;
    v.Spread = {Term(Text::spreadTitle),
                f.ForLoad,
                {{Term(Text::latestWindow), LatestWindow(w.Latest, w.Window, f.ForLoad)},
                 {Term(Text::allWindows), AllWindows(min, max, w.Count)},
                 {Term(Text::ideal), OnRange(w.Ideal.Min, w.Ideal.Max)},
                 {Term(Text::block) + BlockPattern(w.BlockOn, w.BlockOff), OnRange(w.Block.Min, w.Block.Max)}}};
    v.Phase = {Term(Text::phaseTitle),
               f.ForLoad,
               {{std::string(Term(Text::phaseAngle)) + ", " + Term(Text::firingAngle), Angle(f.Phase.Degrees, f.Phase.DelayMs)},
                {std::string(Term(Text::switching)) + " " + Term(Text::perMinute),
                 SwitchingCounts(f.BurstSwitching, f.BlockSwitching)}}};
    v.Spectra = f.BurstText + "\n" + f.PhaseText;
    for (const TeachingFigures::SpectrumRow& row : f.SpectrumRows)
        v.Spectrum.push_back({Hz(row.Hz), Share(row.Burst), Share(row.Phase)});
    v.Thd = Share(f.Thd);

    v.TableCaption = LatestWaves(static_cast<long>(latest));
    // With 100 rows and latest 6, from is 94 and rows 94 to 99 are worded; with 4 rows it is 0 and
    // all four are. Comparing before subtracting keeps the unsigned difference from wrapping.
    const std::size_t from = f.Rows.size() > latest ? f.Rows.size() - latest : 0;
    for (std::size_t i = from; i < f.Rows.size(); ++i) {
        const TeachingFigures::Row& row = f.Rows[i];
        // A row marked Waited passes false here, because the wave before it announces that load
        // through its own Adopted record.
        v.Latest.push_back(WaveSentence::Step(row.Number, row.Record, row.LoadChange == TeachingFigures::Change::AtOnce));
    }
    return v;
}

std::vector<TeachingView::Figure> TeachingView::Glossary()
{
    // The order here is the order in which the glossary is shown.
    static constexpr std::pair<Text, Text> kTerms[] = {
        {Text::tableWave, Text::defWave},       {Text::termTriac, Text::defTriac},
        {Text::termZeroCrossing, Text::defZeroCrossing}, {Text::termBurst, Text::defBurst},
        {Text::termSum, Text::defSum},          {Text::window, Text::defWindow},
        {Text::ideal, Text::defIdeal},          {Text::block, Text::defBlock},
        {Text::phaseAngle, Text::defPhaseAngle}, {Text::firingAngle, Text::defFiringAngle},
        {Text::switching, Text::defSwitching}};
    std::vector<Figure> glossary;
    for (const auto& [term, definition] : kTerms)
        glossary.push_back({FigureWords::Term(term), FigureWords::Term(definition)});
    return glossary;
}

std::string TeachingView::Unlinked(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "[Triac](#T)" at i = 0, close is 6 and end is 10, so the five characters from 1 are
        // kept. A bracket without both "](" and a later ")" is copied as it stands.
        const std::size_t close = text[i] == '[' ? text.find("](", i) : std::string_view::npos;
        const std::size_t end = close != std::string_view::npos ? text.find(')', close) : std::string_view::npos;
        if (end == std::string_view::npos) {
            plain += text[i];
            continue;
        }
        plain.append(text.substr(i + 1, close - i - 1));
        // The loop's own increment then steps past the closing parenthesis.
        i = end;
    }
    return plain;
}

TeachingView::Control TeachingView::FocusFrom(Control focused) const
{
    // Run can be used at any time, so focus is lost on the two step controls alone.
    const bool lost = (focused == Control::Back && !CanStepBack) || (focused == Control::Forward && !CanStepForward);
    if (!lost)
        return Control::None;
    // If Back runs out while the animation stands, focus moves to Forward; once it runs, neither
    // step is possible and Run takes it.
    return CanStepForward ? Control::Forward : Control::Run;
}
