#pragma once

// The framework's own step of its message loop on Linux (juce_events/native/juce_linux_Messaging.cpp),
// for tests that run the message loop themselves: the product's framework is built without modal
// loops, so MessageManager::runDispatchLoopUntil is not there.

namespace juce
{
/** Dispatches one pending message or event (a hosted plug-in's too) and returns false when there
    was none; with returnIfNoPendingMessages false it waits for one. */
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
