// The lookahead (the track delayed against the key, so that the carve lands before the
// transient) and the start of playback on the values as set.

#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include <TestHome.h>
#include <TestSignals.h>

#include "ProcessorRig.h"

#include <random>

namespace ids = voren::ids;

namespace
{
using testRig::Rig;
using testSignals::noise;
using testSignals::silence;

// The sample counts written out below, such as 600 for 12.5 ms, hold only at this rate, so a Rig
// built without arguments has to run at it too.
constexpr double rate = 48000.0;
// Half a second of silent key first, far longer than any latency tested here, so the delay lines
// hold real track by the time the burst comes.
constexpr int kickStart = 24000;    // where the key's burst begins, in track time
constexpr int oneMs = 48;           // at 48 kHz
// The track's tone sits close to the kick's, so a carve made for the kick also lowers the track,
// which is all these tests measure.
constexpr int bassHz = 80, kickHz = 60;

/** A kick-like burst on the key: a 60 Hz tone that starts at once and decays over 150 ms. */
juce::AudioBuffer<float> kick (int samples, int start)
{
    auto key = silence (2, samples);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = start; i < samples; ++i)
        {
            const double t = (i - start) / rate;
            // The sine starts at phase 0, so the burst begins without a click. Its envelope is
            // still 0.70 after 20 ms and 0.61 after 40 ms, loud enough to hold the carve while the
            // settled level is read.
            key.setSample (ch, i, (float) (0.8 * std::exp (-t / 0.15) * std::sin (2.0 * testSignals::pi * kickHz * t)));
        }

    return key;
}

/** The key delayed by delay samples, as a host that aligns it with the plug-in's output sends it. */
juce::AudioBuffer<float> late (const juce::AudioBuffer<float>& key, int delay)
{
    auto moved = silence (key.getNumChannels(), key.getNumSamples());

    // Copying delay samples fewer keeps both ranges inside their buffers: the end of the key is
    // dropped and the first delay samples stay silent. delay must lie between 0 and the key's
    // length.
    for (int ch = 0; ch < key.getNumChannels(); ++ch)
        moved.copyFrom (ch, delay, key, ch, 0, key.getNumSamples() - delay);

    return moved;
}

// Pools all channels into one figure. The caller keeps from + length within the buffer and length
// above 0, since neither is checked here.
double rmsOf (const juce::AudioBuffer<float>& b, int from, int length)
{
    double sum = 0.0;

    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = from; i < from + length; ++i)
            sum += (double) b.getSample (ch, i) * b.getSample (ch, i);

    return std::sqrt (sum / (b.getNumChannels() * length));
}

/** The reduction in dB (positive) of output against track over length samples from track time
    from, the output being late by delay. */
double reductionDb (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& track, int delay, int from, int length)
{
    // The floor keeps a silent output from dividing by zero: a 0.5 sine against silence reads
    // about 171 dB instead of infinity. The window in the output ends at from + delay + length,
    // which must still be inside the buffer.
    return 20.0 * std::log10 (rmsOf (track, from, length) / std::max (rmsOf (output, from + delay, length), 1.0e-9));
}

// Largest sample error against the delayed track. Here from counts in output time, unlike in
// reductionDb, and the loop never starts before delay, so i - delay cannot go negative. A from
// beyond the end compares nothing and returns 0.
float maxDifference (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& track, int delay, int from)
{
    float largest = 0.0f;

    for (int ch = 0; ch < output.getNumChannels(); ++ch)
        for (int i = std::max (from, delay); i < output.getNumSamples(); ++i)
            largest = std::max (largest, std::abs (output.getSample (ch, i) - track.getSample (ch, i - delay)));

    return largest;
}

// Engine 0 is LIVE, 1 the one with a latency of its own. The 2 ms attack is longer than the 1 ms
// window the tests read first, so a deep cut there can only come from the lookahead.
void setCarving (Rig& rig, int engine, float lookaheadMs)
{
    rig.set (ids::engine, (float) engine);
    rig.set (ids::amount, 100.0f);
    rig.set (ids::attack, 2.0f);
    rig.set (ids::release, 150.0f);
    rig.set (ids::lookahead, lookaheadMs);
}
} // namespace

