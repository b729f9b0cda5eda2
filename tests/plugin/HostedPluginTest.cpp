// The built plug-in, loaded through JUCE's own VST3 and LV2 hosting the way a DAW loads it. Nothing
// of the product is linked in here: everything the tests see comes through the plug-in binaries.

#include <juce_audio_processors/juce_audio_processors.h>
#include <processor/ParameterIds.h>

#include <gtest/gtest.h>

#include "HostedJuceEnvironment.h"

#include <PluginScan.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace ids = voren::ids;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int mixLatency = 1792; // 7/4 of the MIX engine's 1024-point FFT at 48 kHz

const juce::String liveEngine { "Live (0 ms)" };
const juce::String mixEngine { "Mix (FFT)" };

enum class PluginFormat
{
    vst3,
    lv2
};

std::string formatName (const testing::TestParamInfo<PluginFormat>& info)
{
    return info.param == PluginFormat::vst3 ? "VST3" : "LV2";
}

struct ParameterEntry
{
    const char* id;
    const char* name;
};

// The product's parameters in the order the plug-in declares them.
const std::array<ParameterEntry, 17> declaredParameters { {
    { ids::amount, "Amount" },
    { ids::attack, "Attack" },
    { ids::release, "Release" },
    { ids::lowcut, "Low-Cut" },
    { ids::highcut, "High-Cut" },
    { ids::tilt, "Release Tilt" },
    { ids::mode, "Mode" },
    { ids::listen, "SC Listen" },
    { ids::engine, "Engine" },
    { ids::mix, "Mix" },
    { ids::psycho, "Perceptual (ISO 226)" },
    { ids::delta, "Delta" },
    { ids::intrim, "SC Trim" },
    { ids::output, "Output" },
    { ids::bypass, "Bypass" },
    { ids::lookahead, "Lookahead" },
    { ids::focus, "Focus" },
} };

using hostedtest::JuceEnvironment;

[[maybe_unused]] testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment (new JuceEnvironment);

juce::AudioBuffer<float> noise (int numSamples, float level, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, level * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

juce::AudioBuffer<float> silence (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    return buffer;
}

/** Largest difference between output[from..to) and the reference delayed by `delay` samples
    (zero before the reference starts), over both channels. */
float maxDifference (const juce::AudioBuffer<float>& output,
                     const juce::AudioBuffer<float>& reference,
                     int delay,
                     int from,
                     int to)
{
    float largest = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = from; i < to; ++i)
        {
            const auto source = i - delay;
            const auto expected = source >= 0 ? reference.getSample (channel, source) : 0.0f;
            largest = std::max (largest, std::abs (output.getSample (channel, i) - expected));
        }
    }

    return largest;
}

double rms (const juce::AudioBuffer<float>& buffer, int from, int to)
{
    double sum = 0.0;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = from; i < to; ++i)
            sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return std::sqrt (sum / (2.0 * (to - from)));
}

//==============================================================================
class HostedPluginTest : public testing::TestWithParam<PluginFormat>
{
protected:
    void SetUp() override
    {
        vst3Format = new juce::VST3PluginFormat();
        lv2Format = new juce::LV2PluginFormat();
        formatManager.addFormat (vst3Format);
        formatManager.addFormat (lv2Format);

        instance = load();
        ASSERT_NE (instance, nullptr) << loadError;
    }

    void TearDown() override
    {
        instance.reset();
    }

    bool isLv2() const { return GetParam() == PluginFormat::lv2; }

    juce::AudioPluginFormat& format() const { return isLv2() ? *lv2Format : *vst3Format; }

    /** Finds the built plug-in as a host's scan would. */
    juce::OwnedArray<juce::PluginDescription> scan() const
    {
        if (isLv2())
            return pluginscan::scanLv2 (format(), juce::File (VOREN_LV2_BUNDLE).getParentDirectory(), VOREN_LV2_URI);

        return pluginscan::scanVst3 (format(), VOREN_VST3_BUNDLE);
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        const auto found = scan();

        if (found.size() != 1)
        {
            loadError = "the scan found " + juce::String (found.size()) + " plug-ins";
            return nullptr;
        }

        return formatManager.createPluginInstance (*found[0], sampleRate, blockSize, loadError);
    }

    /** The parameter that the plug-in format adds to the product's own, or nullptr: an LV2 host
        makes the plug-in's lv2:enabled port its bypass, and JUCE's VST3 client appends a
        program-change parameter when the plug-in has more than one program. */
    juce::AudioProcessorParameter* formatParameter (juce::AudioPluginInstance& plugin) const
    {
        if (isLv2())
            return plugin.getBypassParameter();

        const auto& parameters = plugin.getParameters();

        if (plugin.getNumPrograms() > 1 && ! parameters.isEmpty() && parameters.getLast()->getName (128) == "Program")
            return parameters.getLast();

        return nullptr;
    }

