#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>

/** A deterministic test programme for the spectrum display, as a mixing engineer would route it:
    a kick drum on the key and a bass line on the track, both at 120 beats per minute.

    The kick hits on every beat: a sine body gliding from 170 Hz down to 48 Hz with a 180 ms
    decay, and a 4 ms click of noise. The bass plays eighth notes around A1 (41 to 65 Hz) with
    72 harmonics rolling off towards 4 kHz, about 10 dB under the kick, over a faint noise floor. */
class KickOverBass
{
public:
    /** The rate the programme is written for (Hz). */
    static constexpr double sampleRate = 48000.0;

    /** Length of a beat (seconds) at 120 beats per minute. */
    static constexpr double beatSeconds = 0.5;

    /** A programme starting on a kick; seed makes the click and the noise floor repeatable. */
    explicit KickOverBass (unsigned seed = 1);

    /** Writes the next numSamples samples: the bass into channels [0, trackChannels) and the
        kick into the trackChannels after them (none when keyChannels is 0); other channels of
        block are left alone. */
    void render (juce::AudioBuffer<float>& block, int trackChannels, int keyChannels, int numSamples);

    /** Seconds of programme written so far. */
    double getSeconds() const noexcept { return (double) position / sampleRate; }

private:
    float nextKick();
    float nextBass();

    std::minstd_rand random;
    std::uniform_real_distribution<float> noise { -1.0f, 1.0f };
    long long position = 0;
    double kickPhase = 0.0, bassPhase = 0.0;
};
