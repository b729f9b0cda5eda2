#pragma once

#include "BlockRing.h"
#include "ReductionHistory.h"

#include <processor/VorenAudioProcessor.h>

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <exception>

/** Runs TRACK and KEY through a processor as a host would and writes OUT: the main bus carries
    TRACK (mono or stereo), the sidechain bus KEY; the processor's reported latency is
    compensated so that OUT lines up with TRACK sample for sample, and its tail is rendered. */
class OfflineRenderer
{
public:
    /** Audio between two reads of the engines' analysis and meters, seconds; also the host block. */
    static constexpr double blockSeconds = 0.01;

    struct Options
    {
        bool floatOutput = false; // 32-bit float OUT
        bool keepTail = true; // false: OUT has TRACK's length exactly
        bool showProgress = false; // a progress bar on standard error
        ReductionHistory* history = nullptr; // gathers the plot's data when set
        const std::atomic<bool>* cancel = nullptr; // set from elsewhere to stop the render
    };

    struct Result
    {
        juce::int64 outputSamples = 0; // OUT's length, samples
        double outputSeconds = 0.0; // OUT's length, seconds
        double wallSeconds = 0.0; // time the render took
        double cpuSeconds = 0.0; // processor time the render took
        float deepestDb = 0.0f; // deepest reduction of any band, dB (0 or positive)
        float averageDb = 0.0f; // the deepest band's reduction averaged over TRACK's time, dB
        int latencySamples = 0; // the latency that was compensated
        int bitsPerSample = 0; // of OUT; 32 is float
        juce::int64 clippedSamples = 0;
    };

    /** The readers must outlive the renderer; the processor must not be prepared yet and should
        already carry the wanted parameters. */
    OfflineRenderer (VorenAudioProcessor& processor, juce::AudioFormatReader& track, juce::AudioFormatReader& key);

    /** True when the processor accepts TRACK's and KEY's channel counts (mono or stereo each). */
    bool hasSupportedLayout() const;

    /** True when KEY has to be resampled to TRACK's rate. */
    bool resamplesKey() const noexcept { return key.sampleRate != track.sampleRate; }

    /** OUT's bits per sample for TRACK: TRACK's own (8, 16 or 24), or 32 (float) when TRACK is
        float or has 32 bits, or when float output is asked for. */
    int getOutputBits (bool floatOutput) const noexcept;

    /** Renders into output (written through a temporary file). Throws RenderError. */
    Result render (const juce::File& output, const Options& options);

private:
    juce::AudioProcessor::BusesLayout layout() const;

    /** Fills the ring with chunks of TRACK and KEY (at TRACK's rate) until total samples are
        queued, then closes it; runs on the reading thread. A failure is kept for the caller. */
    void readAhead (BlockRing& input, juce::int64 total, std::exception_ptr& failure);

    VorenAudioProcessor& processor;
    juce::AudioFormatReader& track;
    juce::AudioFormatReader& key;
};
