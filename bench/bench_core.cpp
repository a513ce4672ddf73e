// Cost of the work one timer tick does, without any window: the model's step, an ordinary tick
// (step and one segment) and the tick that ends a sweep (segment, wipe and scale).
#include <benchmark/benchmark.h>

#include "model/BurstFire.h"
#include "draw/Trace.h"

namespace {

void BM_StepWave(benchmark::State& state)
{
    BurstFire model;
    model.InitLoad(33);
    for (auto _ : state) {
        model.StepWave();
        benchmark::DoNotOptimize(model.TriacOff);
    }
}
BENCHMARK(BM_StepWave);

void BM_OrdinaryTick(benchmark::State& state)
{
    BurstFire model;
    model.InitLoad(33);
    draw::ImageControl pb(1001, 81);
    Trace trace;
    trace.PrepareTrace(pb);
    trace.DrawWave(pb, true); // the first tick wipes; from here on the sweep runs
    for (auto _ : state) {
        if (trace.TraceX >= 1000) {
            // Stay inside the sweep: go back to the left edge as the wipe would, without wiping.
            trace.TraceX = 10;
            pb.Canvas().MoveTo(0, trace.TraceY);
        }
        model.StepWave();
        trace.DrawWave(pb, model.TriacOff);
        benchmark::DoNotOptimize(pb.Canvas().TakeChanged());
    }
}
BENCHMARK(BM_OrdinaryTick);

void BM_WipingTick(benchmark::State& state)
{
    BurstFire model;
    model.InitLoad(33);
    draw::ImageControl pb(1001, 81);
    Trace trace;
    trace.PrepareTrace(pb);
    for (auto _ : state) {
        trace.TraceX = 1010; // the last tick of a sweep
        model.StepWave();
        trace.DrawWave(pb, model.TriacOff);
        benchmark::DoNotOptimize(pb.Canvas().TakeChanged());
    }
}
BENCHMARK(BM_WipingTick);

} // namespace
