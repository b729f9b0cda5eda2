#pragma once

#include <engines/SpectralEngine.h>

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <random>

/** The signals every carving benchmark plays: one second of 48 kHz stereo. */
namespace benchSignals
{
constexpr double sampleRate = 48000.0;
constexpr int oneSecond = 48000;

/** A stereo key that keeps bands and bins reducing and releasing: noise whose level swings by
    30 dB four times a second (around -9 dBFS peak, so the +18 dB trim drives the law hard), plus
    a sweep from 40 Hz up, so filters are redesigned and glide all the time. */
inline juce::AudioBuffer<float> movingKey()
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

/** A stereo track of white noise at -6 dBFS peak. */
inline juce::AudioBuffer<float> noiseTrack()
{
    juce::AudioBuffer<float> track (2, oneSecond);
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < oneSecond; ++i)
            track.setSample (ch, i, dist (rng));

    return track;
}

/** The carving settings of the engine benchmarks: full depth, fast attack, a release tilt. */
inline voren::EngineParameters carvingParameters()
{
    voren::EngineParameters p;
    p.amount = 1.0f;
    p.attackMs = 5.0f;
    p.releaseMs = 80.0f;
    p.tilt = 0.3f;
    return p;
}

/** One benchmark iteration: the track copied into work and carved from key by engine in
    32-sample sub-blocks, as the processor calls it. */
inline void carveOneSecond (voren::SpectralEngine& engine,
                            juce::AudioBuffer<float>& work,
                            const juce::AudioBuffer<float>& track,
                            const juce::AudioBuffer<float>& key,
                            const voren::EngineParameters& parameters)
{
    constexpr int subBlock = 32; // the processor's control period
    work.makeCopyOf (track, true);

    for (int pos = 0; pos < oneSecond; pos += subBlock)
    {
        juce::AudioBuffer<float> main (work.getArrayOfWritePointers(), 2, pos, subBlock);
        juce::AudioBuffer<float> sidechain (const_cast<float* const*> (key.getArrayOfReadPointers()), 2, pos, subBlock);
        engine.process (main, sidechain, parameters);
    }

    benchmark::DoNotOptimize (work.getReadPointer (0));
}
} // namespace benchSignals
