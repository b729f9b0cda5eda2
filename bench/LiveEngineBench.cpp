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

    const auto p = benchSignals::carvingParameters();
    const auto key = movingKey();
    const auto track = noiseTrack();
    juce::AudioBuffer<float> work (2, oneSecond);

    for (auto _ : state)
        benchSignals::carveOneSecond (engine, work, track, key, p);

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
