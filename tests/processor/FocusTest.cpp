// The Focus switch: on for a new instance, off for everything saved before it existed, part of
// the sound, and handed to the engine as set.

#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include <TestHome.h>
#include <TestSignals.h>

#include "ProcessorRig.h"

#include <functional>

namespace ids = voren::ids;

namespace
{
using testRig::Rig;

float focusOf (VorenAudioProcessor& p)
{
    return p.parameters.getRawParameterValue (ids::focus)->load();
}

void setFocus (VorenAudioProcessor& p, bool on)
{
    auto* parameter = p.parameters.getParameter (ids::focus);
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    parameter->endChangeGesture();
}

/** p's state as a project saved before Focus existed holds it: no "focus" anywhere. */
juce::MemoryBlock stateWithoutFocus (VorenAudioProcessor& p)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    EXPECT_NE (xml, nullptr);

    for (auto* child = xml->getFirstChildElement(); child != nullptr;)
    {
        auto* next = child->getNextElement();

        if (child->getStringAttribute ("id") == ids::focus)
            xml->removeChildElement (child, true);
        else
            child->removeAttribute (ids::focus);

        child = next;
    }

    juce::MemoryBlock older;
    juce::AudioProcessor::copyXmlToBinary (*xml, older);
    return older;
}
} // namespace

TEST (Focus, OnForANewInstanceAndOffForWhateverWasSavedWithoutIt)
{
    TestHome home;
    home.enter ("Focus.");
    juce::MessageManager::getInstance();

    {
        VorenAudioProcessor fresh;
        EXPECT_EQ (focusOf (fresh), 1.0f);
        EXPECT_EQ (fresh.parameters.getParameter (ids::focus)->getCurrentValueAsText(), "On");
    }

    // Each case starts on an instance with Focus on and loads something that never heard of it.
    struct Case
    {
        const char* what;
        std::function<void (VorenAudioProcessor&)> load;
    };

    const auto older = VorenAudioProcessor::getPresetFolder().getChildFile ("Older.voren");
    ASSERT_TRUE (older.getParentDirectory().createDirectory());
    ASSERT_TRUE (older.replaceWithText (R"(<SOUND plugin="Voren" amount="30.0" lookahead="5.0"/>)"));

    const Case cases[] = {
        { "user preset file", [&] (VorenAudioProcessor& p)
          { p.loadUserPreset (older); } },
        { "saved state", [] (VorenAudioProcessor& p)
          {
              VorenAudioProcessor saved;
              const auto blob = stateWithoutFocus (saved);
              p.setStateInformation (blob.getData(), (int) blob.getSize());
          } },
        { "A/B slot of a saved state", [] (VorenAudioProcessor& p)
          {
              VorenAudioProcessor saved;
              saved.selectSoundSlot (1); // both slots saved, B live
              const auto blob = stateWithoutFocus (saved);
              p.setStateInformation (blob.getData(), (int) blob.getSize());
              setFocus (p, true);
              p.selectSoundSlot (0); // the stored A
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VorenAudioProcessor p;
        ASSERT_EQ (focusOf (p), 1.0f);
        c.load (p);
        EXPECT_EQ (focusOf (p), 0.0f);
    }

    // What it did load besides: the older preset's other values, the state's other parameters.
    VorenAudioProcessor p;
    p.loadUserPreset (older);
    EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (ids::amount)->load(), 30.0f);
    EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (ids::lookahead)->load(), 5.0f);
    home.leave();
}

TEST (Focus, BelongsToTheSoundButFactoryPresetsLeaveIt)
{
    TestHome home;
    home.enter ("Focus.");
    juce::MessageManager::getInstance();
    VorenAudioProcessor p;

    // A/B slots keep it.
    p.selectSoundSlot (1);
    setFocus (p, false);
    p.selectSoundSlot (0);
    EXPECT_EQ (focusOf (p), 1.0f);
    p.selectSoundSlot (1);
    EXPECT_EQ (focusOf (p), 0.0f);

    // So do a saved state's slots and user presets, either way.
    for (const bool saved : { false, true })
    {
        SCOPED_TRACE (saved ? "saved on" : "saved off");
        setFocus (p, saved);
        EXPECT_DOUBLE_EQ ((double) p.captureSound().getProperty (ids::focus), saved ? 1.0 : 0.0);

        juce::MemoryBlock state;
        p.getStateInformation (state);
        VorenAudioProcessor restored;
        setFocus (restored, ! saved);
        restored.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_EQ (focusOf (restored), saved ? 1.0f : 0.0f);
        restored.selectSoundSlot (0);
        EXPECT_EQ (focusOf (restored), 1.0f); // A was stored with Focus on

        ASSERT_TRUE (p.saveUserPreset ("Mine"));
        setFocus (p, ! saved);
        p.loadUserPreset (VorenAudioProcessor::getPresetFolder().getChildFile ("Mine.voren"));
        EXPECT_EQ (focusOf (p), saved ? 1.0f : 0.0f);

        // Factory presets are sounds of their own but leave Focus as it is.
        for (int preset = 0; preset < p.getNumPrograms(); ++preset)
        {
            p.setCurrentProgram (preset);
            EXPECT_EQ (focusOf (p), saved ? 1.0f : 0.0f) << p.getProgramName (preset);
        }
    }

    home.leave();
}

