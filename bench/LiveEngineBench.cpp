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

void liveEngine (benchmark::State& state, const voren::FilterBankKernels* kernels, const char* missing, bool focus)
{
    if (kernels == nullptr)
    {
        state.SkipWithError (missing);
        return;
    }

    voren::FilterBankEngine engine;
    engine.useKernels (*kernels);
    engine.prepare (sampleRate, subBlock, 2);

    auto p = benchSignals::carvingParameters();
    p.focus = focus;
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
    liveEngine (state, voren::FilterBankKernels::avx2(), "this processor has no AVX2/FMA", false);
}
BENCHMARK (BM_LiveEngine)->Unit (benchmark::kMillisecond);

/** The same with the focused detector; compare with BM_LiveEngine in the same run. */
static void BM_LiveEngineFocus (benchmark::State& state)
{
    liveEngine (state, voren::FilterBankKernels::avx2(), "this processor has no AVX2/FMA", true);
}
BENCHMARK (BM_LiveEngineFocus)->Unit (benchmark::kMillisecond);

/** The same with the baseline x86-64 (SSE2) kernels. */
static void BM_LiveEngineBaseline (benchmark::State& state)
{
    liveEngine (state, &voren::FilterBankKernels::baseline(), "", false);
}
BENCHMARK (BM_LiveEngineBaseline)->Unit (benchmark::kMillisecond);

/** The baseline kernels with the focused detector. */
static void BM_LiveEngineBaselineFocus (benchmark::State& state)
{
    liveEngine (state, &voren::FilterBankKernels::baseline(), "", true);
}
BENCHMARK (BM_LiveEngineBaselineFocus)->Unit (benchmark::kMillisecond);

/** The same with the AVX-512 kernels, which the engine selects where the processor has them. */
static void BM_LiveEngineAvx512 (benchmark::State& state)
{
    liveEngine (state, voren::FilterBankKernels::avx512(), "skipped: this processor has no AVX-512 (F, DQ, VL)", false);
}
BENCHMARK (BM_LiveEngineAvx512)->Unit (benchmark::kMillisecond);

/** The AVX-512 kernels with the focused detector. */
static void BM_LiveEngineAvx512Focus (benchmark::State& state)
{
    liveEngine (state, voren::FilterBankKernels::avx512(), "skipped: this processor has no AVX-512 (F, DQ, VL)", true);
}
BENCHMARK (BM_LiveEngineAvx512Focus)->Unit (benchmark::kMillisecond);
