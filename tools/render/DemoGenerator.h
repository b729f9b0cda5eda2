#pragma once

#include <juce_core/juce_core.h>

/** Synthesises the demo pair: a four-on-the-floor kick pattern as KEY and a bass line as TRACK,
    both 48 kHz, 24-bit and a few seconds long, so that the demo needs no downloaded audio. */
class DemoGenerator
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double tempoBpm = 120.0;
    static constexpr int beats = 12; // three bars of 4/4: 6 s at 120 BPM

    /** Writes folder/bass.wav (stereo TRACK) and folder/kick.wav (mono KEY), creating the folder.
        Throws RenderError (badOutput) when the folder cannot be written. */
    static void write (const juce::File& folder);

    static juce::File trackFile (const juce::File& folder) { return folder.getChildFile ("bass.wav"); }
    static juce::File keyFile (const juce::File& folder) { return folder.getChildFile ("kick.wav"); }
};
