#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include <TestSignals.h>

#include "ProcessorRig.h"

#include <random>
#include <thread>

namespace ids = voren::ids;

namespace
{
using testSignals::noise;
using Set = juce::AudioChannelSet;
using testRig::Rig;

/** A sine whose channels start a radian apart, so they differ. */
juce::AudioBuffer<float> sine (int channels, int samples, double hz, float amplitude, double rate)
{
    return testSignals::sine (channels, samples, hz, amplitude, rate, 0.0, 1.0);
}

float sampleAt (const juce::AudioBuffer<float>& b, int ch, int i)
{
    return i >= 0 ? b.getSample (ch, i) : 0.0f;
}
} // namespace

// With LIVE (no latency), mix 0 and delta off, the output is the input times the output gain;
// with MIX and mix 0 it is the input delayed by exactly the engine's latency, and bypass gives
// the same aligned dry signal whatever mix, delta and output are.
TEST (ProcessorMix, DryPathIsAlignedWithTheEngine)
{
    const auto track = noise (2, 24000, 0.5f, 1);
    const auto key = noise (2, 24000, 0.5f, 2);

    {
        Rig rig;
        rig.set (ids::engine, 0.0f);
        rig.set (ids::mix, 0.0f);
        rig.set (ids::output, -6.0f);
        rig.processor.prepareToPlay (48000.0, 512); // snap the ramps
        const auto out = rig.run (track, &key);
        const float gain = juce::Decibels::decibelsToGain (-6.0f);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 24000; i += 7)
                ASSERT_FLOAT_EQ (out.getSample (ch, i), track.getSample (ch, i) * gain);
    }

    for (bool bypass : { false, true })
    {
        Rig rig;
        rig.set (ids::mix, 0.0f);

        if (bypass)
        {
            rig.set (ids::mix, 70.0f);
            rig.set (ids::delta, 1.0f);
            rig.set (ids::output, 9.0f);
            rig.set (ids::bypass, 1.0f);
        }

        rig.processor.prepareToPlay (48000.0, 512);
        const int latency = rig.processor.getLatencySamples();
        ASSERT_EQ (latency, 1792);
        const auto out = rig.run (track, &key);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 24000; i += 5)
                ASSERT_EQ (out.getSample (ch, i), sampleAt (track, ch, i - latency)) << "bypass " << bypass << " sample " << i;
    }
}

// Delta is what the carve removed: delta at 100 % mix plus the normal output is the aligned dry
// signal, and at 50 % mix delta is half of it. Listen overrides mix and delta.
TEST (ProcessorMix, DeltaIsWhatTheCarveRemoved)
{
    for (int engine : { 0, 1 })
    {
        SCOPED_TRACE (engine == 0 ? "LIVE" : "MIX");
        const auto track = sine (2, 24000, 80.0, 0.5f, 48000.0);
        const auto key = sine (2, 24000, 80.0, 0.5f, 48000.0);

        const auto render = [&] (float mix, bool delta, bool listen, const juce::AudioBuffer<float>& sidechain)
        {
            Rig rig;
            rig.set (ids::engine, (float) engine);
            rig.set (ids::amount, 100.0f);
            rig.set (ids::mix, mix);
            rig.set (ids::delta, delta ? 1.0f : 0.0f);
            rig.set (ids::listen, listen ? 1.0f : 0.0f);
            rig.set (ids::output, 3.0f);
            rig.processor.prepareToPlay (48000.0, 512);
            return std::make_pair (rig.run (track, &sidechain), rig.processor.getLatencySamples());
        };

        const auto [wet, latency] = render (100.0f, false, false, key);
        const auto fullDelta = render (100.0f, true, false, key).first;
        const auto halfDelta = render (50.0f, true, false, key).first;
        const float gain = juce::Decibels::decibelsToGain (3.0f);

        double carved = 0.0;

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 12000; i < 24000; ++i)
            {
                const float dry = sampleAt (track, ch, i - latency);
                const float w = wet.getSample (ch, i) / gain;
                ASSERT_NEAR (fullDelta.getSample (ch, i) / gain, dry - w, 1.0e-5f);
                ASSERT_NEAR (halfDelta.getSample (ch, i) / gain, 0.5f * (dry - w), 1.0e-5f);
                carved = std::max (carved, (double) std::abs (dry - w));
            }
        }

        EXPECT_GT (carved, 0.2); // the key really carved the track

        // Listen: mix and delta are overridden; the output is the engine's listen signal, the key
        // as the detector hears it (the +18 dB trim undone), delayed like the track.
        const auto otherKey = sine (2, 24000, 1000.0, 0.3f, 48000.0);
        const auto listened = render (30.0f, true, true, otherKey).first;
        float worst = 0.0f;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 12000; i < 24000; ++i)
                worst = std::max (worst, std::abs (listened.getSample (ch, i) / gain - sampleAt (otherKey, ch, i - latency)));

        EXPECT_LT (worst, 0.3f * 0.05f);
    }
}