TEST (Lookahead, LiveEngineCutsTheTransientFromItsFirstMillisecond)
{
    // The 250 ms after the kick leave room for the windows shifted by the latency: the last one
    // here ends at 24000 + 480 + 960 + 960 = 26400 of 36000 samples.
    const int samples = kickStart + 12000;
    const auto track = testSignals::sine (2, samples, bassHz, 0.5f, rate);
    const auto key = kick (samples, kickStart);

    struct Case { float lookaheadMs; double firstMsAtLeast, firstMsAtMost; };
    // Without lookahead the first millisecond must keep at least 71 % of its level (3 dB); with 10
    // ms, five attack times, at most a quarter may remain (12 dB).
    const Case cases[] = { { 0.0f, 0.0, 3.0 }, { 10.0f, 12.0, 40.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lookaheadMs);
        Rig rig;
        setCarving (rig, 0, c.lookaheadMs);
        const auto out = rig.run (track, &key);
        const int delay = rig.processor.getLatencySamples();
        // LIVE adds no latency of its own, so the whole delay is the lookahead, 480 samples for 10
        // ms. The measurements below use it to line the output up with the track.
        ASSERT_EQ (delay, rig.processor.lookaheadSamplesFor (c.lookaheadMs));

        const double firstMs = reductionDb (out, track, delay, kickStart, oneMs);
        // From 20 to 40 ms after the kick, ten attack times in, as proof that the carve works at
        // all in both cases.
        const double settled = reductionDb (out, track, delay, kickStart + 20 * oneMs, 20 * oneMs);
        EXPECT_GT (settled, 15.0);
        EXPECT_GE (firstMs, c.firstMsAtLeast);
        EXPECT_LE (firstMs, c.firstMsAtMost);
    }
}

TEST (Lookahead, RealignsAKeyThatArrivesLateByTheMixLatency)
{
    const int samples = kickStart + 12000;
    const auto track = testSignals::sine (2, samples, bassHz, 0.5f, rate);
    const auto onTime = kick (samples, kickStart);

    Rig probe;
    const int mixLatency = probe.processor.engine (1).getLatencySamples();
    const auto key = late (onTime, mixLatency);
    const float lookaheadMs = (float) (mixLatency * 1000.0 / rate); // 37.33 ms, set as 37.3: 2 samples short

    struct Case { float lookaheadMs; bool fullFromTheStart; };
    // With no lookahead the key trails the track by the full 1792 samples, so the transient passes
    // uncarved; with the matching lookahead the track waits for the key.
    const Case cases[] = { { 0.0f, false }, { lookaheadMs, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.lookaheadMs);
        Rig rig;
        setCarving (rig, 1, c.lookaheadMs);
        const auto out = rig.run (track, &key);
        const int delay = rig.processor.getLatencySamples();
        // The lookahead is read back from the parameter because it snaps to 37.3 ms: that gives
        // 1790 samples, where the unsnapped value would give 1792 and fail the check.
        ASSERT_EQ (delay, mixLatency + rig.processor.lookaheadSamplesFor (rig.processor.parameters.getRawParameterValue (ids::lookahead)->load()));

        const double firstMs = reductionDb (out, track, delay, kickStart, oneMs);
        // Read later than in the LIVE test: without lookahead the key comes 37.33 ms late, so 60
        // ms after the kick is only about 23 ms after the key's burst.
        const double settled = reductionDb (out, track, delay, kickStart + 60 * oneMs, 20 * oneMs);
        EXPECT_GT (settled, 15.0);

        if (c.fullFromTheStart)
            EXPECT_GT (firstMs, settled - 3.0);
        else
            EXPECT_LT (firstMs, 3.0);
    }
}

