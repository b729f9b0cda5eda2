// MIX leaves a track's transients where they are: what it adds before a hit, where the dry track
// is silent, stays below what pre-masking hides. Measured as a user hears it: hits every half
// second on a stereo track, a key raised by the processor's +18 dB, the energy the output holds in
// a stretch before each hit against the energy of the hit's own first 20 ms. Clicks and a recorded
// snare (Debian's hydrogen-drumkits) under pink noise, tones and speech (Debian's espeak-ng).

#include <engines/STFTEngine.h>

#include <gtest/gtest.h>

#include <TestSignals.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

using voren::EngineParameters;
using voren::STFTEngine;

namespace preEcho
{

constexpr double fs = 48000.0;
constexpr int hitSpacing = 24000; // a hit every 0.5 s
constexpr int firstHit = 48000; // 1 s for the ballistics to settle on the key first
constexpr int numHits = 8;
constexpr int signalLength = firstHit + numHits * hitSpacing;
constexpr int hitLength = 14400; // 0.3 s of each hit, faded out over its last 10 ms: silence before the next
constexpr float keyTrim = 7.943282f; // the processor's +18 dB on the key
constexpr int block = 32; // the processor's sub-block

const char* const snareFile = "/usr/share/hydrogen/data/drumkits/ForzeeStereo/Snare-3.wav"; // hydrogen-drumkits: 48 kHz stereo
const char* const spokenText = "The quick brown fox jumps over the lazy dog, while seven singers sing softly "
                               "about the rainy season and the shining sea.";

int ms (double milliseconds) { return (int) std::lround (milliseconds * fs / 1000.0); }

/** A hit at every hitSpacing from firstHit on, the same hit each time. */
juce::AudioBuffer<float> hitTrack (const juce::AudioBuffer<float>& hit)
{
    auto b = testSignals::silence (2, signalLength);

    for (int h = 0; h < numHits; ++h)
        for (int ch = 0; ch < 2; ++ch)
            b.addFrom (ch, firstHit + h * hitSpacing, hit, std::min (ch, hit.getNumChannels() - 1), 0, std::min (hit.getNumSamples(), hitLength));

    return b;
}

/** A click: one sample at -6 dBFS. */
juce::AudioBuffer<float> click()
{
    auto b = testSignals::silence (1, 1);
    b.setSample (0, 0, 0.5f);
    return b;
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> b ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&b, 0, b.getNumSamples(), 0, true, true);
    return b;
}

/** The recorded snare from its first sample above -60 dB of its peak, 0.3 s of it with a 10 ms
    fade at the end; empty when the drum kit is not installed. */
juce::AudioBuffer<float> recordedSnare()
{
    auto b = readWav (juce::File (snareFile));

    if (b.getNumSamples() == 0)
        return {};

    const float threshold = 0.001f * b.getMagnitude (0, b.getNumSamples()); // -60 dB
    int onset = 0;

    while (onset < b.getNumSamples() && std::abs (b.getSample (0, onset)) < threshold && std::abs (b.getSample (b.getNumChannels() - 1, onset)) < threshold)
        ++onset;

    juce::AudioBuffer<float> hit (2, hitLength);

    for (int ch = 0; ch < 2; ++ch)
    {
        hit.clear (ch, 0, hitLength);
        hit.copyFrom (ch, 0, b, std::min (ch, b.getNumChannels() - 1), onset, std::min (hitLength, b.getNumSamples() - onset));
    }

    hit.applyGainRamp (hitLength - ms (10.0), ms (10.0), 1.0f, 0.0f);
    return hit;
}

/** Pink noise at rmsDb dBFS RMS on both channels, independent. */
juce::AudioBuffer<float> pinkNoise (float rmsDb)
{
    return testSignals::pinkNoise (2, signalLength, rmsDb, 17);
}

/** A sentence spoken by espeak-ng, resampled to 48 kHz, repeated over the whole length and set
    to -20 dBFS RMS; empty when espeak-ng is not installed. */
