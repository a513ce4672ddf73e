/*
 * Turns the session's present state into what the page displays: JSON text for the teaching
 * figures and the tasks, and drawn surfaces for the phase picture and the two spectra. For the
 * figures, a view is computed once from the session and its values are appended in one pass to a
 * local JSON writer, whose text is moved out at the end. The writer adds no commas or brackets of
 * its own, so the literal pieces between the values must keep the text well formed. The pictures
 * take another path, from the model's load and sum through a cycle to its spectra, and are drawn
 * on surfaces that live on between calls.
 */
#include "web/TeachingState.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "teach/TeachingFigures.h"
#include "teach/TeachingView.h"
#include "model/Cycle.h"
#include "teach/FigureWords.h"
#include "teach/Tasks.h"
#include "draw/TeachingPictures.h"
#include "web/WebSession.h"

namespace {

// The page asks for this after every tick, so the text is appended in place.
class Json {
public:
    Json() { text_.reserve(8192); }

    Json& Raw(std::string_view part)
    {
        text_ += part;
        return *this;
    }
    Json& Number(long value)
    {
        // A 64-bit value needs at most 20 characters with its sign, so the conversion cannot run
        // out of room and its error code is not looked at.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text_.append(digits, end);
        return *this;
    }
    // A missing count becomes null, which the reader can tell from a real count of 0.
    Json& Count(std::optional<int> value) { return value ? Number(*value) : Raw("null"); }
    Json& Bool(bool value) { return Raw(value ? "true" : "false"); }
    // A JSON string; the sentences hold no control characters, only quotes and backslashes to
    // escape.
    Json& Quoted(std::string_view value)
    {
        text_ += '"';
        for (char c : value) {
            if (c == '"' || c == '\\')
                text_ += '\\';
            // Bytes of multi-byte UTF-8 characters pass through unchanged; none of them can equal
            // a quote or a backslash.
            text_ += c;
        }
        text_ += '"';
        return *this;
    }
    // A non-negative value with a fixed number of decimals (printf would add much to the wasm).
    Json& Fixed(double value, int digits)
    {
        long scale = 1;
        for (int i = 0; i < digits; ++i)
            scale *= 10;
        // Rounding once, before the split, lets a carry reach the whole part: 9.996 with 2 digits
        // gives 1000 and so "10.00". The value must not be negative, as its remainders would give
        // characters below '0', and `digits` must be at least 1, since JSON allows no number
        // ending in a point.
        const long scaled = std::lround(value * static_cast<double>(scale));
        Number(scaled / scale).Raw(".");
        // Goes from the tenths down, so zeros after the point are kept: 1005 with 2 digits gives
        // 0, then 5, for "10.05".
        for (long place = scale / 10; place > 0; place /= 10)
            text_ += static_cast<char>('0' + scaled / place % 10);
        return *this;
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

} // namespace

std::string TeachingState(const WebSession& session, int window)
{
    return TeachingState(session.Core(), window);
}

std::string TeachingState(const Session& session, int window)
{
    const TeachingView view = TeachingView::Of(session.Now(), window, 0);
    // Refers into `view`, which must therefore stay alive until the text is finished.
    const TeachingFigures& f = view.Figures;
    Json json;
    json.Raw("{\"wave\":").Number(f.Wave);
    json.Raw(",\"back\":").Bool(f.CanStepBack);
    json.Raw(",\"load\":").Number(f.Load);
    json.Raw(",\"pending\":").Number(f.Pending);
    json.Raw(",\"waiting\":").Quoted(f.Waiting);
    json.Raw(",\"effect\":").Quoted(f.Effect);
    json.Raw(",\"forLoad\":").Quoted(f.ForLoad);
    json.Raw(",\"sentence\":").Quoted(f.Sentence);
    json.Raw(",\"spoken\":").Quoted(f.Spoken);

    json.Raw(",\"waves\":[");
    for (const TeachingFigures::Row& row : f.Rows) {
        const WaveRecord& r = row.Record;
        // The same code goes into the row and to FigureWords::Change, so both must keep the same
        // meaning for 0, 1 and 2.
        const int change = row.LoadChange == TeachingFigures::Change::AtOnce ? 2
                           : row.LoadChange == TeachingFigures::Change::Waited ? 1 : 0;
        // The first row is known by its address, which works only while `row` is a reference into
        // f.Rows. A row is an array without names, so a value inserted in the middle would shift
        // those after it for whoever reads it.
        json.Raw(&row == &f.Rows.front() ? "[" : ",[").Number(row.Number).Raw(",").Number(row.Segment);
        json.Raw(",").Number(r.SumBefore).Raw(",").Number(r.Load).Raw(",").Number(r.Sum);
        json.Raw(",").Number(r.SumAfter).Raw(r.Conducted ? ",1" : ",0").Raw(r.Adopted ? ",1," : ",0,");
        json.Number(r.NewLoad).Raw(",").Number(change).Raw(",").Quoted(FigureWords::Change(change, r.Load)).Raw("]");
    }
    json.Raw("]");

    const TeachingFigures::Windows& w = f.Counts;
    json.Raw(",\"spread\":{\"n\":").Number(w.Window).Raw(",\"count\":").Number(w.Count);
    json.Raw(",\"latest\":").Count(w.Latest);
    // Both limits hang on the same `Seen`, so they are null together.
    json.Raw(",\"min\":").Count(w.Seen ? std::optional(w.Seen->Min) : std::nullopt);
    json.Raw(",\"max\":").Count(w.Seen ? std::optional(w.Seen->Max) : std::nullopt);
    json.Raw(",\"idealMin\":").Number(w.Ideal.Min).Raw(",\"idealMax\":").Number(w.Ideal.Max);
    json.Raw(",\"blockMin\":").Number(w.Block.Min).Raw(",\"blockMax\":").Number(w.Block.Max);
    json.Raw(",\"blockOn\":").Number(w.BlockOn).Raw(",\"blockOff\":").Number(w.BlockOff).Raw("}");
    const std::vector<TeachingView::Figure>& spread = view.Spread.Figures;
    const std::vector<TeachingView::Figure>& phase = view.Phase.Figures;
    // The figures are picked by position and without a bounds check: Spread must supply at least
    // four and Phase at least two, in this order.
    json.Raw(",\"figures\":{\"latest\":").Quoted(spread[0].Value);
    json.Raw(",\"windows\":").Quoted(spread[1].Value);
    json.Raw(",\"ideal\":").Quoted(spread[2].Value);
    json.Raw(",\"blockPattern\":").Quoted(FigureWords::BlockPattern(w.BlockOn, w.BlockOff));
    json.Raw(",\"block\":").Quoted(spread[3].Value);
    json.Raw(",\"angle\":").Quoted(phase[0].Value);
    json.Raw(",\"switching\":").Quoted(phase[1].Value).Raw("}");

    json.Raw(",\"phase\":{\"degrees\":").Fixed(f.Phase.Degrees, 1).Raw(",\"delayMs\":").Fixed(f.Phase.DelayMs, 2).Raw("}");
    json.Raw(",\"switching\":{\"burst\":").Number(f.BurstSwitching);
    json.Raw(",\"block\":").Number(f.BlockSwitching).Raw("}");
    json.Raw(",\"threshold\":").Number(f.Threshold);

    // This object stays open past its rows to take the distortion and the two texts; the last "}}"
    // closes it and then the whole.
    json.Raw(",\"spectrum\":{\"period\":").Number(f.Period).Raw(",\"rows\":[");
    for (const TeachingView::SpectrumLine& line : view.Spectrum) {
        json.Raw(&line == &view.Spectrum.front() ? "[" : ",[").Quoted(line.Hz).Raw(",");
        json.Quoted(line.Burst).Raw(",").Quoted(line.Phase).Raw("]");
    }
    json.Raw("],\"thd\":").Quoted(view.Thd);
    json.Raw(",\"burstText\":").Quoted(f.BurstText);
    json.Raw(",\"phaseText\":").Quoted(f.PhaseText);
    json.Raw("}}");
    return json.Take();
}

std::string WaveReading(const WebSession& session, long wave, bool mains)
{
    return WaveReading(session.Core().Now(TeachingFigures::kTableWaves), wave, mains);
}

const draw::Surface& TeachingPicture(const WebSession& session, int which, TeachingPictures::Contrast contrast)
{
    // Each picture has its own surface, so drawing one leaves a reference to another intact, while
    // drawing the same one again overwrites what an earlier reference shows.
    static draw::Surface phase(TeachingPictures::kPhaseWidth, TeachingPictures::kPhaseHeight);
    static draw::Surface burst(TeachingPictures::kSpectrumWidth, TeachingPictures::kSpectrumHeight);
    static draw::Surface harmonics(TeachingPictures::kSpectrumWidth, TeachingPictures::kSpectrumHeight);
    const BurstFire& model = session.Model();
    // Starts from the load in effect and the present sum; a load still waiting has no influence on
    // the pictures.
    const TeachingSpectra& spectra = TeachingSpectra::Of(Cycle::Of(model.CurrentLoad, model.WaveAccumulator));
    switch (which) {
    case 1:
        TeachingPictures::DrawSpectrum(burst, spectra.Burst, spectra.BurstReference, contrast);
        return burst;
    case 2:
        TeachingPictures::DrawSpectrum(harmonics, spectra.Phase, spectra.PhaseReference, contrast);
        return harmonics;
    // Takes 0 and also every number without a case of its own.
    default:
        TeachingPictures::DrawPhase(phase, spectra.Degrees, contrast);
        return phase;
    }
}

std::string TasksJson()
{
    Json json;
    json.Raw("[");
    const std::vector<Tasks::Task> tasks = Tasks::All();
    for (const Tasks::Task& task : tasks) {
        json.Raw(&task == &tasks.front() ? "{\"question\":" : ",{\"question\":").Quoted(task.question);
        json.Raw(",\"unit\":").Quoted(task.unit).Raw("}");
    }
    json.Raw("]");
    return json.Take();
}

std::string TaskCheckJson(int index, std::string_view answer)
{
    const Tasks::Result result = Tasks::Check(index, answer);
    // Any verdict other than Right and Wrong is reported as "malformed".
    const char* verdict = result.verdict == Tasks::Verdict::Right ? "right"
                          : result.verdict == Tasks::Verdict::Wrong ? "wrong" : "malformed";
    Json json;
    json.Raw("{\"verdict\":\"").Raw(verdict).Raw("\",\"text\":").Quoted(result.text).Raw("}");
    return json.Take();
}
