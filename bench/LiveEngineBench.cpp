#include <engines/FilterBankEngine.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int oneSecond = 48000;
constexpr int subBlock = 32; // the processor's control period

/** A stereo key that keeps most bands reducing and moving: noise whose level swings by 30 dB
    four times a second, plus a sweep, so filters are redesigned and glide all the time. */
juce::AudioBuffer<float> movingKey()
{
    juce::AudioBuffer<float> key (2, oneSecond);
    std::mt19937 rng (42);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    double phase = 0.0;

    for (int i = 0; i < oneSecond; ++i)
    {
        const double t = i / sampleRate;
        const float level = (float) std::pow (10.0, (-15.0 + 15.0 * std::sin (2.0 * 3.14159265 * 4.0 * t)) / 20.0) * 2.0f;
        phase += 2.0 * 3.14159265 * (40.0 * std::pow (400.0, t)) / sampleRate;

        for (int ch = 0; ch < 2; ++ch)
            key.setSample (ch, i, level * (dist (rng) + (float) std::sin (phase)));
    }

    return key;
}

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
    juce::AudioBuffer<float> track (2, oneSecond);
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < oneSecond; ++i)
            track.setSample (ch, i, dist (rng));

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