    /** The parameters the product declares, in the host's order. */
    std::vector<juce::AudioProcessorParameter*> productParameters (juce::AudioPluginInstance& plugin) const
    {
        std::vector<juce::AudioProcessorParameter*> result;
        const auto* added = formatParameter (plugin);

        for (auto* parameter : plugin.getParameters())
            if (parameter != added)
                result.push_back (parameter);

        return result;
    }

    juce::AudioProcessorParameter* parameter (const juce::String& name) { return parameter (*instance, name); }

    juce::AudioProcessorParameter* parameter (juce::AudioPluginInstance& plugin, const juce::String& name) const
    {
        for (auto* candidate : productParameters (plugin))
            if (candidate->getName (128) == name)
                return candidate;

        ADD_FAILURE() << "no parameter named " << name;
        return nullptr;
    }

    /** Sets a parameter from its text, as a user typing or picking a value in the host does. */
    void set (juce::AudioProcessorParameter* target, const juce::String& text)
    {
        ASSERT_NE (target, nullptr);
        target->beginChangeGesture();
        target->setValueNotifyingHost (target->getValueForText (text));
        target->endChangeGesture();
    }

    void set (const juce::String& name, const juce::String& text) { set (parameter (name), text); }

    /** Turns a switch on or off as one gesture, as a host's button does. */
    void setSwitch (juce::AudioProcessorParameter* target, bool on)
    {
        ASSERT_NE (target, nullptr);
        target->beginChangeGesture();
        target->setValueNotifyingHost (on ? 1.0f : 0.0f);
        target->endChangeGesture();
    }

    using ParameterTexts = std::vector<std::pair<juce::String, juce::String>>;

    /** The parameters (by name) whose value the host reads differently from the given text. */
    juce::StringArray misread (juce::AudioPluginInstance& plugin, const ParameterTexts& expected) const
    {
        juce::StringArray wrong;

        for (const auto& [name, text] : expected)
        {
            auto* target = parameter (plugin, name);

            if (target == nullptr || std::abs (target->getValue() - target->getValueForText (text)) > 1.0e-5f)
                wrong.add (name + " reads " + (target != nullptr ? target->getCurrentValueAsText() : juce::String ("nothing")) + ", not " + text);
        }

        return wrong;
    }

    /** Plays silence until the host reads every value of `expected` (two seconds at most, for the
        host's own messages) and reports each one it still reads differently. */
    void expectHostReads (juce::AudioPluginInstance& plugin, const ParameterTexts& expected)
    {
        playSilenceUntil (plugin, [&]
                          { return misread (plugin, expected).isEmpty(); });

        for (const auto& wrong : misread (plugin, expected))
            ADD_FAILURE() << wrong;
    }

    /** The host's index of a program, found by its name (an LV2 host orders them its own way). */
    int programIndex (juce::AudioPluginInstance& plugin, const juce::String& name) const
    {
        for (int i = 0; i < plugin.getNumPrograms(); ++i)
            if (plugin.getProgramName (i) == name)
                return i;

        ADD_FAILURE() << "no program named " << name;
        return 0;
    }

    void prepare (juce::AudioPluginInstance& plugin)
    {
        plugin.setRateAndBufferSizeDetails (sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);

        // The host hears of the engine's latency through its own messages. Until it has, its
        // figure is the one from before: a test that waits for a new latency after switching
        // engines could otherwise be satisfied by that stale value.
        const auto expected = parameter (plugin, "Engine")->getCurrentValueAsText() == mixEngine ? mixLatency : 0;
        EXPECT_TRUE (playSilenceUntil (plugin, [&]
                                       { return plugin.getLatencySamples() == expected; }))
            << "the host was told " << plugin.getLatencySamples() << " samples of latency after prepare";
    }

    /** Plays a stereo track with a stereo key on the sidechain through the plug-in in host blocks
        and returns the stereo output. */
    juce::AudioBuffer<float> play (juce::AudioPluginInstance& plugin,
                                   const juce::AudioBuffer<float>& track,
                                   const juce::AudioBuffer<float>& key)
    {
        const auto total = track.getNumSamples();
        const auto channels = std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
        juce::AudioBuffer<float> block (channels, blockSize);
        juce::AudioBuffer<float> output (2, total);
        juce::MidiBuffer midi;

        for (int position = 0; position < total; position += blockSize)
        {
            const auto length = std::min (blockSize, total - position);
            block.setSize (channels, length, false, false, true);
            block.clear();

            for (int channel = 0; channel < 2; ++channel)
            {
                block.copyFrom (plugin.getChannelIndexInProcessBlockBuffer (true, 0, channel), 0, track, channel, position, length);

                if (plugin.getBusCount (true) > 1 && plugin.getChannelCountOfBus (true, 1) > channel)
                    block.copyFrom (plugin.getChannelIndexInProcessBlockBuffer (true, 1, channel), 0, key, channel, position, length);
            }

            plugin.processBlock (block, midi);

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, position, block, plugin.getChannelIndexInProcessBlockBuffer (false, 0, channel), 0, length);
        }

