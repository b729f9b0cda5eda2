#include <engines/RealFFT.h>
#include <engines/STFTEngine.h>

#include "BenchSignals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace
{
using benchSignals::movingKey;
using benchSignals::noiseTrack;
using benchSignals::oneSecond;
using benchSignals::sampleRate;
constexpr int subBlock = 32; // the processor's control period
constexpr int fftOrder = 10; // the MIX engine's FFT at 48 kHz
constexpr int fftSize = 1 << fftOrder;
constexpr int hop = fftSize / 4;

/** Frames the engine runs during one second when `elapsed` samples have gone before it. */
int framesInSecond (long long elapsed)
{
    return (int) ((elapsed + oneSecond) / hop - elapsed / hop);
}

struct FftBuffers
{
    alignas (64) float keyTime[2][fftSize];
    alignas (64) float trackTime[2][fftSize];
    alignas (64) float spectrum[4][fftSize + 16]; // N + 2 floats used, rows kept 64-byte aligned
    alignas (64) float output[fftSize];
};
} // namespace

/** One second of 48 kHz stereo track carved from a stereo key, in 32-sample sub-blocks;
    realtime_x is audio seconds per CPU second. */
static void BM_MixEngine (benchmark::State& state)
{
    auto engine = std::make_unique<voren::STFTEngine>();
    engine->prepare (sampleRate, subBlock, 2);

    const auto p = benchSignals::carvingParameters();
    const auto key = movingKey();
    const auto track = noiseTrack();
    juce::AudioBuffer<float> work (2, oneSecond);

    for (auto _ : state)
        benchSignals::carveOneSecond (*engine, work, track, key, p);

    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_MixEngine)->Unit (benchmark::kMillisecond);

/** The FFT work alone of the same second: per hop two forward transforms of the key, two of the
    track and two inverse ones, with the engine's FFT class. BM_MixEngine should cost at most
    twice this. */
static void BM_MixFftBound (benchmark::State& state)
{
    voren::RealFFT fft;
    fft.prepare (fftOrder);

    auto b = std::make_unique<FftBuffers>();
    std::mt19937 rng (3);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < fftSize; ++i)
        {
            b->keyTime[ch][i] = dist (rng);
            b->trackTime[ch][i] = dist (rng);
        }
    }

    long long elapsed = 0;

    for (auto _ : state)
    {
        const int frames = framesInSecond (elapsed);
        elapsed += oneSecond;

        for (int f = 0; f < frames; ++f)
        {
            fft.forward (b->keyTime[0], b->spectrum[0]);
            fft.forward (b->keyTime[1], b->spectrum[1]);
            fft.forward (b->trackTime[0], b->spectrum[2]);
            fft.forward (b->trackTime[1], b->spectrum[3]);
            fft.inverse (b->spectrum[2], b->output);
            fft.inverse (b->spectrum[3], b->output);
            benchmark::DoNotOptimize (b->output[0]);
        }
    }

    state.counters["realtime_x"] = benchmark::Counter ((double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_MixFftBound)->Unit (benchmark::kMillisecond);