TEST (Lookahead, HostIsToldTheEngineLatencyPlusTheLookahead)
{
    for (const double sampleRate : { 44100.0, 48000.0, 96000.0 })
        for (const int engine : { 0, 1 })
            for (const float ms : { 0.0f, 10.0f, 37.3f, 50.0f })
            {
                SCOPED_TRACE (testing::Message() << sampleRate << " Hz, engine " << engine << ", " << ms << " ms");
                Rig rig (sampleRate);
                rig.set (ids::engine, (float) engine);
                rig.set (ids::lookahead, ms);

                // Rounded to the nearest sample, not cut off: 37.3 ms at 44.1 kHz is 1644.93, so
                // 1645. The new latency must be reported before any block has run.
                const int expected = rig.processor.engine (engine).getLatencySamples() + (int) std::lround (ms * sampleRate / 1000.0);
                EXPECT_EQ (rig.processor.getLatencySamples(), expected);

                // The tail follows the engine in use, which changes at the next block.
                rig.run (silence (2, 64));
                // The tail is the latency in seconds plus 10 ms: LIVE at 48 kHz with 10 ms of
                // lookahead gives 480 / 48000 + 0.01 = 0.02 s.
                EXPECT_NEAR (rig.processor.getTailLengthSeconds(), expected / sampleRate + 0.01, 1.0e-9);

                // Prepared again, it reports the same.
                rig.processor.prepareToPlay (sampleRate, 256);
                EXPECT_EQ (rig.processor.getLatencySamples(), expected);
            }
}

TEST (Lookahead, DryBypassAndDeltaStayAlignedWithTheDelayedTrack)
{
    const auto track = noise (2, 24000, 0.5f, 11);
    const auto key = noise (2, 24000, 0.5f, 12);

    for (const int engine : { 0, 1 })
    {
        SCOPED_TRACE (engine);
        struct Case { const char* id; float value; bool silent; };
        // For mix and bypass the amount stays at its default, so the engine still carves behind
        // them and the output must nevertheless be the bare delayed track.
        const Case cases[] = { { ids::mix, 0.0f, false }, { ids::bypass, 1.0f, false }, { ids::delta, 1.0f, true } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.id);
            Rig rig;
            rig.set (ids::engine, (float) engine);
            rig.set (ids::lookahead, 12.5f);

            if (std::string (c.id) == ids::delta)
                rig.set (ids::amount, 0.0f); // nothing carved: the removed signal is silence

            rig.set (c.id, c.value);
            const auto out = rig.run (track, &key);
            const int delay = rig.processor.getLatencySamples();
            ASSERT_EQ (delay, rig.processor.engine (engine).getLatencySamples() + 600);

            // Delta subtracts two delayed signals, so a misalignment of even one sample would
            // leave noise far above this limit. The first delay samples are left out.
            if (c.silent)
                EXPECT_LT (rmsOf (out, delay, out.getNumSamples() - delay), 1.0e-4);
            else
                EXPECT_LE (maxDifference (out, track, delay, 0), 1.0e-6f);
        }
    }
}

TEST (Lookahead, OutputDoesNotDependOnTheHostBlockSize)
{
    const auto track = noise (2, 20000, 0.5f, 21);
    const auto key = kick (20000, 4000);
    juce::AudioBuffer<float> reference;

    for (const int blockSize : { 512, 1, 13, 0 }) // 0: random sizes up to 700
    {
        SCOPED_TRACE (blockSize);
        Rig rig;
        setCarving (rig, 0, 7.3f);
        // Seeded afresh in each pass, so the random block sizes repeat from run to run.
        std::mt19937 rng (5);
        std::uniform_int_distribution<int> sizes (1, 700);
        const auto out = rig.run (track, &key, [&] { return blockSize > 0 ? blockSize : sizes (rng); });

        // The first pass, at 512, becomes the reference. The others must match it exactly, with no
        // tolerance for rounding.
        if (reference.getNumSamples() == 0)
            reference = out;
        else
            EXPECT_EQ (maxDifference (out, reference, 0, 0), 0.0f);
    }
}

