// Cost of the web page's tick with the history that lets the teaching section step back, of
// building the section's state after a tick, and the memory the history takes once it is full.
#include <benchmark/benchmark.h>

#include "web/TeachingState.h"
#include "web/WebSession.h"

namespace {

void BM_WebTickRemembered(benchmark::State& state)
{
    WebSession session;
    session.Create("33");
    for (auto _ : state)
        session.Tick();
    state.counters["history_bytes"] = static_cast<double>(session.HistoryBytes());
}
BENCHMARK(BM_WebTickRemembered);

void BM_TeachingState(benchmark::State& state)
{
    WebSession session;
    session.Create("33");
    for (int tick = 0; tick < 150; ++tick)
        session.Tick();
    for (auto _ : state)
        benchmark::DoNotOptimize(TeachingState(session, 10));
}
BENCHMARK(BM_TeachingState);

void BM_StepBack(benchmark::State& state)
{
    WebSession session;
    session.Create("33");
    for (auto _ : state) {
        state.PauseTiming();
        for (int tick = 0; tick < 200; ++tick)
            session.Tick();
        state.ResumeTiming();
        for (int back = 0; back < 200; ++back)
            session.StepBack();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_StepBack);

} // namespace
