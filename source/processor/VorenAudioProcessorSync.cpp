// VorenAudioProcessor's host and message-thread side: engine and lookahead changes, which a host
// may deliver on any thread, the latency it reports, and the timer on the message thread that
// carries out what the audio thread or a host's thread only queued (programs among them, see
// VorenAudioProcessorPrograms.cpp).

#include "ParameterIds.h"
#include "VorenAudioProcessor.h"

namespace ids = voren::ids;

void VorenAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    const bool engineChanged = parameterID == ids::engine;

    if (! engineChanged && parameterID != ids::lookahead)
        return;

    auto knownMessageThread = messageThread.load();

    // Made before there was a message manager (a test, a command-line tool): the first change made
    // on the message thread names it and starts the timer. In a host the timer runs from the
    // start (its first tick names the message thread), so the audio thread never comes here.
    if (knownMessageThread == nullptr && ! pollingChanges.load())
    {
        if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
        {
            knownMessageThread = juce::Thread::getCurrentThreadId();
            messageThread.store (knownMessageThread);
            pollingChanges.store (true);
            startTimer (programNoticeMs);
        }
    }

    // Compared by thread ID: asking the message manager takes a lock, and this runs on the audio
    // thread when a host automates the engine or the lookahead.
    if (juce::Thread::getCurrentThreadId() == knownMessageThread)
    {
        if (engineChanged)
            requestEngineChange (restoringState.load());
        else
            updateReportedLatency();
    }
    else
    {
        (engineChanged ? engineChangeQueued : latencyUpdateQueued).store (true);
    }
}

void VorenAudioProcessor::timerCallback()
{
    // Plug-in formats may move the message thread (JUCE's VST3 client on Linux does when a host's
    // run loop takes over); the processor follows within a tick.
    messageThread.store (juce::Thread::getCurrentThreadId());
    completeProgramChange();

    if (engineChangeQueued.exchange (false))
        requestEngineChange (false);
    else if (latencyUpdateQueued.exchange (false))
        updateReportedLatency();
}

void VorenAudioProcessor::updateReportedLatency()
{
    // The audio thread applies a new lookahead at its next control period; the host hears of it
    // now, as of an engine change.
    if (preparedBlockSize == 0)
        return;

    const int requested = engineValue->load() >= 0.5f ? 1 : 0;
    setLatencySamples (engine (requested).getLatencySamples() + lookaheadSamplesFor (lookaheadValue->load()));
}

void VorenAudioProcessor::requestEngineChange (bool immediate)
{
    if (preparedBlockSize == 0)
        return;

    const int requested = engineValue->load() >= 0.5f ? 1 : 0;
    updateReportedLatency();

    const bool idle = juce::Time::getMillisecondCounter() - lastBlockMs.load() > idleMs;
    switchNow.store (immediate || idle);
    engineRequest.store (requested);
}