TEST (Lookahead, ChangeWhilePlayingFadesAroundTheJumpAndTellsTheHost)
{
    // amount 0: the output is the track itself, so any step comes from the lookahead's change.
    const auto track = testSignals::sine (2, 48000, 200.0, 0.5f, rate);
    const auto key = noise (2, 48000, 0.5f, 31);
    // The steepest step of the sine between two samples: 2 pi * 200 / 48000 * 0.5 = 0.0131.
    const float largestSineStep = (float) (2.0 * testSignals::pi * 200.0 / rate * 0.5);

    for (const int engine : { 0, 1 })
    {
        SCOPED_TRACE (engine);
        Rig rig;
        rig.set (ids::engine, (float) engine);
        rig.set (ids::amount, 0.0f);
        int calls = 0;
        const auto out = rig.run (track, &key, [&]
                                  {
                                      // Set before the 40th block, so 39 blocks (19968 samples)
                                      // have played at the old latency. 10.1 ms is 485 samples; a
                                      // round 10 ms would be 480, exactly two periods of the 200
                                      // Hz sine, and a hard jump would go unnoticed.
                                      if (++calls == 40) // about 0.4 s in
                                          rig.set (ids::lookahead, 10.1f);
                                      return 512;
                                  });

        const int before = rig.processor.engine (engine).getLatencySamples();
        const int after = before + rig.processor.lookaheadSamplesFor (10.1f);
        EXPECT_EQ (rig.processor.getLatencySamples(), after);

        float largestStep = 0.0f;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 1; i < out.getNumSamples(); ++i)
                largestStep = std::max (largestStep, std::abs (out.getSample (ch, i) - out.getSample (ch, i - 1)));

        // The limit is about 0.0196. A linear 5 ms fade of a 0.5 peak adds some 0.002 per sample
        // and passes, while an unfaded jump of 5 samples of phase could step by about 0.065.
        EXPECT_LT (largestStep, largestSineStep * 1.5f); // the sine's own slope plus a 5 ms fade

        // Before the change the track is aligned to the old latency, well after it to the new.
        auto head = out;
        // true keeps the samples while the buffer is cut to the 39 blocks before the change.
        head.setSize (2, 39 * 512, true);
        EXPECT_LE (maxDifference (head, track, before, before + 1000), 1.0e-5f);

        // Starts about 209 ms after the change, when the fade must be over.
        juce::AudioBuffer<float> tail (2, 48000 - 30000);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < tail.getNumSamples(); ++i)
                tail.setSample (ch, i, out.getSample (ch, 30000 + i) - track.getSample (ch, 30000 + i - after));

        EXPECT_LT (tail.getMagnitude (0, tail.getNumSamples()), 1.0e-5f);
    }
}