juce::AudioBuffer<float> speech()
{
    static const juce::AudioBuffer<float> spoken = []
    {
        const auto file = juce::File::createTempFile (".wav");
        const auto command = "espeak-ng -v en -s 160 -w '" + file.getFullPathName().toStdString() + "' '" + spokenText + "'";

        if (std::system (command.c_str()) != 0)
            return juce::AudioBuffer<float>();

        auto voice = readWav (file);
        file.deleteFile();

        if (voice.getNumSamples() == 0)
            return voice;

        const double voiceRate = 22050.0; // espeak-ng's output rate
        const double ratio = voiceRate / fs;
        const int resampled = (int) (voice.getNumSamples() / ratio);
        juce::AudioBuffer<float> at48k (1, resampled);
        juce::LagrangeInterpolator interpolator;
        interpolator.process (ratio, voice.getReadPointer (0), at48k.getWritePointer (0), resampled);

        juce::AudioBuffer<float> b (2, signalLength);

        for (int i = 0; i < signalLength; ++i)
        {
            const float v = at48k.getSample (0, i % resampled);
            b.setSample (0, i, v);
            b.setSample (1, i, v);
        }

        b.applyGain (std::pow (10.0f, -20.0f / 20.0f) / b.getRMSLevel (0, 0, signalLength));
        return b;
    }();

    return spoken;
}

/** The processor's defaults for the law, at the given amount. */
EngineParameters defaults (float amount)
{
    EngineParameters p;
    p.amount = amount;
    p.attackMs = 5.0f;
    p.releaseMs = 150.0f;
    p.tilt = 0.0f;
    p.lowCutHz = 20.0f;
    p.highCutHz = 20000.0f;
    return p;
}

/** The factory preset "Vocal Clarity": amount 34 %, attack 8 ms, release 200 ms, tilt 20 %,
    200 Hz to 6 kHz, perceptual weighting on. */
EngineParameters vocalClarity()
{
    EngineParameters p;
    p.amount = 0.34f;
    p.attackMs = 8.0f;
    p.releaseMs = 200.0f;
    p.tilt = 0.2f;
    p.lowCutHz = 200.0f;
    p.highCutHz = 6000.0f;
    p.psycho = true;
    return p;
}

/** The output energy in [from, to) ms relative to each hit (negative: before it), summed over
    the hits, against that of the hits' first 20 ms, in dB. */
struct PreEcho
{
    juce::AudioBuffer<float> out;
    int latency = 0;

    double energy (double fromMs, double toMs) const
    {
        double e = 0.0;

        for (int h = 0; h < numHits; ++h)
        {
            const int onset = firstHit + h * hitSpacing + latency;

            for (int ch = 0; ch < 2; ++ch)
                for (int n = onset + ms (fromMs); n < onset + ms (toMs); ++n)
                    e += (double) out.getSample (ch, n) * out.getSample (ch, n);
        }

        return e;
    }

    double db (double fromMs, double toMs) const { return 10.0 * std::log10 (std::max (energy (fromMs, toMs), 1.0e-30) / energy (0.0, 20.0)); }
};

PreEcho carve (const juce::AudioBuffer<float>& track, const juce::AudioBuffer<float>& key, const EngineParameters& p)
{
    auto engine = std::make_unique<STFTEngine>();
    engine->prepare (fs, block, 2);

    PreEcho r;
    r.latency = engine->getLatencySamples();
    r.out = testSignals::silence (2, signalLength + r.latency);
    r.out.copyFrom (0, 0, track, 0, 0, signalLength);
    r.out.copyFrom (1, 0, track, 1, 0, signalLength);
    auto trimmed = testSignals::silence (2, signalLength + r.latency);
    trimmed.copyFrom (0, 0, key, 0, 0, signalLength);
    trimmed.copyFrom (1, 0, key, std::min (1, key.getNumChannels() - 1), 0, signalLength);
    trimmed.applyGain (keyTrim);

    for (int pos = 0; pos < r.out.getNumSamples(); pos += block)
    {
        const int n = std::min (block, r.out.getNumSamples() - pos);
        juce::AudioBuffer<float> m (r.out.getArrayOfWritePointers(), 2, pos, n);
        juce::AudioBuffer<float> k (trimmed.getArrayOfWritePointers(), 2, pos, n);
        engine->process (m, k, p);
    }

    return r;
}

enum class Track
{
    Clicks,
    Snare
};

