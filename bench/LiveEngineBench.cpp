#include <engines/FilterBankEngine.h>

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

namespace
{
using benchSignals::movingKey;
using benchSignals::noiseTrack;
using benchSignals::oneSecond;
using benchSignals::sampleRate;
constexpr int subBlock = 32; // the processor's control period

void liveEngine (benchmark::State& state, bool baseline)
{
    voren::FilterBankEngine engine;
    engine.useBaselineKernels (baseline);
    engine.prepare (sampleRate, subBlock, 2);

    voren::EngineParameters p;
    p.amount = 1.0f;
    p.attackMs = 5.0f;
    p.releaseMs = 80.0f;
    p.tilt = 0.3f;

    const auto key = movingKey();
    const auto track = noiseTrack();

    juce::AudioBuffer<float> work (2, oneSecond);

    for (auto _ : state)
    {
        work.makeCopyOf (track, true);

        for (int pos = 0; pos < oneSecond; pos += subBlock)
        {
            juce::AudioBuffer<float> m (work.getArrayOfWritePointers(), 2, pos, subBlock);
            juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), 2, pos, subBlock);
            engine.process (m, k, p);
        }

        benchmark::DoNotOptimize (work.getReadPointer (0));
    }

    state.SetLabel (engine.getKernelName());
    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
} // namespace

/** One second of 48 kHz stereo track carved from a stereo key, in 32-sample sub-blocks, with the
    kernels the processor selects; realtime_x is audio seconds per CPU second. */
static void BM_LiveEngine (benchmark::State& state) { liveEngine (state, false); }
BENCHMARK (BM_LiveEngine)->Unit (benchmark::kMillisecond);

/** The same with the baseline x86-64 kernels, the reference for the ratio. */
static void BM_LiveEngineBaseline (benchmark::State& state) { liveEngine (state, true); }
BENCHMARK (BM_LiveEngineBaseline)->Unit (benchmark::kMillisecond);
