#pragma once

namespace voren
{

/** The per-sample inner loops of the LIVE engine, compiled once for baseline x86-64 (SSE2) and
    once for AVX2/FMA; `select` picks the best the processor runs. All state is in the plain
    structures below, laid out as structure-of-arrays over the 32 bands so the band loops
    vectorise. */
struct FilterBankKernels
{
    static constexpr int numBands = 32;

    /** Analysis band-passes (constant 0 dB peak), normalised so a0 = 1. b1 is 0 and b2 is -b0. */
    struct BandPassBank
    {
        alignas (64) double b0[numBands];
        alignas (64) double a1[numBands];
        alignas (64) double a2[numBands];
    };

    /** Transposed direct form II memories of one detector's 32 band-passes. */
    struct BandPassMemory
    {
        alignas (64) double z1[numBands];
        alignas (64) double z2[numBands];
    };

    /** The dynamic peaking filters, five coefficients b0, b1, b2, a1, a2 per band. Every glide
        starts on a control tick and lasts exactly one control period: after s samples of it a
        coefficient is start + s * increment, and exactly the target from the 16th sample on.
        Bands not in activeBands are exact identities with cleared memories and are skipped. */
    struct PeakingBank
    {
        enum Coefficient { B0, B1, B2, A1, A2, numCoefficients };
        static constexpr int glideLength = 16; // samples

        alignas (64) double start[numCoefficients][numBands];
        alignas (64) double target[numCoefficients][numBands];
        alignas (64) double increment[numCoefficients][numBands];
        int glideStep = glideLength; // samples of the running glide already done
        int activeBands[numBands] {};
        int numActive = 0;

        /** The coefficient in effect after `step` samples of the glide. */
        double coefficient (int c, int band, int step) const noexcept
        {
            return step >= glideLength ? target[c][band] : start[c][band] + increment[c][band] * step;
        }
    };

    /** Memories of the cascade for both channels, interleaved so a stereo pair is one vector. */
    struct CascadeMemory
    {
        alignas (64) double z1[numBands][2];
        alignas (64) double z2[numBands][2];
    };

    /** Runs a stereo sidechain through the band-passes and follows the per-band envelope of
        sqrt ((y0^2 + y1^2) / 2) with the one-pole coefficient envCoeff. The outputs of the last
        sample are kept in lastY0 / lastY1. */
    void (*analyseStereo) (const BandPassBank&, BandPassMemory&, BandPassMemory&, const float* x0, const float* x1, int numSamples, float* envelope, float envCoeff, float* lastY0, float* lastY1);

    /** As analyseStereo for one channel; the envelope follows |y|. lastY may be null. */
    void (*analyseMono) (const BandPassBank&, BandPassMemory&, const float* x, int numSamples, float* envelope, float envCoeff, float* lastY);

    /** Runs the samples of x (at most one control period) in place through the active bands
        in series, with channel `channel`'s memories, and advances the glide. */
    void (*cascadeMono) (PeakingBank&, CascadeMemory&, int channel, double* x, int numSamples);

    /** As cascadeMono for both channels at once, with the same coefficients; xy holds the two
        channels interleaved. */
    void (*cascadeStereo) (PeakingBank&, CascadeMemory&, double* xy, int numSamples);

    /** Advances the glide without filtering anything. */
    void (*advanceGlide) (PeakingBank&, int numSamples);

    const char* name;

    static const FilterBankKernels& baseline();
    static const FilterBankKernels* avx2(); // null when the processor lacks AVX2 or FMA
    static const FilterBankKernels& select(); // the fastest the processor can run
};

} // namespace voren
