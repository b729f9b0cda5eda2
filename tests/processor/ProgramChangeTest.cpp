// A host's program change on the audio thread: the sound follows within the block, nothing there
// allocates or locks, and the message thread completes it: the change gestures, the preset's name
// and the host's notifications. The audio-thread guard counts what the audio thread allocates and
// locks.

#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include "ParameterAccess.h"

#include <AudioThreadGuard.h>

#include "ProcessorRig.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace
{
/** Counts, with the audio-thread guard, what this thread allocates and locks between start() and
    stop(). The guard steps aside under the sanitizers, whose runtimes own malloc and the pthread
    functions: there only the plain build checks the counts. */
struct Counter
{
    void start()
    {
        audioguard::clear();
        audioguard::arm();
    }

    void stop()
    {
        audioguard::disarm();

        for (const auto& site : audioguard::sites())
        {
            if (site.kind == audioguard::Kind::allocation)
                allocations += (int) site.count;
            else if (site.kind == audioguard::Kind::lock || site.kind == audioguard::Kind::wait)
                locks += (int) site.count;
        }
    }

    int allocations = 0, locks = 0;
};
} // namespace

namespace
{
using processortest::plain;
using testRig::Rig;

constexpr int blockSize = 512;
} // namespace

#include <MessageLoopStep.h>

namespace ids = voren::ids;

namespace
{
/** Runs the message loop until done() holds, two seconds at most; false if it never did. */
template <typename Predicate>
bool runMessagesUntil (Predicate done)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }

    return true;
}

