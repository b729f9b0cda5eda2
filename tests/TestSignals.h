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

/** Pink noise (-3 dB per octave: Kellet's filter on white noise), independent on every channel, at
    rmsDb dBFS RMS on each; the same for the same seed. */
inline juce::AudioBuffer<float> pinkNoise (int channels, int samples, float rmsDb, unsigned seed)
{
    juce::AudioBuffer<float> b (channels, samples);
    std::mt19937 rng (seed);
    std::normal_distribution<double> white;

    for (int ch = 0; ch < channels; ++ch)
    {
        double s[7] {};

        for (int i = 0; i < samples; ++i)
        {
            const double w = white (rng);
            s[0] = 0.99886 * s[0] + w * 0.0555179;
            s[1] = 0.99332 * s[1] + w * 0.0750759;
            s[2] = 0.96900 * s[2] + w * 0.1538520;
            s[3] = 0.86650 * s[3] + w * 0.3104856;
            s[4] = 0.55000 * s[4] + w * 0.5329522;
            s[5] = -0.7616 * s[5] - w * 0.0168980;
            b.setSample (ch, i, (float) (s[0] + s[1] + s[2] + s[3] + s[4] + s[5] + s[6] + w * 0.5362));
            s[6] = w * 0.115926;
        }

        const float rms = b.getRMSLevel (ch, 0, samples);
        b.applyGain (ch, 0, samples, std::pow (10.0f, rmsDb / 20.0f) / rms);
    }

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
