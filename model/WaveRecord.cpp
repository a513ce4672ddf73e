#include "model/WaveRecord.h"

WaveRecord StepRecorded(BurstFire& model)
{
    WaveRecord record;
    record.SumBefore = model.WaveAccumulator;
    record.Load = model.CurrentLoad;
    model.StepWave();
    record.SumAfter = model.WaveAccumulator;
    record.Conducted = !model.TriacOff;
    // An on-wave took exactly 100 off the sum it compared; an off-wave kept it.
    record.Sum = record.Conducted ? static_cast<std::uint8_t>(record.SumAfter + 100) : record.SumAfter;
    record.NewLoad = model.CurrentLoad;
    record.Adopted = record.NewLoad != record.Load;
    return record;
}