        return output;
    }

    juce::AudioBuffer<float> play (const juce::AudioBuffer<float>& track, const juce::AudioBuffer<float>& key)
    {
        return play (*instance, track, key);
    }

    /** Plays silence a block at a time and lets the message loop run (ours, and through it the
        plug-in's) until `done` holds; false after ten seconds without. */
    template <typename Predicate>
    bool playSilenceUntil (juce::AudioPluginInstance& plugin, Predicate done)
    {
        // Generous: a passing run returns as soon as it is done, and a sanitizer build on a busy
        // machine takes seconds where the Release build takes milliseconds.
        const auto deadline = juce::Time::getMillisecondCounter() + 10000;
        const auto quiet = silence (blockSize);

        while (! done())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            play (plugin, quiet, quiet);
            hostedtest::runMessageLoopFor (5);
        }

        return true;
    }

    /** Gives the plug-in time to take in parameter changes: a few blocks of silence with the
        message loop running in between. */
    void settle (juce::AudioPluginInstance& plugin)
    {
        int rounds = 0;
        playSilenceUntil (plugin, [&rounds]
                          { return ++rounds > 10; });
    }

    /** Selects an engine through the Engine parameter and waits until the host has been told its
        latency, then lets the switch's fades finish. */
    void selectEngine (const juce::String& engineName, int expectedLatency)
    {
        set ("Engine", engineName);

        EXPECT_TRUE (playSilenceUntil (*instance, [&]
                                       { return instance->getLatencySamples() == expectedLatency; }))
            << "the host was told " << instance->getLatencySamples() << " samples of latency for " << engineName;

        // 5 ms fade-out, a silent hold as long as the new latency, 5 ms fade-in.
        play (silence (24000), silence (24000));
    }

    /** True when the host's Mode parameter spans its five choices evenly, the last at the top. */
    bool lv2ModeScalePointsArePlain()
    {
        auto* mode = parameter ("Mode");
        return mode != nullptr && mode->getValueForText ("Side") == 1.0f;
    }

    juce::AudioPluginFormatManager formatManager;
    juce::AudioPluginFormat* vst3Format = nullptr; // owned by formatManager
    juce::AudioPluginFormat* lv2Format = nullptr;
    juce::String loadError;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

//==============================================================================
TEST_P (HostedPluginTest, ScanFindsVorenByLorvaneDsp)
{
    const auto found = scan();
    ASSERT_EQ (found.size(), 1);

    const auto& description = *found[0];
    EXPECT_EQ (description.name, "Voren");
    EXPECT_EQ (description.manufacturerName, "Lorvane DSP");
    EXPECT_FALSE (description.isInstrument);

    if (isLv2())
    {
        EXPECT_EQ (description.fileOrIdentifier, VOREN_LV2_URI);
    }
}

TEST_P (HostedPluginTest, ParametersAreTheSeventeenWithTheirNamesInHostOrder)
{
    std::vector<ParameterEntry> expected (declaredParameters.begin(), declaredParameters.end());
    const auto& all = instance->getParameters();

    if (isLv2())
    {
        // JUCE's LV2 host lists the plug-in's control ports first (only lv2:enabled, which it
        // turns into its own bypass), then the patch parameters sorted by URI, which differ only
        // in their ID.
        std::sort (expected.begin(), expected.end(), [] (const auto& a, const auto& b)
                   { return juce::String (a.id) < juce::String (b.id); });

        ASSERT_EQ (all.size(), 18);
        EXPECT_EQ (all.getFirst(), instance->getBypassParameter());
    }
    else
    {
        // JUCE's VST3 client appends "Program" after the product's parameters when there is more
        // than one program.
        const auto hasProgramParameter = instance->getNumPrograms() > 1;
        ASSERT_EQ (all.size(), hasProgramParameter ? 18 : 17);

        if (hasProgramParameter)
        {
            EXPECT_EQ (all.getLast()->getName (128), "Program");
        }
    }

    const auto parameters = productParameters (*instance);
    ASSERT_EQ (parameters.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        EXPECT_EQ (parameters[i]->getName (128), expected[i].name);

        if (isLv2())
        {
            const auto id = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i])->getParameterID();
            EXPECT_TRUE (id.endsWith (juce::String (VOREN_LV2_URI) + ":" + expected[i].id)) << id;
        }
    }

    // The newest switch starts on, and the host shows its two states by name.
    auto* focus = parameter ("Focus");
    ASSERT_NE (focus, nullptr);
    EXPECT_EQ (focus->getDefaultValue(), 1.0f);
    EXPECT_EQ (focus->getCurrentValueAsText(), "On");
    EXPECT_EQ (focus->getText (0.0f, 128), "Off");
}

TEST_P (HostedPluginTest, HostBypassIsTheBypassParameter)
{
    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (128), "Bypass");
    EXPECT_TRUE (bypass->isDiscrete());
    EXPECT_EQ (bypass->getNumSteps(), 2);
    EXPECT_EQ (bypass->getValue(), 0.0f);

    // Through VST3 the host's bypass is the product's own parameter. Through LV2 it is the
    // lv2:enabled port, a switch of its own beside the product's Bypass (the carving tests below
    // show that each takes effect).
    if (! isLv2())
    {
        EXPECT_EQ (bypass, parameter ("Bypass"));
    }
}

