#pragma once

#include "ui/UiTestSupport.h"

#include <MessageLoopStep.h>

namespace surfacetest
{
/** Delivers every message already posted to the message thread (asynchronous calls, command
    messages of buttons and text fields), and those they post in turn. */
inline void pumpMessages()
{
    for (int i = 0; i < 1000; ++i) // a bound against a message that keeps posting itself
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            return;
}

/** Counts a slider's value changes and drag gestures, and the most gestures open at once. */
struct SliderRecorder : juce::Slider::Listener
{
    explicit SliderRecorder (juce::Slider& s)
        : slider (s)
    {
        slider.addListener (this);
    }

    ~SliderRecorder() override { slider.removeListener (this); }

    void sliderValueChanged (juce::Slider*) override { ++values; }
    void sliderDragStarted (juce::Slider*) override { ++starts, mostOpen = juce::jmax (mostOpen, ++open); }
    void sliderDragEnded (juce::Slider*) override { ++ends, --open; }

    juce::Slider& slider;
    int values = 0, starts = 0, ends = 0, open = 0, mostOpen = 0;
};

/** The modifiers of a left-button press with Alt held (and others). */
inline juce::ModifierKeys altPress (int otherModifiers = 0)
{
    return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier | otherModifiers);
}
} // namespace surfacetest
