#pragma once

#include "RenderSettings.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>

/** One render as the command line asked for it: checks every file and every setting first, so
    that a mistake leaves nothing written, then renders OUT, draws the plot and reports. */
class RenderJob
{
public:
    explicit RenderJob (const RenderSettings& settingsToUse);

    /** Runs the render; cancel stops it between blocks. Throws RenderError. */
    void run (const std::atomic<bool>& cancel);

private:
    std::unique_ptr<juce::AudioFormatReader> openInput (const juce::File& file, const juce::String& role);
    void checkOutput (const juce::File& file, const juce::String& role) const;
    void note (const juce::String& message) const;

    RenderSettings settings;
    juce::AudioFormatManager formats;
};
