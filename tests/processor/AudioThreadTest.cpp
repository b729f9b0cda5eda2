// The processor on a real audio thread, watched by the audio-thread guard: while the script plays
// (every parameter automated at block and sub-block rate, engine switches, lookahead changes,
// listen, delta and bypass) and the message thread restores states and keeps the editor open and
// painting, processBlock makes no allocation, no free and takes no lock. Here the test stands in
// for the format wrapper, so parameter values reach the processor inside the guarded call, with
// host notification, as JUCE's VST3 wrapper delivers them.

#include <editor/VorenAudioProcessorEditor.h>
#include <processor/VorenAudioProcessor.h>

#include "ui/UiTestSupport.h"

#include <AudioThreadGuard.h>
#include <AudioThreadScript.h>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
using audioguard::AudioThreadScript;

struct ProcessorAudioThread : ::testing::Test
{
    void SetUp() override
    {
        if (! audioguard::isActive())
            GTEST_SKIP() << audioguard::whyInactive();

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        ASSERT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 512);
        audioguard::clear();
    }

    void TearDown() override
    {
        editor.reset();
        AudioThreadScript::runMessageLoop (50);
    }

    /** Opens the editor as a host does, and paints it the way its window would, with its timers
        running in the message loop. */
    void openEditor()
    {
        editor.reset (processor.createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<VorenAudioProcessorEditor*> (editor.get()), nullptr) << "not the product's window";
    }

    void refreshEditorFor (int ms)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
        {
            AudioThreadScript::runMessageLoop (30);

            if (editor != nullptr)
                uitest::paintComponent (*editor);
        }
    }

    /** What the guard counted inside the guarded calls: nothing of the product's own code (here
        no wrapper takes a callback lock). What JUCE does on its own there (delivering a value to
        its listeners) is printed. */
    void expectNothingOfTheProducts (const AudioThreadScript& script)
    {
        const auto all = audioguard::sites();
        const auto products = audioguard::productSites (all);

        EXPECT_TRUE (products.empty()) << audioguard::countOf (products) << " calls of the product's in " << script.processCalls() << " process calls:\n"
                                       << audioguard::describe (products);
        EXPECT_EQ (audioguard::unrecordedCount(), 0);
        EXPECT_EQ (audioguard::productSites (all).size() + audioguard::frameworkSites (all).size(), all.size()) << "no callback lock here";

        const auto framework = audioguard::frameworkSites (all);
        std::cout << script.processCalls() << " process calls: " << audioguard::countOf (framework)
                  << " calls in JUCE's own code (parameter notification):\n"
                  << audioguard::summarise (framework);
    }

    VorenAudioProcessor processor { createVorenEditor };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_F (ProcessorAudioThread, ScriptedRunNeitherAllocatesNorLocks)
{
    AudioThreadScript::Options options;
    options.deliverInsideProcess = true;
    AudioThreadScript script (processor, options);
    ASSERT_EQ (script.automatedCount(), (int) AudioThreadScript::everyParameter().size());

    script.start();
    AudioThreadScript::runMessageLoop (300);

    openEditor();
    refreshEditorFor (700);

    // A state saved and restored from the message thread while the audio runs, twice, and a
    // foreign blob that must be ignored.
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    refreshEditorFor (300);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    refreshEditorFor (300);
    const char foreign[] = "not a state";
    processor.setStateInformation (foreign, (int) sizeof (foreign));
    refreshEditorFor (200);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());
    refreshEditorFor (300);

    // Programs chosen on the message thread, where a VST3 host's edit controller applies them.
    processor.setCurrentProgram (1);
    refreshEditorFor (200);
    processor.setCurrentProgram (6);
    refreshEditorFor (200);
    EXPECT_EQ (processor.getCurrentProgram(), 6);

    editor.reset();
    AudioThreadScript::runMessageLoop (300);
    script.stop();

    // The script went through what it claims: many blocks, sub-block automation, both engines
    // and lookahead changes (each a latency of its own).
    EXPECT_GE (script.blocks(), 200);
    EXPECT_GT (script.subBlockRuns(), 20);
    EXPECT_GE (script.latenciesSeen().size(), 3u);

    expectNothingOfTheProducts (script);
}

// A program change made on the audio thread itself, inside the guarded call, as a host may make
// it between two blocks (the program parameter of a VST3 host reaches the wrapper in process()).
TEST_F (ProcessorAudioThread, ProgramChangeOnTheAudioThreadNeitherAllocatesNorLocks)
{
    AudioThreadScript::Options options;
    options.deliverInsideProcess = true;
    options.programChangeOnAudioThread = [this] (int program)
    {
        const audioguard::ScopedArm armed;
        processor.setCurrentProgram (program);
    };

    AudioThreadScript script (processor, options);
    script.start();
    openEditor();

    for (int program = 1; program < processor.getNumPrograms(); ++program)
    {
        script.changeProgram (program);
        refreshEditorFor (100);
    }

    script.changeProgram (0);
    refreshEditorFor (100);
    editor.reset();
    script.stop();

    expectNothingOfTheProducts (script);
}
} // namespace
