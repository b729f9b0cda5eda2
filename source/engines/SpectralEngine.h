#pragma once

#include "EngineParameters.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace voren
{

/** The interface both carving engines share.

    Calling order: construction, prepare(), then any number of process() calls with reset()
    between them, then destruction. prepare(), reset() and process() run on the audio thread
    (or the host's preparation thread, never concurrently with process()); copyAnalysisData()
    and getMaxReductionDb() are called from the message thread and never make the audio thread
    wait.
*/
class SpectralEngine
{
public:
    /** Points of the display grid: point i stands for i * sampleRate / 1024 Hz. */
    static constexpr int numDisplayPoints = 513;

    virtual ~SpectralEngine() = default;

    /** Recomputes the rate-dependent tables and clears all signal state.
        numChannels is the main bus's channel count; at most 2 are kept. */
    virtual void prepare (double sampleRate, int maximumBlockSize, int numChannels) = 0;

    /** Clears the signal state (filter memories, envelopes, rings, reductions). */
    virtual void reset() = 0;

    /** Carves main in place from the sidechain; both hold the same number of samples. */
    virtual void process (juce::AudioBuffer<float>& main,
                          const juce::AudioBuffer<float>& sidechain,
                          const EngineParameters& parameters) = 0;

    /** Latency the engine adds, in samples. */
    virtual int getLatencySamples() const = 0;

    /** Copies the published analysis onto the 513-point display grid. Returns 0 and writes
        nothing before the engine's first analysis; otherwise writes and returns
        min (maxPoints, 513) points. conflict and trackDb may be null. Levels in dB. */
    virtual int copyAnalysisData (float* sidechainDb,
                                  float* reductionDb,
                                  float* conflict,
                                  float* trackDb,
                                  int maxPoints) const = 0;

    /** The current largest reduction, in dB (0 or positive). */
    virtual float getMaxReductionDb() const = 0;
};

} // namespace voren
