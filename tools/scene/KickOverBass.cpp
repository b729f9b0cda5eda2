/*
 * Synthesises a kick and a bass line one sample at a time from a shared sample position, two
 * running phases and one random generator. All of that state carries over between render() calls,
 * so cutting the same length into other block sizes gives the same samples.
 */
#include "KickOverBass.h"

#include <array>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586;

// Kick: body glide (Hz) and its time constant (s), body decay (s), click length (s) and level.
constexpr double kickStartHz = 170.0;
constexpr double kickEndHz = 48.0;
constexpr double kickGlideSeconds = 0.035;
constexpr double kickDecaySeconds = 0.18;
constexpr double kickClickSeconds = 0.004;
constexpr float kickClickLevel = 0.25f;
constexpr float kickLevel = 0.85f;

// Bass: the notes of a one-bar riff in eighths (Hz: A1, A1, C2, A1, E1, G1, A1, C2), harmonics,
// their roll-off exponent, level, attack and release ramps (s) and the noise floor (-54 dBFS).
constexpr std::array<double, 8> riffHz { 55.0, 55.0, 65.41, 55.0, 41.2, 49.0, 55.0, 65.41 };
constexpr double eighthSeconds = KickOverBass::beatSeconds / 2.0;
// On A1 the top harmonic lies at 72 x 55 = 3960 Hz; on C2, the highest note, at about 4710 Hz, far
// below half the sample rate, so nothing aliases.
constexpr size_t bassHarmonics = 72;
constexpr double bassRollOff = 1.6;
constexpr float bassLevel = 0.3f;
constexpr double bassAttackSeconds = 0.005;
constexpr double bassReleaseSeconds = 0.02;
constexpr float noiseFloor = 0.002f;
} // namespace

KickOverBass::KickOverBass (unsigned seed)
    : random (seed)
{
}

float KickOverBass::nextKick()
{
    const auto t = std::fmod ((double) position / sampleRate, beatSeconds);

    // The first sample of a beat restarts the phase, so the body of every hit has the same
    // waveform.
    if (t * sampleRate < 1.0)
        kickPhase = 0.0;

    // The glide starts at 170 Hz and has fallen to about 93 Hz after 35 ms. The phase is summed
    // step by step because the frequency changes with every sample.
    const auto hz = kickEndHz + (kickStartHz - kickEndHz) * std::exp (-t / kickGlideSeconds);
    kickPhase += twoPi * hz / sampleRate;

    const auto body = std::sin (kickPhase) * std::exp (-t / kickDecaySeconds);
    const auto click = t < kickClickSeconds ? kickClickLevel * noise (random) * (float) (1.0 - t / kickClickSeconds) : 0.0f;
    return kickLevel * ((float) body + click);
}

float KickOverBass::nextBass()
{
    const auto seconds = (double) position / sampleRate;
    // At 1.3 s, 1.3 / 0.25 = 5.2 picks note 5, 49 Hz; the riff repeats every 2 s.
    const auto note = (size_t) std::floor (seconds / eighthSeconds) % riffHz.size();
    const auto t = std::fmod (seconds, eighthSeconds);

    // Wrapping at a full turn is harmless because the harmonics use whole multiples of this phase.
    bassPhase = std::fmod (bassPhase + twoPi * riffHz[note] / sampleRate, twoPi);

    static const auto weights = []
    {
        std::array<double, bassHarmonics> w {};

        for (size_t n = 0; n < w.size(); ++n)
            w[n] = 1.0 / std::pow ((double) (n + 1), bassRollOff);

        return w;
    }();

    double sum = 0.0;

    for (size_t n = 0; n < weights.size(); ++n)
        sum += std::sin ((double) (n + 1) * bassPhase) * weights[n];

    // The envelope is zero where a note begins, which hides the step in frequency; 10 ms before
    // the end it is 0.5. The noise floor stays outside it.
    const auto envelope = std::min ({ 1.0, t / bassAttackSeconds, (eighthSeconds - t) / bassReleaseSeconds });
    return bassLevel * (float) (sum * envelope) + noiseFloor * noise (random);
}

void KickOverBass::render (juce::AudioBuffer<float>& block, int trackChannels, int keyChannels, int numSamples)
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Both voices draw from the same generator, so their order is part of the result. The kick
        // is computed even without key channels, which keeps the bass identical with and without a
        // key.
        const auto bass = nextBass();
        const auto kick = nextKick();

        for (int ch = 0; ch < trackChannels; ++ch)
            block.setSample (ch, i, bass);

        for (int ch = 0; ch < keyChannels; ++ch)
            block.setSample (trackChannels + ch, i, kick);

        ++position;
    }
}