/** Runs the message loop for ms milliseconds: long enough for every announcement due. */
void runMessagesFor (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

/** The framework's timer thread, which these tests' message loop starts, is stopped after the
    last test, before the program's static objects go. */
struct FrameworkShutdown : ::testing::Environment
{
    void TearDown() override
    {
        juce::DeletedAtShutdown::deleteAll();
        juce::MessageManager::deleteInstance();
    }
};

[[maybe_unused]] ::testing::Environment* const frameworkShutdown = ::testing::AddGlobalTestEnvironment (new FrameworkShutdown);

/** What a host hears from the processor, and on which thread. */
struct HostRecorder final : juce::AudioProcessorListener
{
    explicit HostRecorder (juce::AudioProcessor& p)
        : processor (p) { processor.addListener (this); }
    ~HostRecorder() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { note (changed, index); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { note (begun, index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { note (ended, index); }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        const juce::ScopedLock sl (lock);
        offMessageThread = offMessageThread || ! juce::MessageManager::getInstance()->isThisTheMessageThread();
        programChanges += details.programChanged ? 1 : 0;
    }

    void note (std::vector<int>& list, int index)
    {
        const juce::ScopedLock sl (lock);
        offMessageThread = offMessageThread || ! juce::MessageManager::getInstance()->isThisTheMessageThread();
        list.push_back (index);
    }

    int count (const std::vector<int>& list, int index) const
    {
        const juce::ScopedLock sl (lock);
        return (int) std::count (list.begin(), list.end(), index);
    }

    int programChangeCount() const
    {
        const juce::ScopedLock sl (lock);
        return programChanges;
    }

    bool heardAnything() const
    {
        const juce::ScopedLock sl (lock);
        return ! changed.empty() || ! begun.empty() || ! ended.empty() || programChanges > 0;
    }

    juce::AudioProcessor& processor;
    juce::CriticalSection lock;
    std::vector<int> changed, begun, ended;
    int programChanges = 0;
    bool offMessageThread = false;
};

int indexOf (VorenAudioProcessor& p, const char* id)
{
    return p.parameters.getParameter (id)->getParameterIndex();
}

/** The message manager exists before any processor, as in a host: the framework's timers, which
    bring a program's announcement, start only once it does. */
struct MessageManagerFirst
{
    MessageManagerFirst() { juce::MessageManager::getInstance(); }
};

/** A processor with the host's own values, which every program sets back. */
struct ProgramRig : MessageManagerFirst, Rig
{
    ProgramRig()
    {
        set (ids::amount, 70.0f);
        set (ids::mix, 50.0f);
        set (ids::output, 3.0f);
        set (ids::listen, 1.0f);
        set (ids::delta, 1.0f);
        processor.processBlock (block, midi); // the first block since preparation is behind us
    }

    /** Runs fn on a thread of its own, as the host's audio thread. */
    template <typename Fn>
    void onAudioThread (Fn fn)
    {
        std::thread audio (fn);
        audio.join();
    }

    juce::AudioBuffer<float> block { 4, blockSize };
    juce::MidiBuffer midi;
};

struct ProgramValues
{
    int index;
    const char* name;
    float amount, attack, release, tilt, lowcut, highcut;
    voren::Target target;
    bool psycho;
};

const ProgramValues programs[] {
    { 1, "Kick vs Bass", 41.0f, 2.0f, 120.0f, 40.0f, 30.0f, 250.0f, voren::Target::Stereo, false },
    { 2, "Vocal Clarity", 34.0f, 8.0f, 200.0f, 20.0f, 200.0f, 6000.0f, voren::Target::Stereo, true },
    { 5, "Master Glue (Mid)", 22.0f, 12.0f, 250.0f, 25.0f, 100.0f, 8000.0f, voren::Target::Mid, false },
    { 7, "Aggressive Cut", 63.0f, 0.5f, 80.0f, 60.0f, 20.0f, 20000.0f, voren::Target::Stereo, false },
};
} // namespace

// The program takes effect in the very block it was chosen before, without an allocation or a
// lock on the audio thread and without telling anyone there; the message thread then names it
// and tells the host every value, each as a gesture, and the state and the tree hold them.
TEST (ProgramChange, OnTheAudioThreadChangesTheSoundAtOnceAndTellsTheHostFromTheMessageThread)
{
    for (const auto& program : programs)
    {
        SCOPED_TRACE (program.name);
        ProgramRig rig;
        auto& p = rig.processor;
        HostRecorder host (p);
        Counter counter;
        voren::EngineParameters heard;

        rig.onAudioThread ([&]
                           {
                               counter.start();
                               p.setCurrentProgram (program.index);
                               rig.processor.processBlock (rig.block, rig.midi);
                               counter.stop();
                               heard = p.getEngineParameters(); });

        if (audioguard::isActive())
        {
            EXPECT_EQ (counter.allocations, 0) << "allocations on the audio thread";
            EXPECT_EQ (counter.locks, 0) << "locks taken on the audio thread";
        }

        // The engine ran the block on the program's values.
        EXPECT_FLOAT_EQ (heard.attackMs, program.attack);
        EXPECT_FLOAT_EQ (heard.releaseMs, program.release);
        EXPECT_FLOAT_EQ (heard.tilt, program.tilt / 100.0f);
        EXPECT_FLOAT_EQ (heard.lowCutHz, program.lowcut);
        EXPECT_FLOAT_EQ (heard.highCutHz, program.highcut);
        EXPECT_EQ (heard.target, program.target);
        EXPECT_EQ (heard.psycho, program.psycho);
        EXPECT_FALSE (heard.listen);
        EXPECT_EQ (p.getCurrentProgram(), program.index);

        // Nothing has been said yet: all of that belongs to the message thread.
        EXPECT_FALSE (host.heardAnything());
        EXPECT_EQ (p.getPresetName(), "Default");

        EXPECT_TRUE (runMessagesUntil ([&]
                                       { return host.programChangeCount() > 0; }))
            << "the host never heard of the program";
        EXPECT_FALSE (host.offMessageThread);
        EXPECT_EQ (p.getPresetName(), program.name);
        EXPECT_FALSE (p.isUserPresetActive());

        for (const auto* id : VorenAudioProcessor::programParameterIds)
        {
            SCOPED_TRACE (id);
            const int index = indexOf (p, id);
            EXPECT_EQ (host.count (host.changed, index), 1);
            EXPECT_EQ (host.count (host.begun, index), 1);
            EXPECT_EQ (host.count (host.ended, index), 1);

            // The tree, which the editor and the saved state read, has the parameter's value.
            EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (id)->load(), plain (p, id));
        }

        const std::pair<const char*, float> expected[] { { ids::amount, program.amount }, { ids::mix, 100.0f }, { ids::output, 0.0f }, { ids::listen, 0.0f }, { ids::delta, 0.0f } };
        const auto state = p.parameters.copyState();

        for (const auto& [id, value] : expected)
        {
            SCOPED_TRACE (id);
            EXPECT_FLOAT_EQ (plain (p, id), value);
            EXPECT_FLOAT_EQ ((float) state.getChildWithProperty ("id", id).getProperty ("value"), value);
        }
    }
}

// Saved after a program chosen on the audio thread, before the message thread has completed it,
// the state is the one the instance holds once it has: the program's values (not the host's echo
// of the old ones, which the completion overrides), its index and its name.
TEST (ProgramChange, StateSavedBeforeTheMessageThreadCompletesItHoldsTheProgramWhole)
{
    for (const bool echoed : { false, true })
    {
        SCOPED_TRACE (echoed ? "old amount echoed on the audio thread" : "nothing else");
        ProgramRig rig;
        auto& p = rig.processor;
        rig.onAudioThread ([&]
                           {
                               p.setCurrentProgram (1);

                               if (echoed)
                               {
                                   auto* amount = p.parameters.getParameter (ids::amount);
                                   amount->setValueNotifyingHost (amount->convertTo0to1 (70.0f));
                               } });

        juce::MemoryBlock blob;
        p.getStateInformation (blob);

        Rig other;
        other.processor.setStateInformation (blob.getData(), (int) blob.getSize());

        for (const auto& [id, value] : { std::pair<const char*, float> { ids::amount, 41.0f }, { ids::highcut, 250.0f }, { ids::tilt, 40.0f }, { ids::mix, 100.0f } })
            EXPECT_FLOAT_EQ (plain (other.processor, id), value) << id;

        EXPECT_EQ (other.processor.getPresetName(), "Kick vs Bass");
        EXPECT_EQ (other.processor.getCurrentProgram(), 1);

        EXPECT_TRUE (runMessagesUntil ([&]
                                       { return p.getPresetName() == "Kick vs Bass"; }))
            << "the program was never completed";
        juce::MemoryBlock completed;
        p.getStateInformation (completed);

        const auto text = [] (const juce::MemoryBlock& b)
        { return juce::String::fromUTF8 (static_cast<const char*> (b.getData()) + 8, (int) b.getSize() - 8); };

        EXPECT_TRUE (blob == completed) << "saved before:\n"
                                        << text (blob) << "\nsaved after:\n"
                                        << text (completed);
    }
}

// The message thread completes a program chosen on the audio thread as if it had been chosen
// there: the host's old values echoed back at the audio thread before then (as JUCE's VST3
// hosting does in the block after an edit it was told of) do not undo it, and a state restored
// before then is not undone by it.
TEST (ProgramChange, CompletionOutlastsEchoesAndYieldsToLaterStates)
{
    struct Case
    {
        const char* what;
        bool restoreState; // else the old amount is echoed on the audio thread
        float amount, highcut, mix;
        const char* name;
    };

    const Case cases[] {
        { "old amount echoed on the audio thread", false, 41.0f, 250.0f, 100.0f, "Kick vs Bass" },
        { "state from before restored", true, 70.0f, 20000.0f, 50.0f, "Default" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ProgramRig rig;
        auto& p = rig.processor;

        juce::MemoryBlock before;
        p.getStateInformation (before);

        rig.onAudioThread ([&]
                           {
                               p.setCurrentProgram (1);

                               if (! c.restoreState)
                               {
                                   auto* amount = p.parameters.getParameter (ids::amount);
                                   amount->setValueNotifyingHost (amount->convertTo0to1 (70.0f));
                               } });

        if (c.restoreState)
            p.setStateInformation (before.getData(), (int) before.getSize());

        runMessagesFor (10 * VorenAudioProcessor::programNoticeMs);

        EXPECT_FLOAT_EQ (plain (p, ids::amount), c.amount);
        EXPECT_FLOAT_EQ (plain (p, ids::highcut), c.highcut);
        EXPECT_FLOAT_EQ (plain (p, ids::mix), c.mix);
        EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (ids::amount)->load(), c.amount);
        EXPECT_EQ (p.getPresetName(), c.name);

        // The engine carves with that amount: the ramp arrives there within its 50 ms.
        for (int i = 0; i < 10; ++i)
            p.processBlock (rig.block, rig.midi);

        EXPECT_NEAR (p.getEngineParameters().amount, c.amount / 100.0f, 1.0e-4f);
        EXPECT_FLOAT_EQ (p.getEngineParameters().highCutHz, c.highcut);
    }
}

// On the message thread a program is applied whole at once, as it always was: values, name and
// the host's notifications before setCurrentProgram returns.
TEST (ProgramChange, OnTheMessageThreadEverythingHappensAtOnce)
{
    ProgramRig rig;
    auto& p = rig.processor;
    HostRecorder host (p);

    p.setCurrentProgram (2);

    EXPECT_EQ (p.getPresetName(), "Vocal Clarity");
    EXPECT_EQ (host.programChangeCount(), 1);
    EXPECT_FALSE (host.offMessageThread);
    EXPECT_EQ (host.count (host.changed, indexOf (p, ids::highcut)), 1);
    EXPECT_EQ (host.count (host.begun, indexOf (p, ids::highcut)), 1);
    EXPECT_FLOAT_EQ (p.parameters.getRawParameterValue (ids::highcut)->load(), 6000.0f);

    // Nothing is left for the message loop to say.
    runMessagesFor (10 * VorenAudioProcessor::programNoticeMs);
    EXPECT_EQ (host.programChangeCount(), 1);
    EXPECT_EQ (host.count (host.changed, indexOf (p, ids::highcut)), 1);
}
