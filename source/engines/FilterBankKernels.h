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

    /** The dynamic peaking filters: current, target and per-sample increment of the five
        coefficients b0, b1, b2, a1, a2 of every band, the glide still to run, and the bands
        the cascade has to run at all (the others are exact identities with cleared memories). */
    struct PeakingBank
    {
        enum Coefficient { B0, B1, B2, A1, A2, numCoefficients };

        alignas (64) double current[numCoefficients][numBands];
        alignas (64) double target[numCoefficients][numBands];
        alignas (64) double increment[numCoefficients][numBands];
        int glideRemaining = 0; // samples; every glide starts on a control tick and lasts 16
        int activeBands[numBands] {};
        int numActive = 0;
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

    /** Advances the glide by one sample per input sample and runs x through the active bands
        in series with channel `channel`'s memories. */
    void (*cascadeMono) (PeakingBank&, CascadeMemory&, int channel, const double* x, double* y, int numSamples);

    /** As cascadeMono for both channels at once, with the same coefficients. */
    void (*cascadeStereo) (PeakingBank&, CascadeMemory&, const double* x0, const double* x1, double* y0, double* y1, int numSamples);

    /** Advances the glide without filtering anything. */
    void (*advanceGlide) (PeakingBank&, int numSamples);

    const char* name;

    static const FilterBankKernels& baseline();
    static const FilterBankKernels* avx2(); // null when the processor lacks AVX2 or FMA
    static const FilterBankKernels& select(); // the fastest the processor can run
};

} // namespace voren
