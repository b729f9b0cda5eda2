#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Starts JUCE's GUI side once for the whole benchmark run and never shuts it down: a static
    initialiser would be destroyed after the framework's own shutdown list, which is itself a
    static made later, and tear down freed memory at exit. */
inline void startJuceGui()
{
    [[maybe_unused]] static const auto* gui = new juce::ScopedJuceInitialiser_GUI();
}
