// The MIX engine's kernels, included once per instruction set by STFTKernels.cpp, inside a
// namespace of their own, with VOREN_MIX_KERNEL (the function's target) and VOREN_MIX_KERNEL_NAME
// defined. No include guard: it is meant to be included more than once.

/** dest = the last n samples of a ring of n, oldest first (from position on), times the window. */
VOREN_MIX_KERNEL static void windowRing (float* __restrict dest, const float* __restrict ring, int position, const float* __restrict window, int n) noexcept
{
    const int first = n - position;

    for (int l = 0; l < first; ++l)
        dest[l] = ring[position + l] * window[l];

    for (int l = first; l < n; ++l)
        dest[l] = ring[l - first] * window[l];
}

/** Level in dB of every bin of an interleaved spectrum, plus extraDb. */
VOREN_MIX_KERNEL static void spectrumLevels (float* __restrict level, const float* __restrict x, int bins, float offsetDb, float extraDb) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float re = x[2 * k];
        const float im = x[2 * k + 1];
        level[k] = levelDb (re * re + im * im, offsetDb) + extraDb;
    }
}

/** Level in dB of the rms of two spectra's magnitudes, bin by bin. */
VOREN_MIX_KERNEL static void rmsLevels (float* __restrict level, const float* __restrict x0, const float* __restrict x1, int bins, float offsetDb) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float p0 = x0[2 * k] * x0[2 * k] + x0[2 * k + 1] * x0[2 * k + 1];
        const float p1 = x1[2 * k] * x1[2 * k] + x1[2 * k + 1] * x1[2 * k + 1];
        level[k] = levelDb (0.5f * (p0 + p1), offsetDb);
    }
}

/** Level in dB of 0.5 x0 + s x1, bin by bin, plus extraDb: mid (s = 0.5) or side (-0.5). */
VOREN_MIX_KERNEL static void mixLevels (float* __restrict level, const float* __restrict x0, const float* __restrict x1, float s, int bins, float offsetDb, float extraDb) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float re = 0.5f * x0[2 * k] + s * x1[2 * k];
        const float im = 0.5f * x0[2 * k + 1] + s * x1[2 * k + 1];
        level[k] = levelDb (re * re + im * im, offsetDb) + extraDb;
    }
}

/** row[i] = max (below[i], below[i + half]) for i < count. */
VOREN_MIX_KERNEL static void maxOfPairs (float* __restrict row, const float* __restrict below, int half, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        row[i] = std::max (below[i], below[i + half]);
}

/** Target reductions of bins lo to hi: the law applied to the maximum of each bin's two
    spreading cells, weighted by psychoScale * weight. */
VOREN_MIX_KERNEL static void spreadTargets (float* __restrict target, const float* __restrict table, const int* __restrict cellLow, const int* __restrict cellHigh, const float* __restrict weight, float psychoScale, float amount, int lo, int hi) noexcept
{
    for (int k = lo; k <= hi; ++k)
        target[k] = std::max (table[cellLow[k]], table[cellHigh[k]]);

    for (int k = lo; k <= hi; ++k)
        target[k] = CarvingLaw::targetReductionDb (target[k] + psychoScale * weight[k], amount);
}

/** One ballistics step of every bin towards its target, and its linear gain 10^(-G/20),
    written twice per bin to match the interleaved spectra (0 from 100 dB down). */
VOREN_MIX_KERNEL static void followAndGain (float* __restrict reduction, float* __restrict gain, const float* __restrict target, const float* __restrict release, float attack, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float g = CarvingLaw::follow (reduction[k], target[k], attack, release[k]);
        // Selecting between two constants keeps the loop free of branches in every build.
        const float t = std::min (std::max (g * log2PerDbGain, 0.0f), gainCutoffDb * log2PerDbGain);
        const float linear = fastExp2Negative (t) * (g < gainCutoffDb ? 1.0f : 0.0f);

        reduction[k] = g;
        gain[2 * k] = linear;
        gain[2 * k + 1] = linear;
    }
}

VOREN_MIX_KERNEL static void multiplyInPlace (float* __restrict x, const float* __restrict g, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        x[i] *= g[i];
}

/** Scales the mid (sign 1) or side (sign -1) component of a channel pair by g and leaves
    the other one unchanged: y0 = a x0 + b x1, y1 = b x0 + a x1, a = (1 + g) / 2,
    b = sign (g - 1) / 2. */
VOREN_MIX_KERNEL static void scalePairComponent (float* __restrict x0, float* __restrict x1, const float* __restrict g, float sign, int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        const float a = 0.5f * (1.0f + g[i]);
        const float b = 0.5f * sign * (g[i] - 1.0f);
        const float l = x0[i];
        const float r = x1[i];
        x0[i] = a * l + b * r;
        x1[i] = b * l + a * r;
    }
}

/** dest = source times factor on bins lo to hi, 0 elsewhere. */
VOREN_MIX_KERNEL static void bandCopy (float* __restrict dest, const float* __restrict source, float factor, int lo, int hi, int bins) noexcept
{
    for (int i = 0; i < 2 * bins; ++i)
    {
        const int k = i >> 1;
        dest[i] = source[i] * ((k >= lo && k <= hi) ? factor : 0.0f);
    }
}

/** out += y * window, over n samples. */
VOREN_MIX_KERNEL static void addWindowed (float* __restrict out, const float* __restrict y, const float* __restrict window, int n) noexcept
{
    for (int l = 0; l < n; ++l)
        out[l] += y[l] * window[l];
}

/** Moves every bin's conflict towards the law's instant value by the smoothing factor. */
VOREN_MIX_KERNEL static void followConflict (float* __restrict v, const float* __restrict s, const float* __restrict l, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
        v[k] += (CarvingLaw::conflict (s[k], l[k]) - v[k]) * conflictSmoothing;
}

/** max (0, largest value): non-negative floats order like their bit patterns and negative
    ones fall below 0, so an integer maximum (which vectorises) does it. */
VOREN_MIX_KERNEL static float largestPositive (const float* __restrict x, int n) noexcept
{
    std::int32_t largest = 0;

    for (int i = 0; i < n; ++i)
        largest = std::max (largest, bitsOf (x[i]));

    return floatOf (largest);
}

/** The display points when each covers one bin. */
VOREN_MIX_KERNEL static void publishBins (float* __restrict sidechainOut, float* __restrict trackOut, float* __restrict conflictOut, float* __restrict reductionOut, const float* __restrict sidechain, const float* __restrict track, const float* __restrict v, const float* __restrict g, float trimDb, float reductionScale, int points) noexcept
{
    for (int i = 0; i < points; ++i)
    {
        sidechainOut[i] = sidechain[i] - trimDb;
        trackOut[i] = track[i] - trimDb;
        conflictOut[i] = std::max (0.0f, v[i]);
        reductionOut[i] = reductionScale * std::max (0.0f, g[i]);
    }
}

const STFTKernels kernels {
    windowRing,
    spectrumLevels,
    rmsLevels,
    mixLevels,
    maxOfPairs,
    spreadTargets,
    followAndGain,
    multiplyInPlace,
    scalePairComponent,
    bandCopy,
    addWindowed,
    followConflict,
    largestPositive,
    publishBins,
    VOREN_MIX_KERNEL_NAME
};