TEST (ProcessorRamps, LengthsFollowTheSampleRate)
{
    struct Case { double rate; const char* id; float from, to; int expectedSamples; };
    const Case cases[] = {
        { 48000.0, ids::output, 0.0f, -6.0f, 2400 },
        { 44100.0, ids::output, 0.0f, -6.0f, 2205 },
        { 48000.0, ids::bypass, 0.0f, 1.0f, 960 },
        { 44100.0, ids::bypass, 0.0f, 1.0f, 882 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " at " + std::to_string (c.rate));
        Rig rig (c.rate);
        rig.set (ids::engine, 0.0f);
        rig.set (ids::amount, 0.0f);
        rig.set (ids::mix, 0.0f);
        rig.set (ids::output, 0.0f);

        if (std::string (c.id) == ids::bypass)
            rig.set (ids::output, -12.0f); // bypass then ramps towards the dry signal without the gain

        rig.processor.prepareToPlay (c.rate, 512);
        juce::AudioBuffer<float> dc (2, 8192);
        dc.clear();

        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (dc.getWritePointer (ch), 0.5f, 8192);

        // The change lands on the first sample of a control period.
        rig.run (juce::AudioBuffer<float> (dc.getArrayOfWritePointers(), 2, 0, 64));
        rig.set (c.id, c.to);
        const auto out = rig.run (dc);

        int settled = -1;
        for (int i = 1; i < 8192; ++i)
            if (out.getSample (0, i) != out.getSample (0, i - 1))
                settled = i;

        EXPECT_EQ (settled + 1, c.expectedSamples);
    }
}

// The control period runs on the stream: the same input in any block sizes gives the same output.
TEST (ProcessorRobustness, OutputDoesNotDependOnHostBlockSizes)
{
    for (int engine : { 0, 1 })
    {
        SCOPED_TRACE (engine == 0 ? "LIVE" : "MIX");
        const auto track = noise (2, 30000, 0.5f, 3);
        const auto key = sine (2, 30000, 200.0, 1.0f, 48000.0);

        std::mt19937 rng ((unsigned) engine);
        std::uniform_int_distribution<int> sizes (1, 700);

        Rig a, b, c;
        for (auto* r : { &a, &b, &c })
        {
            r->set (ids::engine, (float) engine);
            r->set (ids::amount, 80.0f);
            r->processor.prepareToPlay (48000.0, 512);
        }

        const auto reference = a.run (track, &key, 512);
        const auto single = b.run (track, &key, 1);
        const auto random = c.run (track, &key, [&] { return sizes (rng); });

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < 30000; ++i)
            {
                ASSERT_EQ (single.getSample (ch, i), reference.getSample (ch, i)) << "sample " << i;
                ASSERT_EQ (random.getSample (ch, i), reference.getSample (ch, i)) << "sample " << i;
            }
        }
    }
}

