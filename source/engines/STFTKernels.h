#pragma once

namespace voren
{

/** The per-bin and per-sample loops of the MIX engine's frames, compiled once for baseline
    x86-64 (SSE2) and once for AVX2; `select` picks the best the processor runs. The choice is
    made at run time, not by the loader (GNU indirect functions run while the program is being
    relocated, before a sanitizer's runtime is up). Both tables give bit-identical results: FMA
    contraction is off in ISO C++ mode and nothing is reassociated. Levels are in dB. */
struct STFTKernels
{
    /** dest = the last n samples of a ring of n, oldest first (from position on), times the window. */
    void (*windowRing) (float* dest, const float* ring, int position, const float* window, int n);

    /** The pair's windowed frames interleaved, each as windowRing gives it: dest[2l] from ring0,
        dest[2l + 1] from ring1, 2n floats. */
    void (*windowRingPair) (float* dest, const float* ring0, const float* ring1, int position, const float* window, int n);

    /** Level in dB of the rms of two real signals' magnitudes, bin by bin, read from their
        packed spectrum Z = X0 + i X1 of 2 (bins - 1) points: 0.5 (|X0|^2 + |X1|^2) =
        0.25 (|Z[k]|^2 + |Z[N - k]|^2). power: scratch of 2 (bins - 1) floats. */
    void (*packedRmsLevels) (float* level, float* power, const float* z, int bins, float offsetDb);

    /** The two real signals' spectra, bins 0 to bins - 1 (interleaved), from their packed one:
        X0[k] = (Z[k] + conj Z[N - k]) / 2, X1[k] = (Z[k] - conj Z[N - k]) / 2i. */
    void (*unpackPair) (float* x0, float* x1, const float* z, int bins);

    /** X0 alone, as unpackPair gives it. */
    void (*unpackFirst) (float* x0, const float* z, int bins);

    /** Both signals of a packed spectrum filtered by the response h (bins 0 to bins - 1):
        Z[k] *= h[k] up to bin N/2 and Z[k] *= conj h[N - k] above it. */
    void (*multiplyPacked) (float* z, const float* h, int bins);

    /** out0 += Re (z) * window, out1 += Im (z) * window, over n points of an interleaved pair. */
    void (*addWindowedPair) (float* out0, float* out1, const float* z, const float* window, int n);

    /** Level in dB of every bin of an interleaved spectrum, plus extraDb. */
    void (*spectrumLevels) (float* level, const float* x, int bins, float offsetDb, float extraDb);

    /** Level in dB of 0.5 x0 + s x1, bin by bin, plus extraDb: mid (s = 0.5) or side (-0.5). */
    void (*mixLevels) (float* level, const float* x0, const float* x1, float s, int bins, float offsetDb, float extraDb);

    /** row[i] = max (below[i], below[i + half]) for i < count. */
    void (*maxOfPairs) (float* row, const float* below, int half, int count);

    /** Target reductions (dB) of bins lo to hi: the law applied to the maximum of each bin's two
        spreading cells, weighted by psychoScale * weight. */
    void (*spreadTargets) (float* target, const float* table, const int* cellLow, const int* cellHigh, const float* weight, float psychoScale, float amount, int lo, int hi);

    /** One ballistics step of every bin towards its target. */
    void (*follow) (float* reduction, const float* target, const float* release, float attack, int bins);

    /** Smooths the reductions (dB) across frequency with the weights 1 2 3 2 1 / 9 (two passes of
        a three-bin mean; a bin at either end of the spectrum is averaged with its one neighbour),
        so the carve has no edge sharper than a few bins. Bin 0 (0 Hz, nothing audible) counts
        at the larger of its own reduction and half of bin 1's, so a carve reaching down to the
        lowest bins keeps the depth it had there instead of being pulled towards an uncarved
        0 Hz. scratch holds bins floats. */
    void (*smoothAcrossBins) (float* smoothed, float* scratch, const float* reductionDb, int bins);

    /** The natural-log magnitude -G ln(10) / 20 of every bin, as the even sequence of
        2 (bins - 1) points that a real spectrum's bins 0 to bins - 1 stand for. */
    void (*evenLogMagnitude) (float* dest, const float* reductionDb, int bins);

    /** The causal fold of the real cepstrum (N = 2 (bins - 1) points, times scale) from z, the
        half-size complex transform of the even log magnitude's pairs; cosine and sine hold
        cos and sin of 2 pi k / N per bin. mirror: scratch of N floats. */
    void (*foldCepstrum) (float* dest, float* mirror, const float* z, const float* cosine, const float* sine, float scale, int bins);

    /** The minimum-phase response of every bin, interleaved: magnitude 10^(-G/20), phase from z,
        the half-size complex transform of the folded cepstrum's pairs. mirror: scratch of N
        floats. */
    void (*minimumPhaseResponse) (float* response, float* mirror, const float* reductionDb, const float* z, const float* cosine, const float* sine, int bins);

    /** x[k] *= h[k], complex, bin by bin (interleaved). */
    void (*multiplyComplexInPlace) (float* x, const float* h, int bins);

    /** Filters the mid (sign 1) or side (sign -1) component of a channel pair by the complex
        response h and leaves the other one unchanged. */
    void (*filterPairComponent) (float* x0, float* x1, const float* h, float sign, int bins);

    /** dest = source times factor on bins lo to hi, 0 elsewhere (interleaved spectra). */
    void (*bandCopy) (float* dest, const float* source, float factor, int lo, int hi, int bins);

    /** out += y * window, over n samples. */
    void (*addWindowed) (float* out, const float* y, const float* window, int n);

    /** Moves every bin's conflict (0 to 1) towards the law's instant value by the smoothing factor. */
    void (*followConflict) (float* v, const float* sidechainDb, const float* trackDb, int bins);

    /** max (0, largest value of x). */
    float (*largestPositive) (const float* x, int n);

    /** The display points when each covers one bin. */
    void (*publishBins) (float* sidechainOut, float* trackOut, float* conflictOut, float* reductionOut, const float* sidechain, const float* track, const float* v, const float* g, float trimDb, float reductionScale, int points);

    const char* name;

    static const STFTKernels& baseline();
    static const STFTKernels* avx2(); // null when the processor lacks AVX2
    static const STFTKernels& select(); // the fastest the processor can run
};

} // namespace voren
