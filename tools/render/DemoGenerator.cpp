#include "DemoGenerator.h"

#include "RenderError.h"
#include "WavFileOutput.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr int demoBits = 24;

// Kick: a sine that drops from about 168 Hz to 48 Hz within a few tens of milliseconds, under a
// 50 ms decay (-40 dB within a quarter of a second, so the carve can let go between beats),
// with a short noise click on top.
constexpr double kickBodyHz = 48.0, kickSweepHz = 120.0, kickSweepSeconds = 0.025;
constexpr double kickDecaySeconds = 0.05, kickLevel = 0.9;
constexpr double clickSeconds = 0.001, clickLevel = 0.3;

// Bass: eighth notes of a band-limited sawtooth, the right channel detuned by about 3 cents.
constexpr double bassLevel = 0.3, bassDetune = 1.0017;
constexpr int bassHarmonics = 12;
constexpr double noteAttackSeconds = 0.004, noteReleaseSeconds = 0.03;
constexpr double bassLineHz[] = { 41.20, 41.20, 49.00, 41.20, 55.00, 41.20, 73.42, 61.74 }; // E1 E1 G1 E1 A1 E1 D2 B1

void writeFile (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    WavFileOutput out (file, DemoGenerator::sampleRate, audio.getNumChannels(), demoBits);
    out.write (audio, 0, audio.getNumSamples());
    out.commit();
}
} // namespace

void DemoGenerator::write (const juce::File& folder)
{
    if (! folder.isDirectory() && ! folder.createDirectory())
        throw RenderError (RenderError::badOutput, "cannot create the folder " + folder.getFullPathName());

    const double beatSeconds = 60.0 / tempoBpm; // seconds a minute over beats a minute
    const int length = (int) std::lround (beats * beatSeconds * sampleRate);
    const int beatSamples = (int) std::lround (beatSeconds * sampleRate);
    const double twoPi = juce::MathConstants<double>::twoPi;

    juce::AudioBuffer<float> kick (1, length);
    juce::Random noise (1); // a fixed seed: the same demo every time
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const double t = (i % beatSamples) / sampleRate;

        if (i % beatSamples == 0)
            phase = 0.0;

        phase += twoPi * (kickBodyHz + kickSweepHz * std::exp (-t / kickSweepSeconds)) / sampleRate;
        const double body = kickLevel * std::exp (-t / kickDecaySeconds) * std::sin (phase);
        const double click = clickLevel * std::exp (-t / clickSeconds) * (noise.nextDouble() * 2.0 - 1.0);
        kick.setSample (0, i, (float) (body + click));
    }

    juce::AudioBuffer<float> bass (2, length);
    const int noteSamples = beatSamples / 2; // eighth notes
    const int numNotes = (int) std::size (bassLineHz);

    for (int channel = 0; channel < 2; ++channel)
    {
        double notePhase = 0.0;

        for (int i = 0; i < length; ++i)
        {
            const int note = (i / noteSamples) % numNotes;
            const double hz = bassLineHz[note] * (channel == 1 ? bassDetune : 1.0);
            const double t = (i % noteSamples) / sampleRate;
            const double left = (noteSamples - i % noteSamples) / sampleRate;
            const double envelope = std::min ({ 1.0, t / noteAttackSeconds, left / noteReleaseSeconds });

            notePhase = std::fmod (notePhase + twoPi * hz / sampleRate, twoPi);
            double saw = 0.0;

            for (int k = 1; k <= bassHarmonics; ++k)
                saw += std::sin (k * notePhase) / k;

            bass.setSample (channel, i, (float) (bassLevel * envelope * saw));
        }
    }

    writeFile (trackFile (folder), bass);
    writeFile (keyFile (folder), kick);
}
