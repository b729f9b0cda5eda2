#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <random>

/** Test signals shared by the suites. */
namespace testSignals
{
constexpr double pi = 3.14159265358979323846;

/** A sine on every channel; channel c starts at phase + c * channelPhaseStep (radians). */
inline juce::AudioBuffer<float> sine (int channels, int samples, double hz, float amplitude, double sampleRate, double phase = 0.0, double channelPhaseStep = 0.0)
{
    juce::AudioBuffer<float> b (channels, samples);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, amplitude * (float) std::sin (2.0 * pi * hz * i / sampleRate + phase + ch * channelPhaseStep));

    return b;
}

/** Independent uniform noise on every channel, the same for the same seed. */
inline juce::AudioBuffer<float> noise (int channels, int samples, float amplitude, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-amplitude, amplitude);
    juce::AudioBuffer<float> b (channels, samples);

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < samples; ++i)
            b.setSample (ch, i, dist (rng));

    return b;
}

/** Zeros: a JUCE buffer starts with undefined contents. */
inline juce::AudioBuffer<float> silence (int channels, int samples)
{
    juce::AudioBuffer<float> b (channels, samples);
    b.clear();
    return b;
}
} // namespace testSignals
