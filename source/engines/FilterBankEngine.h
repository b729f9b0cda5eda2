#pragma once

#include "FilterBankKernels.h"
#include "SpectralEngine.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace voren
{

/** LIVE: a 32-band dynamic equaliser with zero latency.

    32 band-passes measure the sidechain and the track; every 16 samples the carving law turns
    each band's sidechain level into a reduction, and a cascade of 32 peaking filters glides to
    the new cuts over 16 samples. A band without reduction is an exact identity, so the track
    passes bit for bit at rest.
*/
class FilterBankEngine final : public SpectralEngine
{
public:
    static constexpr int numBands = FilterBankKernels::numBands;
    static constexpr int controlInterval = 16; // samples between control ticks
    static constexpr float redesignThresholdDb = 0.005f; // smaller moves keep the old filter
    static constexpr float restThresholdDb = 0.01f; // below this a band returns to identity
    static constexpr float listenGain = 0.12589255f; // -18 dB: undoes the processor's sidechain trim

    FilterBankEngine();

    void prepare (double sampleRate, int maximumBlockSize, int numChannels) override;
    void reset() override;
    void process (juce::AudioBuffer<float>& main,
                  const juce::AudioBuffer<float>& sidechain,
                  const EngineParameters& parameters) override;
    int getLatencySamples() const override { return 0; }
    int copyAnalysisData (float* sidechainDb, float* reductionDb, float* conflict, float* trackDb, int maxPoints) const override;
    float getMaxReductionDb() const override;

    /** Centre frequency of a band in Hz. */
    float getBandCentreHz (int band) const noexcept { return control.centreHz[band]; }

    /** Takes p's target, listen switch and carve range as already in effect, so that the first
        sample after a reset is processed as set; the cross-fades are for changes while playing.
        Call after reset(), before the next process(). */
    void startOn (const EngineParameters& p) noexcept;

    /** Chooses the inner loops: the fastest the processor runs (the default: AVX-512, else
        AVX2/FMA) or the baseline x86-64 ones. Call before processing, not while the audio
        thread runs. */
    void useBaselineKernels (bool shouldUseBaseline) noexcept;

    /** Chooses the given inner loops (one of FilterBankKernels' tables); same rules. */
    void useKernels (const FilterBankKernels& k) noexcept;
    const char* getKernelName() const noexcept { return kernels->name; }

    /** A read-out of one band, for tests and diagnostics; read it on the thread that processes. */
    struct BandState
    {
        float reductionDb; // current reduction G, positive dB
        float appliedDb; // the reduction the filter was last designed for
        float activity; // 0..1, how much the band lies in the carve range
        float sidechainDb; // the sidechain level the law read at the last tick, dB (with the +18 dB trim)
        std::array<double, 5> current; // b0, b1, b2, a1, a2
        std::array<double, 5> target;
        int glideRemaining; // samples
    };
    BandState getBandState (int band) const noexcept;

    /** The target cross-fade and listen state, for tests and diagnostics. */
    struct FadeState
    {
        Target targetInEffect;
        float fadeGain;
        int holdRemaining; // samples
        float listenMix;
        float fullRangeMix;
    };
    FadeState getFadeState() const noexcept;

private:
    using Kernels = FilterBankKernels;

    void updateBallistics (const EngineParameters&);
    void analyse (const float* const* sidechain, int numSidechainChannels, const float* detector, int offset, int numSamples);
    void controlTick (const EngineParameters&);
    void carve (float* left, float* right, int numChannels, int numSamples, float fadeGain);
    void placeStages (std::uint32_t bandsInCascade) noexcept;
    void clearCascadeMemories() noexcept;
    void healNonFiniteState() noexcept;

    const Kernels* kernels;

    double sampleRate = 44100.0;
    int channels = 2;

    Kernels::BandPassBank bandPass {};
    Kernels::BandPassMemory sidechainMemory[2] {};
    Kernels::BandPassMemory trackMemory {};
    alignas (64) float latestBandPass[2][numBands] {};
    alignas (64) float sidechainEnvelope[numBands] {};
    alignas (64) float trackEnvelope[numBands] {};

    std::uint32_t restedLastPeriod = ~0u; // bit b: band b was an identity for the whole last period

    // The band layout and the law's state per band, and the peaking filters as the kernel's
    // cascade: the bands in stagedBands as stages, in the kernel's skewed order (stageSlot).
    using P = Kernels::PeakingBank;
    Kernels::ControlBank control {};
    std::uint32_t gliding = 0; // bit b: band b glides in this control period
    std::array<int, numBands> stageSlot {}; // where a band sits in the cascade, -1 if it is not a stage
    std::uint32_t stagedBands = 0; // bit b: band b is a stage
    Kernels::PeakingBank peaking {};
    Kernels::CascadeMemory cascadeMemory {};

    float attackCoeff = 0.0f;
    float cachedAttackMs = -1.0f, cachedReleaseMs = -1.0f, cachedTilt = 0.0f;

    int controlCounter = 0;
    float envelopeCoeff = 0.0f; // 10 ms one-pole
    float listenCoeff = 0.0f; // 15 ms cross-fade step
    float fadeStep = 0.0f; // 10 ms linear target fade
    int holdLength = 0; // 30 ms target hold

    Target targetInEffect = Target::Stereo;
    float fadeGain = 1.0f;
    int holdCounter = 0;
    float listenMix = 0.0f;
    float fullRangeMix = 1.0f;

    std::array<int, SpectralEngine::numDisplayPoints> displayBand {};
    std::array<float, SpectralEngine::numDisplayPoints> displayPosition {};

    // Written by the audio thread at every control tick, read by the message thread.
    std::array<std::atomic<float>, numBands> displaySidechainDb {};
    std::array<std::atomic<float>, numBands> displayReductionDb {};
    std::array<std::atomic<float>, numBands> displayConflict {};
    std::array<std::atomic<float>, numBands> displayTrackDb {};
    std::atomic<float> maxReductionDb { 0.0f };
    std::atomic<bool> ready { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterBankEngine)
};

} // namespace voren
