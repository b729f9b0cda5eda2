#pragma once

namespace voren
{

/** The per-sample inner loops of the LIVE engine, compiled once for baseline x86-64 (SSE2), once
    for AVX2/FMA and once for AVX-512; `select` picks the best the processor runs. All state is in
    the plain structures below, laid out as structure-of-arrays so the loops vectorise. */
struct FilterBankKernels
{
    static constexpr int numBands = 32;
    static constexpr int maxLanes = 8; // doubles in the widest vector (AVX-512)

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

    /** The dynamic peaking filters that carve, as the stages of one cascade.

        Only the bands that carve (or still ring out) are stages, in band order; the count is
        rounded up to a multiple of the kernel's lane count with identity stages. The stages are
        stored skewed: with G = numStages / lanes, stage k sits in lane k / G at position k % G,
        i.e. at index (k % G) * lanes + k / G (see slotOf). Lane g thus holds a run of G
        consecutive stages, and the kernel runs lane g one sample behind lane g - 1, so every
        lane works on its own sample at every step (a wavefront through the cascade).

        A peaking cut's b1 equals its a1 (and both are 0 for the identity), so four coefficients
        describe a stage. Every glide starts on a control tick and lasts exactly one control
        period: after s samples of it a coefficient is target - increment * (16 - s), which is
        exactly the target from the 16th sample on. */
    struct PeakingBank
    {
        enum Coefficient { B0, B2, A1, A2, numCoefficients };
        static constexpr int glideLength = 16; // samples

        alignas (64) double target[numCoefficients][numBands];
        alignas (64) double increment[numCoefficients][numBands];
        alignas (64) double alpha[numBands]; // of each stage's band, for the cut design
        alignas (64) double cosOmega[numBands];
        int glideStep = glideLength; // samples of the running glide already done
        int numStages = 0; // 0: the cascade is an identity and is skipped
    };

    /** Memories of the cascade's stages for both channels, in the stage order of PeakingBank. */
    struct CascadeMemory
    {
        alignas (64) double z1[2][numBands];
        alignas (64) double z2[2][numBands];
    };

    /** The control tick's per-band state, in band order. */
    struct ControlBank
    {
        // Fixed at prepare.
        alignas (64) float centreHz[numBands];
        alignas (64) float weightDb[numBands]; // perceptual weight at the centre
        alignas (64) double alpha[numBands]; // sin (w) / 6.4
        alignas (64) double cosOmega[numBands];
        alignas (64) float releaseCoeff[numBands]; // set when the ballistics change

        // The focused detector's leak table: leakPower[i][j] is the power that band j's
        // band-pass is expected to pick up, at most, per unit of power in band i's envelope (its
        // squared response at band i's centre with a safety margin; 0 for j and its neighbours).
        alignas (64) float leakPower[numBands][numBands];
        alignas (64) float leakRise[numBands]; // per tick: how far the predicted leak may rise

        // Carried from tick to tick.
        alignas (64) float reduction[numBands]; // G, dB
        alignas (64) float applied[numBands]; // the reduction the cut was last designed for
        alignas (64) float activity[numBands];
        alignas (64) float conflict[numBands];
        alignas (64) float leak[numBands]; // the predicted leak power of the last tick
        alignas (64) float predicted[numBands]; // the largest leak predicted from a lower band, last tick
        alignas (64) float focusedPower[numBands]; // the focused envelope power of the last tick
        alignas (64) float focusGain[numBands]; // focused / plain sidechain envelope, smoothed like activity
        alignas (64) float listenWeight[numBands]; // how much of the band's band-pass output is listened to

        // The levels of the last tick, dB.
        alignas (64) float sidechainDb[numBands];
        alignas (64) float trackDb[numBands];
    };

    /** What a control tick needs besides the bank: the parameters and the law's constants (the
        engine fills them from the carving law, so they are written down once). */
    struct ControlInputs
    {
        float lowCutHz, highCutHz, amount, weighting; // weighting: 1 with perceptual weighting, else 0
        float attackCoeff;
        float maxDepthDb, floorDb, levelScale, trackLevelScale;
        float activitySmoothing, conflictSmoothing;
        float redesignThresholdDb, restThresholdDb;
        int focus; // 1: each band is credited only with the sidechain envelope its leak table leaves
        float focusSumWeight; // the share of the summed leak predictions taken as a broadband key's leak
        float focusKnee; // 1 / (1 - x0): a band whose predicted leak is below x0 of its power keeps it all
    };

    /** Where stage `stage` of a cascade of numStages stages is stored, for a kernel with `lanes`
        lanes (numStages a multiple of lanes). */
    static constexpr int slotOf (int stage, int numStages, int lanes) noexcept
    {
        const int perLane = numStages / lanes;
        return (stage % perLane) * lanes + stage / perLane;
    }

    /** Runs the sidechain (one or two channels, x[0] and x[1], with the memories sidechain[0]
        and sidechain[1]) and the track detector through the band-passes. Every output is rounded
        to float; the sidechain envelope follows sqrt ((y0^2 + y1^2) / 2) (|y0| for one channel),
        the track envelope |y|, both with the one-pole coefficient envCoeff. The sidechain's
        outputs of the last sample are kept in lastY0 / lastY1 (lastY1 for two channels only). */
    void (*analyse) (const BandPassBank&, BandPassMemory* sidechain, int sidechainChannels, BandPassMemory& track, const float* const* x, const float* detector, int numSamples, float* sidechainEnvelope, float* trackEnvelope, float envCoeff, float* lastY0, float* lastY1);

    /** Runs the samples of x (at most what is left of the running control period) in place
        through the cascade with channel `channel`'s memories. The glide position is taken from
        the bank and not advanced. */
    void (*cascadeMono) (const PeakingBank&, CascadeMemory&, int channel, double* x, int numSamples);

    /** As cascadeMono for both channels at once, with the same coefficients. */
    void (*cascadeStereo) (const PeakingBank&, CascadeMemory&, double* x0, double* x1, int numSamples);

    /** One control tick for all bands: activity, levels, the law and ballistics, conflict,
        and the reduction each band's cut is to have (applied). With focus, each band's sidechain
        envelope e is first reduced to sqrt (clamp ((e^2 - p^2) * focusKnee, 0, e^2)), p^2 the
        leak the table predicts from the other bands' envelopes (the largest single prediction or
        the weighted sum, whichever is more, rising at most by leakRise a tick); while the largest
        prediction from a lower band climbs like an onset, a band it explains in part is not
        credited more than at the last tick. Returns in `moved` and
        `identityNow` (bit b for band b) the bands whose reduction moved past the threshold and
        the bands that are an identity before and after the tick. */
    void (*control) (ControlBank&, const float* sidechainEnvelope, const float* trackEnvelope, const ControlInputs&, unsigned* moved, unsigned* identityNow);

    /** New cuts for the stages whose bit is set in movedStages (by slot), for a cut of cutDb[slot]
        dB (0: the identity): each becomes the target its stage glides to over one control period
        from where it is; the increments of the other stages become 0. */
    void (*designCuts) (PeakingBank&, const float* cutDb, unsigned movedStages);

    int lanes; // the cascade's stage count is a multiple of this
    const char* name;

    static const FilterBankKernels& baseline();
    static const FilterBankKernels* avx2(); // null when the processor lacks AVX2 or FMA
    static const FilterBankKernels* avx512(); // null when the processor lacks AVX-512 (F, DQ, VL)
    static const FilterBankKernels& select(); // the fastest the processor can run
};

} // namespace voren
