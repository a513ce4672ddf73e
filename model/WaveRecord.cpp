#include "model/WaveRecord.h"

WaveRecord StepRecorded(BurstFire& model)
{
    WaveRecord record;
    record.SumBefore = model.WaveAccumulator;
    record.Load = model.CurrentLoad;
    model.StepWave();
    record.SumAfter = model.WaveAccumulator;
    record.Conducted = !model.TriacOff;
    // An on-wave took exactly the threshold off the sum it compared; an off-wave kept it.
    record.Sum = record.Conducted ? static_cast<std::uint8_t>(record.SumAfter + BurstFire::kOnThreshold)
                                  : record.SumAfter;
    record.NewLoad = model.CurrentLoad;
    record.Adopted = record.NewLoad != record.Load;
    return record;
}
