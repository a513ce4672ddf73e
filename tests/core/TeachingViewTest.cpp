/*
 * Puts a real session into one of several lesson situations, builds a TeachingView from its
 * snapshot and compares captions, enabled steps, sentences and focus moves with the expected
 * values. Each situation starts a fresh session on its own strip, lets a callback tick, load or
 * step back, and only then sets the running flag. The expected sentences are the German texts the
 * view shows, so a change of wording there has to be made here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "session/Session.h"
#include "teach/TeachingView.h"

namespace {

using Control = TeachingView::Control;

// A situation of a lesson: how it came about, and the view that the teaching shows of it.
struct Situation {
    const char* what;
    const char* start;
    // Runs after Create and before SetRunning, so it finds a session with the start load and no
    // waves yet.
    std::function<void(Session&, draw::ImageControl&)> make;
    bool running;
    const char* runCaption;
    bool back;
    bool forward;
    const char* sentencePart; // a part of the sentence
    // Empty where no load line is expected, as with a load already taken over.
    const char* loadLine;     // the load's line, whole
    // None where the pressed button stays usable. Otherwise a control that still works: Forward at
    // the very start, Run while the animation runs, since both step buttons are then off.
    Control fromBack;         // where the focus goes from "Schritt zurück"
    Control fromForward;
};

void Ticks(Session& s, draw::ImageControl& strip, int count)
{
    for (int i = 0; i < count; ++i)
        s.Tick(strip);
}

class TeachingViewOf : public testing::TestWithParam<Situation> {};

TEST_P(TeachingViewOf, TheSituation)
{
    const Situation& c = GetParam();
    Session session;
    draw::ImageControl strip{Session::kStripWidth, Session::kStripHeight};
    session.Create(strip, c.start);
    c.make(session, strip);
    session.SetRunning(c.running);
    const TeachingView view = TeachingView::Of(session.Now(), 10, 6);

    EXPECT_EQ(view.RunCaption, c.runCaption) << c.what;
    EXPECT_EQ(view.CanStepBack, c.back) << c.what;
    EXPECT_EQ(view.CanStepForward, c.forward) << c.what;
    // Any sentence contains an empty part, so a new situation needs a non-empty one for this check
    // to mean anything.
    EXPECT_NE(view.Sentence.find(c.sentencePart), std::string::npos) << c.what << ": " << view.Sentence;
    EXPECT_EQ(view.LoadLine, c.loadLine) << c.what;
    EXPECT_EQ(view.FocusFrom(Control::Back), c.fromBack) << c.what;
    EXPECT_EQ(view.FocusFrom(Control::Forward), c.fromForward) << c.what;
    EXPECT_EQ(view.FocusFrom(Control::Run), Control::None) << c.what;
    // While the animation stands the step buttons say the sentence; while it runs nothing.
    EXPECT_EQ(view.StepDescription.empty(), c.running) << c.what;
    // The latest waves in words: as many as came, at most the six asked for.
    EXPECT_EQ(view.Latest.size(), std::min<std::size_t>(6, static_cast<std::size_t>(session.Waves()))) << c.what;
    EXPECT_EQ(view.Spread.Figures.size(), 4U) << c.what;
    EXPECT_EQ(view.Phase.Figures.size(), 2U) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, TeachingViewOf,
    testing::Values(
        Situation{"the start, stopped", "10", [](Session&, draw::ImageControl&) {}, false, "Start", false, true,
                  "Noch keine Welle.", "", Control::Forward, Control::None},
        Situation{"running", "50", [](Session& s, draw::ImageControl& p) { Ticks(s, p, 5); }, true, "Stop", false,
                  false, "Welle 5", "", Control::Run, Control::Run},
        Situation{"a load that waits", "50",
                  [](Session& s, draw::ImageControl& p) {
                      Ticks(s, p, 2);
                      // Wave 2 conducted (50 + 50 = 100), so the new load has to wait for the next
                      // conducting wave, which would be wave 4.
                      s.Apply("20");
                  },
                  false, "Start", true, true, "Welle 2", "Neue Last 20 % wartet: wirksam mit der nächsten durchgelassenen Welle",
                  Control::None, Control::None},
        Situation{"a load taken at once", "5",
                  [](Session& s, draw::ImageControl& p) {
                      Ticks(s, p, 2);
                      // The load in effect, 5, is below 10, so 50 applies without waiting; the
                      // tick after it makes the wave whose sentence says so.
                      s.Apply("50");
                      Ticks(s, p, 1);
                  },
                  false, "Start", true, true, "sofort", "", Control::None, Control::None},
        Situation{"after a wipe", "30", [](Session& s, draw::ImageControl& p) { Ticks(s, p, 103); }, false, "Start",
                  true, true, "Welle 103", "", Control::None, Control::None},
        Situation{"above 100", "120", [](Session& s, draw::ImageControl& p) { Ticks(s, p, 3); }, false, "Start", true,
                  true, "Welle 3", "120 wirkt wie 87 bis 88 von 100 Wellen: die Summe läuft bei 256 über", Control::None,
                  Control::None},
        Situation{"stepped back to the start", "50",
                  [](Session& s, draw::ImageControl& p) {
                      Ticks(s, p, 3);
                      // StepBack returns false once no tick is left to undo, here after three
                      // steps.
                      while (s.StepBack(p)) {
                      }
                  },
                  false, "Start", false, true, "Noch keine Welle.", "", Control::Forward, Control::None}),
    [](const testing::TestParamInfo<Situation>& param) {
        std::string name;
        // Test names allow no spaces, so "above 100" becomes "above100". Situations differing only
        // in spaces or punctuation would collide.
        for (const char* c = param.param.what; *c != 0; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)) != 0)
                name += *c;
        return name;
    });

} // namespace