TEST_P (HostedPluginTest, ChoicesKeepTheirNamesThroughTheHost)
{
    struct ChoiceCase
    {
        const char* parameter;
        std::vector<juce::String> choices;
    };

    const std::vector<ChoiceCase> cases {
        { "Engine", { liveEngine, mixEngine } },
        { "Mode", { "Stereo", "Left", "Right", "Mid", "Side" } },
    };

    prepare (*instance);

    for (const auto& choiceCase : cases)
    {
        auto* target = parameter (choiceCase.parameter);
        ASSERT_NE (target, nullptr);

        for (const auto& choice : choiceCase.choices)
        {
            SCOPED_TRACE ((choiceCase.parameter + (" = " + choice)).toStdString());
            set (target, choice);
            settle (*instance);
            EXPECT_EQ (target->getCurrentValueAsText(), choice);
        }
    }
}

TEST_P (HostedPluginTest, BusesAreMainOutputAndSidechain)
{
    ASSERT_EQ (instance->getBusCount (true), 2);
    ASSERT_EQ (instance->getBusCount (false), 1);

    EXPECT_EQ (instance->getBus (true, 0)->getName(), "Main");
    EXPECT_EQ (instance->getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (instance->getBus (false, 0)->getName(), "Output");

    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 1), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
}

TEST_P (HostedPluginTest, BusLayoutsAcceptedAndRefused)
{
    using Set = juce::AudioChannelSet;

    struct LayoutCase
    {
        const char* description;
        Set main, output, sidechain;
        bool acceptedByVst3, acceptedByLv2;
    };

    // An LV2 plug-in has a fixed set of ports, so JUCE's LV2 host accepts only the layout they
    // declare; through VST3 the host negotiates with the plug-in.
    const LayoutCase cases[] {
        { "stereo with stereo sidechain", Set::stereo(), Set::stereo(), Set::stereo(), true, true },
        { "stereo with mono sidechain", Set::stereo(), Set::stereo(), Set::mono(), true, false },
        { "stereo with sidechain disabled", Set::stereo(), Set::stereo(), Set::disabled(), true, false },
        { "mono with mono sidechain", Set::mono(), Set::mono(), Set::mono(), true, false },
        { "mono with stereo sidechain", Set::mono(), Set::mono(), Set::stereo(), true, false },
        { "stereo in, mono out", Set::stereo(), Set::mono(), Set::stereo(), false, false },
        { "5.1 main", Set::create5point1(), Set::create5point1(), Set::stereo(), false, false },
        { "5.1 sidechain", Set::stereo(), Set::stereo(), Set::create5point1(), false, false },
    };

    for (const auto& layoutCase : cases)
    {
        SCOPED_TRACE (layoutCase.description);

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (layoutCase.main);
        layout.inputBuses.add (layoutCase.sidechain);
        layout.outputBuses.add (layoutCase.output);

        EXPECT_EQ (instance->checkBusesLayoutSupported (layout),
                   isLv2() ? layoutCase.acceptedByLv2 : layoutCase.acceptedByVst3);
    }

    // Asking changes nothing.
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getChannelLayoutOfBus (true, 1), juce::AudioChannelSet::stereo());
}

TEST_P (HostedPluginTest, HostIsToldTheLatencyOfTheSelectedEngine)
{
    prepare (*instance);

    // MIX is the default engine. An LV2 host learns the latency from the plug-in's latency port
    // after a block has run.
    ASSERT_TRUE (playSilenceUntil (*instance, [this]
                                   { return instance->getLatencySamples() == mixLatency; }))
        << "latency " << instance->getLatencySamples();
    EXPECT_EQ (parameter ("Engine")->getCurrentValueAsText(), mixEngine);

    selectEngine (liveEngine, 0);
    EXPECT_EQ (instance->getLatencySamples(), 0);

    selectEngine (mixEngine, mixLatency);
    EXPECT_EQ (instance->getLatencySamples(), mixLatency);
}

// Settings made before playback (a bounce, a project opened and played) hold from the first sample:
// LIVE carving the mid of a track that is all side leaves it exactly as it is, also in the first
// 10 ms, where a cross-fade from the previous target would carve the side.
TEST_P (HostedPluginTest, PlaybackStartsOnTheModeAsSet)
{
    prepare (*instance);
    selectEngine (liveEngine, 0);
    set ("Amount", "100");
    set ("Mode", "Mid");

    instance->releaseResources();
    instance->prepareToPlay (sampleRate, blockSize);

    constexpr int length = 9600;
    auto track = noise (length, 0.5f, 6);
    track.copyFrom (1, 0, track, 0, 0, length);
    track.applyGain (1, 0, length, -1.0f);

    const auto output = play (track, noise (length, 0.5f, 7));
    EXPECT_GT (rms (output, 0, length), 0.1);
    EXPECT_LE (maxDifference (output, track, 0, 0, length), 1.0e-6f);
}