TEST (Lookahead, BelongsToTheSoundButOldSoundsAndFactoryPresetsKeepTheirMeaning)
{
    TestHome home;
    home.enter ("Lookahead.");
    VorenAudioProcessor p;
    const auto set = [&p] (float ms)
    {
        auto* parameter = p.parameters.getParameter (ids::lookahead);
        // The host-side setter takes a normalised 0 to 1 value, hence the conversion from
        // milliseconds.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (ms));
    };
    const auto lookahead = [&p] { return p.parameters.getRawParameterValue (ids::lookahead)->load(); };

    // A/B slots keep it.
    set (20.0f);
    p.selectSoundSlot (1);
    set (5.0f);
    p.selectSoundSlot (0);
    EXPECT_FLOAT_EQ (lookahead(), 20.0f);

    // Factory presets leave it as it is.
    p.applyPreset (1);
    EXPECT_FLOAT_EQ (lookahead(), 20.0f);

    // A user preset keeps it; one written before it existed carves without it.
    ASSERT_TRUE (p.saveUserPreset ("With Lookahead"));
    // Moved away from 20 first, so that the value found after loading can only come from the
    // preset.
    set (0.0f);
    p.loadUserPreset (VorenAudioProcessor::getPresetFolder().getChildFile ("With Lookahead.voren"));
    EXPECT_FLOAT_EQ (lookahead(), 20.0f);

    auto older = VorenAudioProcessor::getPresetFolder().getChildFile ("Older.voren");
    ASSERT_TRUE (older.replaceWithText (R"(<SOUND plugin="Voren" amount="30.0"/>)"));
    // The lookahead stands at 20 here, so the 0 below shows that a missing value is reset, not
    // left alone. The amount of 30 shows that the file was read.
    p.loadUserPreset (older);
    EXPECT_FLOAT_EQ (lookahead(), 0.0f);
    EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (ids::amount)->load(), 30.0f);

    // A saved state without it, slots included, restores 0.
    set (20.0f);
    // Both slots now hold 20 and B is live, so each must lose its value through the edit below.
    p.selectSoundSlot (1);
    set (20.0f);
    juce::MemoryBlock state;
    p.getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    ASSERT_NE (xml, nullptr);

    for (auto* child = xml->getFirstChildElement(); child != nullptr;)
    {
        // Fetched first, because removing the child deletes it. The lookahead is stored in two
        // forms: as a child element with its id, and as an attribute on other children.
        auto* next = child->getNextElement();

        if (child->getStringAttribute ("id") == ids::lookahead)
            xml->removeChildElement (child, true);
        else
            child->removeAttribute (ids::lookahead);

        child = next;
    }

    juce::MemoryBlock older2;
    juce::AudioProcessor::copyXmlToBinary (*xml, older2);
    VorenAudioProcessor restored;
    auto* parameter = restored.parameters.getParameter (ids::lookahead);
    // Starts from 30, so a restore that skipped the missing value would show.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (30.0f));
    restored.setStateInformation (older2.getData(), (int) older2.getSize());
    EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ids::lookahead)->load(), 0.0f);
    restored.selectSoundSlot (0);
    EXPECT_FLOAT_EQ (restored.parameters.getRawParameterValue (ids::lookahead)->load(), 0.0f);
    home.leave();
}

TEST (StartOfPlayback, FirstSampleIsProcessedAsSet)
{
    // Set after prepareToPlay and before the first block, as a host restoring a project does.
    const int samples = 4800;
    // One noise channel goes left as it is and right inverted, so the mid is zero in every sample:
    // 0.3 and -0.3 cancel.
    auto side = noise (1, samples, 0.5f, 41);
    juce::AudioBuffer<float> pureSide (2, samples);
    pureSide.copyFrom (0, 0, side, 0, 0, samples);
    pureSide.copyFrom (1, 0, side, 0, 0, samples);
    pureSide.applyGain (1, 0, samples, -1.0f);
    const auto key = noise (2, samples, 0.5f, 42);

    {
        SCOPED_TRACE ("LIVE carving the mid of a pure-side track leaves it untouched from sample 0");
        Rig rig;
        setCarving (rig, 0, 0.0f);
        rig.set (ids::mode, 3.0f);
        const auto out = rig.run (pureSide, &key);
        // If the mode were still moving from its default at the start, the side would be carved in
        // the first samples and differ from the input.
        EXPECT_LE (maxDifference (out, pureSide, 0, 0), 1.0e-6f);
    }

    {
        SCOPED_TRACE ("the output gain applies from sample 0");
        Rig rig;
        rig.set (ids::engine, 0.0f);
        rig.set (ids::amount, 0.0f);
        rig.set (ids::output, -6.0f);
        const auto out = rig.run (pureSide, &key);
        auto expected = pureSide;
        expected.applyGain (juce::Decibels::decibelsToGain (-6.0f));
        // -6 dB is a gain of about 0.501, so a ramp starting at 0 dB would leave the first samples
        // almost twice too loud.
        EXPECT_LE (maxDifference (out, expected, 0, 0), 1.0e-6f);
    }

    {
        SCOPED_TRACE ("listening to the full-range key starts at once");
        Rig rig;
        rig.set (ids::engine, 0.0f);
        rig.set (ids::listen, 1.0f);
        const auto out = rig.run (pureSide, &key);
        // The key is expected at the level it was sent, without the boost it gets on the way to
        // the engine.
        EXPECT_LE (maxDifference (out, key, 0, 0), 1.0e-4f);
    }
}
