#pragma once

// The framework set-up of the tests that host the built plug-in.

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "WindowManagerAtoms.h"

#include <memory>

#include <MessageLoopStep.h>

namespace hostedtest
{
/** Runs the message loop on this, the message thread, for about the given time: what
    MessageManager::runDispatchLoopUntil does in a framework built with modal loops, which the
    product's is not. */
inline void runMessageLoopFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    do
    {
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounter() < end);
}

/** Dispatches every message and event already waiting, then returns. */
inline void runPendingMessages()
{
    for (int i = 0; i < 100000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Hosting needs the framework's message manager; the tests' own thread is its message thread.
    Register it once per test program with testing::AddGlobalTestEnvironment. */
class JuceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        if (hasDisplay())
            displayReady = createWindowManagerAtoms();

        initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    void TearDown() override { initialiser.reset(); }

    static bool hasDisplay() { return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty(); }

    /** True when there is an X display on which windows can be created. */
    static inline bool displayReady = false;

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};
} // namespace hostedtest