TEST_P (HostedPluginTest, LookaheadAddsToTheLatencyAndTheTrackStaysAligned)
{
    prepare (*instance);
    constexpr int lookahead = 480; // 10 ms at 48 kHz

    set ("Lookahead", "10");
    EXPECT_TRUE (playSilenceUntil (*instance, [this]
                                   { return instance->getLatencySamples() == mixLatency + lookahead; }))
        << "latency " << instance->getLatencySamples();

    selectEngine (liveEngine, lookahead);
    set ("Amount", "0");
    play (silence (12000), silence (12000)); // the amount's 50 ms ramp

    const auto track = noise (48000, 0.5f, 4);
    const auto output = play (track, noise (48000, 0.5f, 5));
    EXPECT_GT (rms (output, lookahead, output.getNumSamples()), 0.1);
    EXPECT_LE (maxDifference (output, track, lookahead, 0, output.getNumSamples()), 1.0e-6f);
}

TEST_P (HostedPluginTest, LiveEngineWithSilentKeyPassesTheTrackUnchanged)
{
    prepare (*instance);
    selectEngine (liveEngine, 0);

    const auto track = noise (48000, 0.5f, 1);
    const auto output = play (track, silence (track.getNumSamples()));

    EXPECT_GT (rms (output, 0, output.getNumSamples()), 0.1);
    EXPECT_EQ (maxDifference (output, track, 0, 0, output.getNumSamples()), 0.0f);
}

TEST_P (HostedPluginTest, MixEngineWithZeroAmountDelaysTheTrackByItsLatency)
{
    prepare (*instance);
    selectEngine (mixEngine, mixLatency);

    set ("Amount", "0");
    play (silence (12000), silence (12000)); // the amount's 50 ms ramp

    // A loud key that would carve deeply at any other amount.
    const auto track = noise (48000, 0.5f, 2);
    const auto output = play (track, noise (48000, 0.5f, 3));

    ASSERT_EQ (instance->getLatencySamples(), mixLatency);
    EXPECT_GT (rms (output, mixLatency, output.getNumSamples()), 0.1);
    EXPECT_LE (maxDifference (output, track, mixLatency, 0, output.getNumSamples()), 1.0e-6f);
}

TEST_P (HostedPluginTest, CarvesUnderTheKeyAndHostBypassRestoresTheTrack)
{
    prepare (*instance);
    selectEngine (mixEngine, mixLatency);
    set ("Amount", "100");

    // The key is the track itself: every band is contested.
    const auto track = noise (48000, 0.25f, 4);
    const auto carved = play (track, track);

    const auto half = track.getNumSamples() / 2;
    const auto carvedLevel = rms (carved, half, track.getNumSamples());
    const auto trackLevel = rms (track, half - mixLatency, track.getNumSamples() - mixLatency);
    EXPECT_LT (juce::Decibels::gainToDecibels (carvedLevel / trackLevel), -3.0);

    auto* bypass = instance->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    bypass->beginChangeGesture();
    bypass->setValueNotifyingHost (1.0f);
    bypass->endChangeGesture();

    // Bypassed, the plug-in cross-fades in 20 ms to the dry track, still aligned to the latency.
    const auto bypassed = play (track, track);
    EXPECT_LE (maxDifference (bypassed, track, mixLatency, half, track.getNumSamples()), 1.0e-7f);
}

// Through LV2 the host's bypass is the plug-in's lv2:enabled port and the product's Bypass a
// parameter of its own. Each gives the dry track, aligned to the latency, after the usual fade,
// and neither undoes the other: switching one off while the other is on keeps the plug-in
// bypassed, and the host's switch leaves the product's Bypass as it was.
TEST_P (HostedPluginTest, HostBypassAndOwnBypassEachGiveTheAlignedDryTrack)
{
    if (! isLv2())
        GTEST_SKIP() << "through VST3 the host's bypass is the product's Bypass parameter itself";

    prepare (*instance);
    selectEngine (mixEngine, mixLatency);
    set ("Amount", "100");

    auto* hostBypass = instance->getBypassParameter();
    auto* ownBypass = parameter ("Bypass");
    ASSERT_NE (hostBypass, nullptr);
    ASSERT_NE (ownBypass, nullptr);
    ASSERT_NE (hostBypass, ownBypass);

    struct Step
    {
        const char* what;
        bool host, own;
    };

    const Step steps[] {
        { "neither", false, false },
        { "own Bypass on", false, true },
        { "host bypass on as well", true, true },
        { "own Bypass off, host bypass still on", true, false },
        { "host bypass off too", false, false },
        { "host bypass on", true, false },
        { "own Bypass on as well", true, true },
        { "host bypass off, own Bypass still on", false, true },
        { "own Bypass off too", false, false },
    };

    // Half a second a step: the 20 ms fade and the carving's attack are over by its second half,
    // which is measured. The key is the track itself, so every band is contested.
    constexpr int stepLength = 24000, half = stepLength / 2;
    const auto track = noise (stepLength * (int) std::size (steps), 0.25f, 9);
    juce::AudioBuffer<float> part (2, stepLength);

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        const auto& step = steps[i];
        SCOPED_TRACE (step.what);
        setSwitch (hostBypass, step.host);
        setSwitch (ownBypass, step.own);

        const int start = (int) i * stepLength;

        for (int channel = 0; channel < 2; ++channel)
            part.copyFrom (channel, 0, track, channel, start, stepLength);

        const auto output = play (part, part);

        if (step.host || step.own)
        {
            // output[j] is track[start + j - latency]
            EXPECT_LE (maxDifference (output, track, mixLatency - start, half, stepLength), 1.0e-7f);
        }
        else
        {
            const auto carved = rms (output, half, stepLength);
            const auto dry = rms (track, start + half - mixLatency, start + stepLength - mixLatency);
            EXPECT_LT (juce::Decibels::gainToDecibels (carved / dry), -3.0);
        }

        EXPECT_EQ (ownBypass->getValue() >= 0.5f, step.own) << "the product's Bypass as the host reads it";
        EXPECT_EQ (hostBypass->getValue() >= 0.5f, step.host);
    }
}

