// The built plug-in hosted through JUCE's VST3 and LV2 hosting, its audio thread watched by the
// audio-thread guard. An "audio" thread plays the script (every parameter automated at block and
// sub-block rate, engine switches, lookahead changes, listen, delta and bypass) while the test's
// thread is the message thread: it restores a state while the audio runs, changes programs the
// way the host does, and keeps the plug-in's window open and refreshing on the display. Inside
// the host's process calls nothing of the product's may allocate, free or lock; the callback lock
// that JUCE's client wrapper takes around processBlock is taken at most once a call (see
// audioguard::isWrapperCallbackLock), and what JUCE does on its own there is listed.

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include "HostedJuceEnvironment.h"

#include <AudioThreadGuard.h>
#include <AudioThreadScript.h>
#include <PluginScan.h>

#include <iostream>
#include <memory>

namespace
{
using audioguard::AudioThreadScript;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

enum class PluginFormat
{
    vst3,
    lv2
};

std::string formatName (const testing::TestParamInfo<PluginFormat>& info)
{
    return info.param == PluginFormat::vst3 ? "VST3" : "LV2";
}

using hostedtest::JuceEnvironment;

[[maybe_unused]] testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment (new JuceEnvironment);

class HostedAudioThread : public testing::TestWithParam<PluginFormat>
{
protected:
    void SetUp() override
    {
        if (! audioguard::isActive())
            GTEST_SKIP() << audioguard::whyInactive();

        formatManager.addFormat (new juce::VST3PluginFormat());
        formatManager.addFormat (new juce::LV2PluginFormat());
        auto& format = *formatManager.getFormat (isLv2() ? 1 : 0);

        const auto found = isLv2() ? pluginscan::scanLv2 (format, juce::File (VOREN_LV2_BUNDLE).getParentDirectory(), VOREN_LV2_URI)
                                   : pluginscan::scanVst3 (format, VOREN_VST3_BUNDLE);

        ASSERT_EQ (found.size(), 1);
        description = *found[0];
        juce::String error;
        instance = formatManager.createPluginInstance (description, sampleRate, blockSize, error);
        ASSERT_NE (instance, nullptr) << error;

        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
        audioguard::clear();
    }

    void TearDown() override
    {
        closeEditor();
        instance.reset();
    }

    bool isLv2() const { return GetParam() == PluginFormat::lv2; }