// Hosts send odd rates, odd block sizes, missing buses and garbage: nothing crashes and nothing
// non-finite comes out.
TEST (ProcessorRobustness, BadInputHasADefinedOutcome)
{
    std::mt19937 rng (99);
    const double rates[] = { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    const Set mains[] = { Set::mono(), Set::stereo() };
    const Set sidechains[] = { Set::disabled(), Set::mono(), Set::stereo() };
    const float poison[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f };

    int run = 0;

    for (double rate : rates)
    {
        for (const auto& main : mains)
        {
            for (const auto& sidechain : sidechains)
            {
                SCOPED_TRACE (std::to_string (rate) + " " + main.getDescription().toStdString() + " " + sidechain.getDescription().toStdString());
                Rig rig (rate, 8192, main, sidechain);
                rig.set (ids::engine, (float) (run++ % 2));
                rig.set (ids::amount, 100.0f);
                rig.set (ids::output, 12.0f);
                rig.processor.prepareToPlay (rate, 8192);

                auto track = noise (2, 40000, 1.0f, (unsigned) run);
                auto key = noise (2, 40000, 1.0f, (unsigned) run + 1000);

                for (int i = 0; i < 200; ++i)
                {
                    const auto where = (int) (rng() % 40000u);
                    track.setSample ((int) (rng() % 2u), where, poison[rng() % 5u]);
                    key.setSample ((int) (rng() % 2u), (where + 17) % 40000, poison[rng() % 5u]);
                }

                std::uniform_int_distribution<int> sizes (1, 8192);
                const auto out = rig.run (track, &key, [&] { return sizes (rng); });

                for (int ch = 0; ch < out.getNumChannels(); ++ch)
                    for (int i = 0; i < out.getNumSamples(); ++i)
                        ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << "channel " << ch << " sample " << i;
            }
        }
    }
}

TEST (ProcessorRobustness, NonFiniteInputIsSanitisedOnTheDryPath)
{
    Rig rig;
    rig.set (ids::engine, 0.0f);
    rig.set (ids::mix, 0.0f);
    rig.processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> track (2, 64);
    track.clear();
    track.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    track.setSample (1, 20, std::numeric_limits<float>::infinity());
    track.setSample (0, 30, -1.0e30f);

    const auto out = rig.run (track);
    EXPECT_EQ (out.getSample (0, 10), 0.0f);
    EXPECT_EQ (out.getSample (1, 20), 10000.0f);
    EXPECT_EQ (out.getSample (0, 30), -10000.0f);
}

TEST (ProcessorStatus, ClipMetersAndSidechainPresence)
{
    // Clip: exactly 1.0 is not a clip, 1.0001 is.
    for (float level : { 1.0f, 1.0001f })
    {
        Rig rig;
        rig.set (ids::engine, 0.0f);
        rig.set (ids::mix, 0.0f);
        rig.processor.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> track (2, 64);
        track.clear();
        track.setSample (1, 33, level);
        rig.run (track);
        EXPECT_EQ (rig.processor.clipFlag.load(), level > 1.0f) << level;
    }

    // Meters publish once 40 ms of samples have been seen, at the end of that block.
    for (auto [rate, period] : { std::pair { 48000.0, 1920 }, std::pair { 44100.0, 1764 } })
    {
        Rig rig (rate);
        rig.set (ids::engine, 0.0f);
        rig.set (ids::mix, 0.0f);
        rig.processor.prepareToPlay (rate, 512);
        const auto track = sine (2, period, 1000.0, 0.5f, rate);

        rig.run (juce::AudioBuffer<float> (const_cast<float* const*> (track.getArrayOfReadPointers()), 2, 0, period - 1), nullptr, period - 1);
        EXPECT_EQ (rig.processor.meterPeakL.load(), 0.0f);
        rig.run (juce::AudioBuffer<float> (const_cast<float* const*> (track.getArrayOfReadPointers()), 2, period - 1, 1), nullptr, 1);
        EXPECT_NEAR (rig.processor.meterPeakL.load(), 0.5f, 0.01f);
        EXPECT_NEAR (rig.processor.meterRmsL.load(), 0.5f / std::sqrt (2.0f), 0.01f);
    }

    // A mono bus shows the same on both sides.
    {
        Rig rig (48000.0, 512, Set::mono(), Set::mono());
        rig.set (ids::engine, 0.0f);
        rig.processor.prepareToPlay (48000.0, 512);
        rig.run (sine (1, 4096, 300.0, 0.25f, 48000.0));
        EXPECT_GT (rig.processor.meterPeakL.load(), 0.2f);
        EXPECT_EQ (rig.processor.meterPeakL.load(), rig.processor.meterPeakR.load());
        EXPECT_EQ (rig.processor.meterRmsL.load(), rig.processor.meterRmsR.load());
    }

    // Sidechain presence: above -100 dBFS sets the flag for good.
    for (auto [peak, seen] : { std::pair { 0.000005f, false }, std::pair { 0.00002f, true } })
    {
        Rig rig;
        juce::AudioBuffer<float> key (2, 256);
        key.clear();
        key.setSample (0, 100, peak);
        rig.run (noise (2, 256, 0.1f, 5), &key);
        EXPECT_TRUE (rig.processor.sidechainConnected.load());
        EXPECT_EQ (rig.processor.sidechainSeen.load(), seen) << peak;
        rig.processor.reset();
        rig.run (noise (2, 256, 0.1f, 6));
        EXPECT_EQ (rig.processor.sidechainSeen.load(), seen);
    }

    {
        Rig rig (48000.0, 512, Set::stereo(), Set::disabled());
        rig.run (noise (2, 256, 0.1f, 7));
        EXPECT_FALSE (rig.processor.sidechainConnected.load());
    }

    // The sidechain level follows the trimmed key (+18 dB) with a 300 ms one-pole: a steady sine of
    // amplitude 0.1 settles at (0.1 * 7.943282)^2 / 2 after a few time constants.
    {
        Rig rig (48000.0, 500);
        const auto key = sine (2, 4 * 48000, 1000.0, 0.1f, 48000.0);
        rig.run (noise (2, 4 * 48000, 0.1f, 9), &key, 500);
        const float expected = 0.5f * (0.1f * VorenAudioProcessor::sidechainBoost) * (0.1f * VorenAudioProcessor::sidechainBoost);
        EXPECT_NEAR (rig.processor.sidechainMeanSquare.load(), expected, expected * 0.02f);
    }
}

// LIVE to MIX while playing: 5 ms fade-out, silence for the new latency, 5 ms fade-in; the host
// hears of the new latency when the request is made. After 200 ms without blocks the switch is
// immediate.
TEST (ProcessorEngineSwitch, FadesOutHoldsForTheLatencyAndFadesIn)
{
    Rig rig;
    rig.set (ids::engine, 0.0f);
    rig.set (ids::mix, 0.0f); // the output is the aligned dry signal: easy to follow
    rig.processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> ones (2, 8192);

    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (ones.getWritePointer (ch), 0.5f, 8192);

    rig.run (juce::AudioBuffer<float> (ones.getArrayOfWritePointers(), 2, 0, 64));
    rig.set (ids::engine, 1.0f);
    EXPECT_EQ (rig.processor.getLatencySamples(), 1792);
    EXPECT_EQ (rig.processor.engineIndex.load(), 0); // nothing switched yet

    const auto out = rig.run (ones, nullptr, 64);

    int fadeOutEnd = -1, silentEnd = -1, fadeInEnd = -1;
    for (int i = 0; i < 8192; ++i)
    {
        const float v = out.getSample (0, i);
        if (fadeOutEnd < 0 && v == 0.0f)
            fadeOutEnd = i;
        if (fadeOutEnd >= 0 && silentEnd < 0 && v != 0.0f)
            silentEnd = i;
        if (silentEnd >= 0 && fadeInEnd < 0 && v == 0.5f)
            fadeInEnd = i;
    }

    EXPECT_EQ (rig.processor.engineIndex.load(), 1);
    EXPECT_NEAR (fadeOutEnd, 240, 1);
    // Silent for the latency counted in whole control periods, starting at the switch, which
    // happens at the first control period after the fade.
    EXPECT_GE (silentEnd - fadeOutEnd, 1792);
    EXPECT_LE (silentEnd - fadeOutEnd, 1792 + 64);
    EXPECT_NEAR (fadeInEnd - silentEnd, 240, 1);

    // Idle for more than 200 ms: the next block switches at once, without fade or silence.
    std::this_thread::sleep_for (std::chrono::milliseconds (250));
    rig.set (ids::engine, 0.0f);
    EXPECT_EQ (rig.processor.getLatencySamples(), 0);
    const auto after = rig.run (juce::AudioBuffer<float> (ones.getArrayOfWritePointers(), 2, 0, 256), nullptr, 256);
    EXPECT_EQ (rig.processor.engineIndex.load(), 0);
    EXPECT_EQ (after.getSample (0, 0), 0.5f);
    EXPECT_EQ (after.getSample (1, 255), 0.5f);
}

TEST (ProcessorLifecycle, ResetClearsTheDelayLineAtTheNextBlock)
{
    VorenAudioProcessor fresh;
    fresh.reset(); // before prepareToPlay: nothing happens, nothing crashes
    EXPECT_EQ (fresh.getPreparedBlockSize(), 0);

    Rig rig (48000.0, 16);
    EXPECT_EQ (rig.processor.getPreparedBlockSize(), 32);
    rig.set (ids::mix, 0.0f);
    rig.processor.prepareToPlay (48000.0, 16);

    rig.run (noise (2, 4096, 0.5f, 8));
    rig.processor.reset();

    juce::AudioBuffer<float> silence (2, 1792);
    silence.clear();
    const auto out = rig.run (silence);
    EXPECT_EQ (out.getMagnitude (0, 1792), 0.0f); // the MIX-delayed dry ring was cleared
}

// While LIVE carves, the MIX engine's fine spectra cost time that only an open display needs.
TEST (ProcessorAnalysis, LiveFeedsTheMixAnalysisOnlyWhileSomethingShowsIt)
{
    const auto track = noise (2, 9600, 0.5f, 8);
    const auto key = noise (2, 9600, 0.5f, 9);
    std::array<float, voren::SpectralEngine::numDisplayPoints> sidechainDb {}, reductionDb {};

    Rig rig;
    rig.set (ids::engine, 0.0f);
    rig.run (track, &key);
    EXPECT_EQ (rig.processor.getMixEngine().copyAnalysisData (sidechainDb.data(), reductionDb.data(), nullptr, nullptr, voren::SpectralEngine::numDisplayPoints), 0);

    rig.processor.addAnalysisViewer();
    rig.run (track, &key);
    EXPECT_EQ (rig.processor.getMixEngine().copyAnalysisData (sidechainDb.data(), reductionDb.data(), nullptr, nullptr, voren::SpectralEngine::numDisplayPoints), voren::SpectralEngine::numDisplayPoints);
    EXPECT_GT (*std::max_element (sidechainDb.begin(), sidechainDb.end()), -60.0f);
    rig.processor.removeAnalysisViewer();
}