TEST_P (HostedPluginTest, ModeChosenInTheHostCarvesThatChannelOnly)
{
    struct ModeCase
    {
        const char* mode;
        bool leftCarved, rightCarved;
    };

    const ModeCase cases[] {
        { "Stereo", true, true },
        { "Left", true, false },
        { "Right", false, true },
    };

    // JUCE 7.0.5's LV2 client describes a choice of more than two entries with scale points at
    // normalised positions (0, 0.25, ... 1) on the plain range 0 to 4, and reads the value a host
    // sends as plain: unless the bundle's description puts them at 0, 1, ... 4, picking Left,
    // Right, Mid or Side in an LV2 host selects another mode.
    if (isLv2())
    {
        EXPECT_TRUE (lv2ModeScalePointsArePlain()) << "the LV2 bundle's Mode scale points are normalised: only Stereo is reachable";
    }

    // The key is the track itself, so every band of a carved channel is contested.
    const auto track = noise (48000, 0.25f, 5);
    const auto half = track.getNumSamples() / 2;

    for (const auto& modeCase : cases)
    {
        SCOPED_TRACE (modeCase.mode);

        instance = load();
        ASSERT_NE (instance, nullptr) << loadError;
        prepare (*instance);
        selectEngine (mixEngine, mixLatency);
        set ("Amount", "100");
        set ("Mode", modeCase.mode);
        settle (*instance);

        const auto output = play (track, track);

        for (int channel = 0; channel < 2; ++channel)
        {
            SCOPED_TRACE (channel == 0 ? "left" : "right");
            const auto carved = channel == 0 ? modeCase.leftCarved : modeCase.rightCarved;

            double outputPower = 0.0, trackPower = 0.0;
            float difference = 0.0f;

            for (int i = half; i < track.getNumSamples(); ++i)
            {
                const auto in = track.getSample (channel, i - mixLatency);
                const auto out = output.getSample (channel, i);
                outputPower += (double) out * out;
                trackPower += (double) in * in;
                difference = std::max (difference, std::abs (out - in));
            }

            if (carved)
                EXPECT_LT (10.0 * std::log10 (outputPower / trackPower), -3.0);
            else
                EXPECT_LE (difference, 1.0e-6f);
        }
    }
}

TEST_P (HostedPluginTest, StateRoundTripKeepsParameterValues)
{
    prepare (*instance);

    // Everything but Bypass, which belongs to the host as much as to the project.
    const std::vector<std::pair<juce::String, juce::String>> edits {
        { "Amount", "30" },
        { "Attack", "12.5" },
        { "Release", "400" },
        { "Low-Cut", "80" },
        { "High-Cut", "12000" },
        { "Release Tilt", "-40" },
        { "Mode", "Side" },
        { "SC Listen", "On" },
        { "Engine", liveEngine },
        { "Mix", "75" },
        { "Perceptual (ISO 226)", "On" },
        { "Delta", "On" },
        { "SC Trim", "-6" },
        { "Output", "3.5" },
    };

    for (const auto& [name, text] : edits)
        set (name, text);

    settle (*instance);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto restored = load();
    ASSERT_NE (restored, nullptr) << loadError;
    prepare (*restored);

    for (const auto& edit : edits)
        EXPECT_NE (parameter (*restored, edit.first)->getValue(), parameter (edit.first)->getValue()) << edit.first;

    restored->setStateInformation (state.getData(), (int) state.getSize());
    settle (*restored);

    const auto original = productParameters (*instance);
    const auto copy = productParameters (*restored);
    ASSERT_EQ (original.size(), copy.size());

    for (size_t i = 0; i < original.size(); ++i)
    {
        SCOPED_TRACE (original[i]->getName (128));
        EXPECT_NEAR (copy[i]->getValue(), original[i]->getValue(), 1.0e-6f);
        EXPECT_EQ (copy[i]->getCurrentValueAsText(), original[i]->getCurrentValueAsText());
    }

    // The restored instance runs the engine that was saved.
    EXPECT_TRUE (playSilenceUntil (*restored, [&]
                                   { return restored->getLatencySamples() == 0; }));
}