enum class Key
{
    Pink,
    Tone60,
    Tone1k,
    Speech
};

struct Row
{
    Track track;
    Key key;
    float amount; // with the defaults; below 0: the preset "Vocal Clarity"
};

std::string nameOf (const Row& r)
{
    const char* tracks[] = { "clicks", "snare" };
    const char* keys[] = { "pink -20 dBFS", "60 Hz -20 dBFS", "1 kHz -20 dBFS", "speech" };
    char s[96];

    if (r.amount < 0.0f)
        std::snprintf (s, sizeof (s), "%-7s %-15s %-14s", tracks[(int) r.track], keys[(int) r.key], "Vocal Clarity");
    else
        std::snprintf (s, sizeof (s), "%-7s %-15s amount %3.0f %% ", tracks[(int) r.track], keys[(int) r.key], r.amount * 100.0f);

    return s;
}

// Bounds, in dB of the hit's first 20 ms: 25 to 3 ms before a hit at most -50, 3 to 0.5 ms
// before at most -35 (pre-masking hides a little just before an attack, not 10 ms of it); with
// "Vocal Clarity" at most -45 in the 20 ms before. The table prints with every run.
TEST (STFTEnginePreEcho, TransientsStayWhereTheyAre)
{
    const auto snare = recordedSnare();
    ASSERT_GT (snare.getNumSamples(), 0) << "the recorded snare comes from Debian's hydrogen-drumkits: " << snareFile;
    const auto voice = speech();
    ASSERT_GT (voice.getNumSamples(), 0) << "the spoken key comes from Debian's espeak-ng";

    const auto clicks = hitTrack (click());
    const auto hits = hitTrack (snare);
    const auto pink = pinkNoise (-20.0f);
    const auto tone60 = testSignals::sine (2, signalLength, 60.0, 0.1f, fs);
    const auto tone1k = testSignals::sine (2, signalLength, 1000.0, 0.1f, fs);

    std::vector<Row> rows;

    for (auto track : { Track::Clicks, Track::Snare })
        for (auto key : { Key::Pink, Key::Tone60, Key::Tone1k, Key::Speech })
            for (float amount : { 0.5f, 1.0f })
                rows.push_back ({ track, key, amount });

    rows.push_back ({ Track::Snare, Key::Speech, -1.0f });
    rows.push_back ({ Track::Clicks, Key::Speech, -1.0f });

    constexpr double farBound = -50.0, nearBound = -35.0, presetBound = -45.0;
    std::string table = "pre-echo, dB of the hit's first 20 ms\n"
                        "track   key             setting          25-12 ms 12-6 ms  6-3 ms  3-1 ms 1-0.5 ms   25-3 ms 3-0.5 ms  20-0 ms\n";
    std::vector<std::string> failures;

    for (const auto& row : rows)
    {
        const auto& track = row.track == Track::Clicks ? clicks : hits;
        const juce::AudioBuffer<float>* keys[] = { &pink, &tone60, &tone1k, &voice };
        const auto p = row.amount < 0.0f ? vocalClarity() : defaults (row.amount);
        const auto r = carve (track, *keys[(int) row.key], p);

        const double far = r.db (-25.0, -3.0), near = r.db (-3.0, -0.5), before = r.db (-20.0, 0.0);
        char line[200];
        std::snprintf (line, sizeof (line), "%s %8.1f %7.1f %7.1f %7.1f %8.1f %9.1f %8.1f %8.1f\n", nameOf (row).c_str(), r.db (-25.0, -12.0), r.db (-12.0, -6.0), r.db (-6.0, -3.0), r.db (-3.0, -1.0), r.db (-1.0, -0.5), far, near, before);
        table += line;

        if (far > farBound || near > nearBound)
            failures.push_back (nameOf (row) + ": 25-3 ms " + std::to_string (far) + ", 3-0.5 ms " + std::to_string (near));

        if (row.amount < 0.0f && before > presetBound)
            failures.push_back (nameOf (row) + ": 20-0 ms " + std::to_string (before));
    }

    std::printf ("%s", table.c_str());

    for (const auto& f : failures)
        ADD_FAILURE() << f << "\n"
                      << table;
}

} // namespace preEcho