// The switch reaches the engine at the next control period, and LIVE's output is the engine's own
// for that setting, bit for bit: the processor adds nothing of its own that depends on Focus, so
// with Focus off it sounds exactly as it did before the switch existed.
TEST (Focus, LiveOutputIsTheEnginesOwnForTheSetting)
{
    constexpr double rate = 48000.0;
    constexpr int samples = 24000, period = VorenAudioProcessor::controlPeriod;
    const auto track = testSignals::noise (2, samples, 0.25f, 7u);
    auto key = testSignals::sine (2, samples, 60.0, 0.5f, rate);

    for (int i = 0; i < samples; ++i) // a 60 Hz kick every 250 ms, decaying over 40 ms
        for (int ch = 0; ch < 2; ++ch)
            key.setSample (ch, i, key.getSample (ch, i) * (float) std::exp (-(i % 12000) / (0.04 * rate)));

    double remaining[2] {}; // the share of the track's power left, Focus off and on

    for (const bool focus : { false, true })
    {
        SCOPED_TRACE (focus ? "Focus on" : "Focus off");
        Rig rig (rate, 512);
        rig.set (ids::engine, 0.0f);
        rig.set (ids::focus, focus ? 1.0f : 0.0f);
        const auto output = rig.run (track, &key, 100); // host blocks that straddle control periods
        EXPECT_EQ (rig.processor.getEngineParameters().focus, focus);

        // The LIVE engine alone, as the processor drives it: the defaults, the key with its fixed
        // +18 dB, one control period at a time; then the processor's full-wet mix.
        voren::FilterBankEngine engine;
        engine.prepare (rate, 512, 2);
        engine.reset();
        voren::EngineParameters settings;
        settings.amount = 0.5f;
        settings.attackMs = voren::defaultAttackMs;
        settings.releaseMs = voren::defaultReleaseMs;
        settings.focus = focus;
        engine.startOn (settings);

        auto wet = track;
        auto boosted = key;
        boosted.applyGain (VorenAudioProcessor::sidechainBoost);

        for (int pos = 0; pos < samples; pos += period)
        {
            juce::AudioBuffer<float> m (wet.getArrayOfWritePointers(), 2, pos, period);
            juce::AudioBuffer<float> k (boosted.getArrayOfWritePointers(), 2, pos, period);
            engine.process (m, k, settings);
        }

        int differing = 0;
        double carvedSquares = 0.0, trackSquares = 0.0;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < samples; ++i)
            {
                const float x = track.getSample (ch, i);
                const float mixed = x + (wet.getSample (ch, i) - x); // mix 100 %
                const float expected = x + (mixed - x); // not bypassed
                differing += output.getSample (ch, i) != expected ? 1 : 0;
                carvedSquares += (double) output.getSample (ch, i) * output.getSample (ch, i);
                trackSquares += (double) x * x;
            }

        EXPECT_EQ (differing, 0);
        // It did carve: white noise keeps a few per cent of its power in the bands a 60 Hz kick
        // covers (Focus on carves only those: 0.96 of the power remains here), Focus off more.
        EXPECT_LT (carvedSquares, 0.98 * trackSquares);
        remaining[focus ? 1 : 0] = carvedSquares / trackSquares;
    }

    // And the setting reached the engine: Focus off carves the bands the kick only leaks into as
    // well, and so leaves less of the track.
    EXPECT_LT (remaining[0], remaining[1] - 0.02) << "Focus off keeps " << remaining[0] << ", Focus on " << remaining[1];
}