// The host's program list is the eight factory presets, and choosing one applies its values.
TEST_P (HostedPluginTest, ProgramsAreTheFactoryPresets)
{
    prepare (*instance);
    const juce::StringArray names { "Default", "Kick vs Bass", "Vocal Clarity", "Podcast Ducking",
                                    "Guitars vs Vocal", "Master Glue (Mid)", "Side Carve", "Aggressive Cut" };

    ASSERT_EQ (instance->getNumPrograms(), names.size());
    juce::StringArray listed;

    for (int i = 0; i < names.size(); ++i)
        listed.add (instance->getProgramName (i));

    if (isLv2())
    {
        // An LV2 host lists the bundle's presets in an order of its own.
        auto sortedListed = listed, sortedNames = names;
        sortedListed.sort (true);
        sortedNames.sort (true);
        EXPECT_EQ (sortedListed, sortedNames);
    }
    else
    {
        EXPECT_EQ (listed, names);
    }

    // Kick vs Bass: amount 41, release 120, high cut 250 Hz. A host's view of the parameters may
    // lag behind a program change, so the values are read back the way a project would keep them:
    // from the state, restored into another instance.
    instance->setCurrentProgram (listed.indexOf ("Kick vs Bass"));
    settle (*instance);

    juce::MemoryBlock state;
    instance->getStateInformation (state);
    auto copy = load();
    ASSERT_NE (copy, nullptr) << loadError;
    prepare (*copy);
    copy->setStateInformation (state.getData(), (int) state.getSize());
    settle (*copy);

    const auto valueOf = [&] (const char* name) { return parameter (*copy, name)->getCurrentValueAsText().getFloatValue(); };
    EXPECT_FLOAT_EQ (valueOf ("Amount"), 41.0f);
    EXPECT_FLOAT_EQ (valueOf ("Release"), 120.0f);
    EXPECT_FLOAT_EQ (valueOf ("High-Cut"), 250.0f);
}

// A program or a restored state changes the plug-in's parameters from inside; the host must then
// read the plug-in's values, not the ones it knew before (which it would show, automate and send
// back). Through VST3 the host is told to read every parameter again; through LV2 the plug-in
// sends the new values on its notification port.
TEST_P (HostedPluginTest, HostReadsTheValuesOfAProgramAndOfARestoredState)
{
    prepare (*instance);

    // Values of the host's own first, which every program sets back.
    set ("Mix", "50");
    set ("Output", "3");
    set ("Amount", "70");
    settle (*instance);

    struct ProgramCase
    {
        const char* program;
        ParameterTexts values;
    };

    const ProgramCase cases[] {
        { "Kick vs Bass", { { "Amount", "41" }, { "Attack", "2" }, { "Release", "120" }, { "Release Tilt", "40" }, { "Low-Cut", "30" }, { "High-Cut", "250" }, { "Mix", "100" }, { "Output", "0" }, { "Perceptual (ISO 226)", "Off" } } },
        { "Vocal Clarity", { { "Amount", "34" }, { "Attack", "8" }, { "Release", "200" }, { "Release Tilt", "20" }, { "Low-Cut", "200" }, { "High-Cut", "6000" }, { "Mix", "100" }, { "Output", "0" }, { "Perceptual (ISO 226)", "On" } } },
    };

    for (const auto& programCase : cases)
    {
        SCOPED_TRACE (programCase.program);
        instance->setCurrentProgram (programIndex (*instance, programCase.program));
        expectHostReads (*instance, programCase.values);
    }

    // The last program's state, restored into an instance whose host has just set other values.
    juce::MemoryBlock state;
    instance->getStateInformation (state);

    auto restored = load();
    ASSERT_NE (restored, nullptr) << loadError;
    prepare (*restored);

    for (const auto& [name, text] : ParameterTexts { { "Amount", "10" }, { "High-Cut", "900" }, { "Perceptual (ISO 226)", "Off" } })
        set (parameter (*restored, name), text);

    settle (*restored);
    restored->setStateInformation (state.getData(), (int) state.getSize());

    SCOPED_TRACE ("restored state");
    expectHostReads (*restored, cases[1].values);
}

