#pragma once

#include "BlockRing.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <exception>
#include <thread>

/** A WAV file that appears under its name only once it is complete: samples go to a hidden
    temporary file beside the target, which commit() moves into place. Destroyed without
    commit(), it removes the temporary file and leaves the target as it was.

    Integer formats are written by rounding to the nearest step of the format, the exact inverse
    of how JUCE's readers scale integer samples, so a sample that was read from a file of the same
    format is written back bit for bit. Samples beyond full scale are clipped and counted.

    The conversion and the file system's work run on a thread of the output's own, so that they
    overlap with whatever produces the samples. */
class WavFileOutput
{
public:
    /** bitsPerSample is 8, 16 or 24 for integer samples, or 32 for float. Throws RenderError
        (badOutput) when the temporary file cannot be created. */
    WavFileOutput (const juce::File& target, double sampleRate, int numChannels, int bitsPerSample);
    ~WavFileOutput();

    /** Appends numSamples samples of buffer's first channels, from sample start; waits only
        while the writing thread is more than a few blocks behind. Throws RenderError (failed)
        when the file system has refused an earlier block. */
    void write (const juce::AudioBuffer<float>& buffer, int start, int numSamples);

    /** Waits for every block to be written, finishes the file and moves it to the target's
        name. Throws RenderError (failed). */
    void commit();

    /** Samples that lay beyond full scale and were clipped (integer formats only); complete
        after commit(). */
    juce::int64 getClippedSamples() const noexcept { return clippedSamples; }

private:
    void writeBlocks();
    void writeNow (const juce::AudioBuffer<float>& buffer, int numSamples);
    [[noreturn]] void rethrowFailure();

    juce::File target;
    juce::TemporaryFile temporary;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    int numChannels, bitsPerSample;
    std::vector<int> quantised;
    juce::int64 clippedSamples = 0;
    BlockRing ring;
    std::exception_ptr failure; // set by the writing thread before it closes the ring
    std::thread writing;
};