    /** The plug-in's window in a host window on the display, as a DAW shows it. */
    void openEditor()
    {
        editor.reset (instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        window = std::make_unique<juce::Component>();
        window->setOpaque (true);
        window->addAndMakeVisible (*editor);
        window->setSize (editor->getWidth(), editor->getHeight());
        window->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        window->setVisible (true);
    }

    void closeEditor()
    {
        // What JUCE's XEmbedComponent queued holds a bare pointer to it: let it run first (see
        // HostedPluginTest's editor test).
        hostedtest::runPendingMessages();

        if (window != nullptr && editor != nullptr)
            window->removeChildComponent (editor.get());

        editor.reset();

        if (window != nullptr)
            window->removeFromDesktop();

        window.reset();
    }

    /** Runs the message loop, repainting the window now and then as a host's refresh does. */
    void refreshFor (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
        {
            AudioThreadScript::runMessageLoop (30);

            if (window != nullptr)
                window->repaint();
        }
    }

    /** The host's program-change parameter of a VST3 plug-in ("Program", which JUCE's client
        appends with kIsProgramChange). */
    juce::AudioProcessorParameter* programParameter() const
    {
        for (auto* parameter : instance->getParameters())
            if (parameter->getName (128) == "Program")
                return parameter;

        return nullptr;
    }

    /** The options for this format's host: values go to the host's parameters, which hand them
        to the plug-in's wrapper with the next process call. */
    AudioThreadScript::Options options() const
    {
        AudioThreadScript::Options result;
        result.blockSize = blockSize;
        result.sampleRate = sampleRate;
        return result;
    }

    /** A program change by the host's own path while the audio runs, and a little time for it.
        JUCE's VST3 host sets the program parameter (kIsProgramChange): the wrapper receives it in
        process() and the plug-in's edit controller applies it. JUCE's LV2 host restores the
        preset's state. Both on the message thread, as hosts do. */
    void changeProgram (int index)
    {
        instance->setCurrentProgram (index);
        refreshFor (150);
    }

    /** What the guard counted inside the host's process calls: nothing of the product's own
        code; the wrapper's callback lock at most once a call, and seen (so the guard did reach
        into the plug-in's binary). What the framework does on its own is printed. */
    void expectNothingOfTheProducts (const AudioThreadScript& script)
    {
        const auto all = audioguard::sites();
        const auto products = audioguard::productSites (all);

        EXPECT_TRUE (products.empty()) << audioguard::countOf (products) << " calls of the product's in " << script.processCalls() << " process calls:\n"
                                       << audioguard::describe (products);
        EXPECT_EQ (audioguard::unrecordedCount(), 0);

        long callbackLocks = 0;

        for (const auto& site : all)
            if (audioguard::isWrapperCallbackLock (site))
                callbackLocks += site.count;

        EXPECT_GT (callbackLocks, 0) << "the wrapper's callback lock was never seen: the guard does not reach the plug-in";
        EXPECT_LE (callbackLocks, script.processCalls());

        const auto framework = audioguard::frameworkSites (all);
        std::cout << script.processCalls() << " process calls: " << callbackLocks << " callback locks, "
                  << audioguard::countOf (framework) << " calls in JUCE's own code (wrapper, parameter notification, hosting):\n"
                  << audioguard::summarise (framework);
    }

    juce::AudioPluginFormatManager formatManager;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::Component> window;
};

TEST_P (HostedAudioThread, ScriptedRunNeitherAllocatesNorLocks)
{
    // The plug-in's window is part of the run: ctest runs this program on a virtual display.
    if (! JuceEnvironment::hasDisplay())
        GTEST_SKIP() << "no X display: the run keeps the plug-in's window open (see voren_plugin_guard_tests)";

    ASSERT_TRUE (JuceEnvironment::displayReady) << "cannot reach the X display";

    AudioThreadScript script (*instance, options());
    ASSERT_EQ (script.automatedCount(), (int) AudioThreadScript::everyParameter().size());

    script.start();
    refreshFor (300);

    // The window open and refreshing on the display while the audio runs.
    openEditor();
    refreshFor (800);

    // A state saved and restored from the message thread while the audio runs.
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    refreshFor (300);
    instance->setStateInformation (saved.getData(), (int) saved.getSize());
    refreshFor (500);

    closeEditor();
    refreshFor (200);
    script.stop();

    EXPECT_GE (script.blocks(), 200);
    EXPECT_GT (script.subBlockRuns(), 20);
    EXPECT_GE (script.latenciesSeen().size(), 3u) << "engine and lookahead changes reach the host as latencies";

    expectNothingOfTheProducts (script);
}

TEST_P (HostedAudioThread, ProgramChangeByTheHostNeitherAllocatesNorLocksOnTheAudioThread)
{
    AudioThreadScript script (*instance, options());
    script.start();
    refreshFor (200);

    if (! isLv2())
    {
        ASSERT_NE (programParameter(), nullptr);
    }

    // Every program while the automation runs, then Kick vs Bass with the automation stopped, to
    // see that the program did arrive: the host then reads its amount, 41 %.
    for (int program = 1; program < instance->getNumPrograms(); ++program)
        changeProgram (program);

    changeProgram (0);
    script.setAutomating (false);
    refreshFor (300); // the host passes on what it still holds of the automation

    int kickVsBass = -1;

    for (int i = 0; i < instance->getNumPrograms(); ++i)
        if (instance->getProgramName (i) == "Kick vs Bass")
            kickVsBass = i;

    ASSERT_GE (kickVsBass, 0);
    changeProgram (kickVsBass);

    script.stop();

    // What the plug-in holds, read the way a project keeps it: its state, restored into another
    // instance (a host's view of the parameters may lag behind a program change).
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    juce::String error;
    auto copy = formatManager.createPluginInstance (description, sampleRate, blockSize, error);
    ASSERT_NE (copy, nullptr) << error;
    copy->prepareToPlay (sampleRate, blockSize);
    copy->setStateInformation (state.getData(), (int) state.getSize());

    // An LV2 host hears of the restored values on the plug-in's notification port, in run().
    juce::AudioBuffer<float> silence (std::max (copy->getTotalNumInputChannels(), copy->getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;

    for (int i = 0; i < 20; ++i)
    {
        silence.clear();
        copy->processBlock (silence, midi);
        refreshFor (10);
    }

    juce::AudioProcessorParameter* amount = nullptr;

    for (auto* parameter : copy->getParameters())
        if (parameter->getName (128) == "Amount")
            amount = parameter;

    ASSERT_NE (amount, nullptr);
    EXPECT_FLOAT_EQ (amount->getCurrentValueAsText().getFloatValue(), 41.0f) << "the program did not reach the plug-in";
    expectNothingOfTheProducts (script);
}

INSTANTIATE_TEST_SUITE_P (Formats,
                          HostedAudioThread,
                          testing::Values (PluginFormat::vst3, PluginFormat::lv2),
                          formatName);
} // namespace