// A program chosen before the first block: the host hears of it while the plug-in is not yet
// playing, and must read its values after the first blocks as it does for a program chosen while
// playing.
TEST_P (HostedPluginTest, HostReadsAProgramChosenBeforeTheFirstBlock)
{
    const ParameterTexts kickVsBass { { "Amount", "41" }, { "Attack", "2" }, { "Release", "120" }, { "Release Tilt", "40" }, { "Low-Cut", "30" }, { "High-Cut", "250" }, { "Mix", "100" } };

    instance->setCurrentProgram (programIndex (*instance, "Kick vs Bass"));
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);

    // The host's message loop runs on while the transport is stopped; then 300 ms of blocks with
    // the loop running between them, and no longer: a host that still reads the old values then
    // keeps them.
    hostedtest::runMessageLoopFor (100);

    const auto end = juce::Time::getMillisecondCounter() + 300;
    const auto quiet = silence (blockSize);

    while (juce::Time::getMillisecondCounter() < end)
    {
        play (quiet, quiet);
        hostedtest::runMessageLoopFor (5);
    }

    for (const auto& wrong : misread (*instance, kickVsBass))
        ADD_FAILURE() << wrong;

    EXPECT_EQ (instance->getCurrentProgram(), programIndex (*instance, "Kick vs Bass"));
}

// The plug-in's window opened and closed ten times through the host while audio runs, and
// resized by the host within the window's limits. JUCE's hosting embeds the plug-in's window in
// an X window of the host (XEmbed), so this test needs a display: ctest runs it on a virtual one
// (voren_plugin_editor_tests) and skips it in the display-less run.
TEST_P (HostedPluginTest, EditorOpensTenTimesAndResizesInItsRatioWhileAudioRuns)
{
    if (! JuceEnvironment::hasDisplay())
        GTEST_SKIP() << "no X display: the hosted window needs one (see voren_plugin_editor_tests)";

    ASSERT_TRUE (JuceEnvironment::displayReady) << "cannot reach the X display";

    constexpr int designWidth = 1040, designHeight = 788, minWidth = 780, maxWidth = 1560;

    prepare (*instance);
    ASSERT_TRUE (instance->hasEditor());

    const auto track = noise (blockSize, 0.25f, 6);
    const auto runFor = [&] (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
        {
            play (track, track);
            hostedtest::runMessageLoopFor (5);
        }
    };

    const auto expectInRatioAndLimits = [&] (const juce::Component& window)
    {
        const auto w = window.getWidth(), h = window.getHeight();
        EXPECT_GE (w, minWidth);
        EXPECT_LE (w, maxWidth);
        EXPECT_NEAR ((double) h, (double) w * designHeight / designWidth, 1.0) << w << " x " << h;
    };

    auto& desktop = juce::Desktop::getInstance();
    const auto componentsBefore = desktop.getNumComponents();

    // Widths a user drags to: below the smallest, inside, above the largest, and back.
    const int requestedWidths[] { 400, minWidth, 1300, 2400, designWidth, 900, maxWidth, 1000, 700, 1200 };

    for (const auto requested : requestedWidths)
    {
        SCOPED_TRACE ("asked for " + juce::String (requested) + " pixels");

        // The host's window: a plain component holding the editor, as a DAW's plug-in window.
        juce::Component window;
        window.setOpaque (true);

        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (instance->getActiveEditor(), editor.get());

        window.addAndMakeVisible (*editor);
        window.setSize (editor->getWidth(), editor->getHeight());
        window.addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window.setVisible (true);
        runFor (150);

        expectInRatioAndLimits (*editor);

        // The host resizes its window within the editor's constrainer, and the plug-in answers
        // with the size it accepts.
        const auto wanted = juce::Rectangle<int> (requested, requested * designHeight / designWidth);

        if (auto* constrainer = editor->getConstrainer())
            constrainer->setBoundsForComponent (editor.get(), wanted, false, false, true, true);
        else
            editor->setBounds (wanted);

        window.setSize (editor->getWidth(), editor->getHeight());
        runFor (150);

        // JUCE 7.0.5's LV2 host learns no size limits from the plug-in (its client fits the
        // editor inside whatever the host asks for and does not answer), so there the host's
        // window holds the plug-in's limits only when the host asks for a width within them.
        if (! isLv2() || (requested >= minWidth && requested <= maxWidth))
            expectInRatioAndLimits (*editor);

        if (requested >= minWidth && requested <= maxWidth)
        {
            EXPECT_NEAR (editor->getWidth(), requested, 2);
        }

        // JUCE 7.0.5's host embeds the plug-in's window with an XEmbedComponent, which answers a
        // resize of that window by posting a callback that holds a bare pointer to itself
        // (juce_linux_XEmbedComponent.cpp, handleX11Event: MessageManager::callAsync ([this] ...)).
        // Deleted with one still queued, the host crashes when it runs. As a host must, this one
        // lets what is queued run before it closes the window.
        hostedtest::runPendingMessages();
        window.removeChildComponent (editor.get());
        editor.reset();
        window.removeFromDesktop();
        EXPECT_EQ (instance->getActiveEditor(), nullptr);

        runFor (50);
        EXPECT_EQ (desktop.getNumComponents(), componentsBefore);
    }

    // The instance keeps playing after its window has gone.
    const auto output = play (noise (24000, 0.25f, 7), noise (24000, 0.25f, 8));
    EXPECT_GT (rms (output, 12000, 24000), 0.0);
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          HostedPluginTest,
                          testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          formatName);
} // namespace
