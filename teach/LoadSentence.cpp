/*
 * Words the load for the teaching view, taking what a load above 100 really achieves from the
 * cycle passed in. The cycle must therefore belong to the same load, since nothing here checks
 * that.
 */
#include "teach/LoadSentence.h"

#include "model/Cycle.h"
#include "teach/Words.h"

namespace {

constexpr int kPercent = 100;

} // namespace

std::string LoadSentence::Waiting(int pending)
{
    return Words::Current().Fill(Text::loadWaiting, {std::to_string(pending)});
}

std::string LoadSentence::Effect(int load, const Cycle& cycle)
{
    if (load <= kPercent)
        return {};
    const Words& words = Words::Current();
    const Spread::Range range = cycle.Windows(kPercent);
    // When every window of 100 waves has the same number of on-waves, one number is given instead
    // of a range such as "87 to 87".
    const std::string share = range.Max != range.Min
                                  ? words.Fill(Text::numberRange, {std::to_string(range.Min), std::to_string(range.Max)})
                                  : std::to_string(range.Min);
    return words.Fill(Text::loadEffect, {std::to_string(load), share});
}

std::string LoadSentence::ForLoad(int load, const Cycle& cycle)
{
    if (load > kPercent)
        return Words::Current().Fill(Text::forLoadAbove, {std::to_string(load), std::to_string(cycle.Percent())});
    return Words::Current().Fill(Text::forLoad, {std::to_string(load)});
}
