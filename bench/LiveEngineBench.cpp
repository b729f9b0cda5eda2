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

void liveEngine (benchmark::State& state, const voren::FilterBankKernels* kernels, const char* missing)
{
    if (kernels == nullptr)
    {
        state.SkipWithError (missing);
        return;
    }

    voren::FilterBankEngine engine;
    engine.useKernels (*kernels);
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
    AVX2/FMA kernels; realtime_x is audio seconds per CPU second. */
static void BM_LiveEngine (benchmark::State& state)
{
    liveEngine (state, voren::FilterBankKernels::avx2(), "this processor has no AVX2/FMA");
}
BENCHMARK (BM_LiveEngine)->Unit (benchmark::kMillisecond);

/** The same with the baseline x86-64 (SSE2) kernels. */
static void BM_LiveEngineBaseline (benchmark::State& state)
{
    liveEngine (state, &voren::FilterBankKernels::baseline(), "");
}
BENCHMARK (BM_LiveEngineBaseline)->Unit (benchmark::kMillisecond);

/** The same with the AVX-512 kernels, which the engine selects where the processor has them. */
static void BM_LiveEngineAvx512 (benchmark::State& state)
{
    liveEngine (state, voren::FilterBankKernels::avx512(), "skipped: this processor has no AVX-512 (F, DQ, VL)");
}
BENCHMARK (BM_LiveEngineAvx512)->Unit (benchmark::kMillisecond);
