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

/** The pair's windowed frames interleaved: dest[2l] from ring0, dest[2l + 1] from ring1. */
VOREN_MIX_KERNEL static void windowRingPair (float* __restrict dest, const float* __restrict ring0, const float* __restrict ring1, int position, const float* __restrict window, int n) noexcept
{
    const int first = n - position;

    for (int l = 0; l < first; ++l)
    {
        dest[2 * l] = ring0[position + l] * window[l];
        dest[2 * l + 1] = ring1[position + l] * window[l];
    }

    for (int l = first; l < n; ++l)
    {
        dest[2 * l] = ring0[l - first] * window[l];
        dest[2 * l + 1] = ring1[l - first] * window[l];
    }
}

/** Level of 0.25 (|Z[k]|^2 + |Z[N - k]|^2) per bin, Z packed over N = 2 (bins - 1) points.
    power: scratch of N floats. The powers are taken in order first, so the loop that reads
    them backwards moves single floats, which vectorises. */
VOREN_MIX_KERNEL static void packedRmsLevels (float* __restrict level, float* __restrict power, const float* __restrict z, int bins, float offsetDb) noexcept
{
    const int n = 2 * (bins - 1);

    for (int j = 0; j < n; ++j)
        power[j] = z[2 * j] * z[2 * j] + z[2 * j + 1] * z[2 * j + 1];

    level[0] = levelDb (0.5f * power[0], offsetDb);

    for (int k = 1; k < bins; ++k)
        level[k] = levelDb (0.25f * (power[k] + power[n - k]), offsetDb);
}

/** X0[k] = (Z[k] + conj Z[N - k]) / 2, X1[k] = (Z[k] - conj Z[N - k]) / 2i. */
VOREN_MIX_KERNEL static void unpackPair (float* __restrict x0, float* __restrict x1, const float* __restrict z, int bins) noexcept
{
    const int n = 2 * (bins - 1);

    x0[0] = z[0];
    x0[1] = 0.0f;
    x1[0] = z[1];
    x1[1] = 0.0f;

    for (int k = 1; k < bins; ++k)
    {
        const int m = n - k;
        const float zr = z[2 * k], zi = z[2 * k + 1];
        const float mr = z[2 * m], mi = z[2 * m + 1];
        x0[2 * k] = 0.5f * (zr + mr);
        x0[2 * k + 1] = 0.5f * (zi - mi);
        x1[2 * k] = 0.5f * (zi + mi);
        x1[2 * k + 1] = 0.5f * (mr - zr);
    }
}

/** X0[k] = (Z[k] + conj Z[N - k]) / 2. */
VOREN_MIX_KERNEL static void unpackFirst (float* __restrict x0, const float* __restrict z, int bins) noexcept
{
    const int n = 2 * (bins - 1);

    x0[0] = z[0];
    x0[1] = 0.0f;

    for (int k = 1; k < bins; ++k)
    {
        const int m = n - k;
        x0[2 * k] = 0.5f * (z[2 * k] + z[2 * m]);
        x0[2 * k + 1] = 0.5f * (z[2 * k + 1] - z[2 * m + 1]);
    }
}

/** Z[k] *= h[k] for k < bins, Z[k] *= conj h[N - k] for the bins above. */
VOREN_MIX_KERNEL static void multiplyPacked (float* __restrict z, const float* __restrict h, int bins) noexcept
{
    const int n = 2 * (bins - 1);

    for (int k = 0; k < bins; ++k)
    {
        const float re = z[2 * k], im = z[2 * k + 1];
        z[2 * k] = re * h[2 * k] - im * h[2 * k + 1];
        z[2 * k + 1] = re * h[2 * k + 1] + im * h[2 * k];
    }

    for (int k = bins; k < n; ++k)
    {
        const int m = n - k;
        const float re = z[2 * k], im = z[2 * k + 1];
        z[2 * k] = re * h[2 * m] + im * h[2 * m + 1];
        z[2 * k + 1] = im * h[2 * m] - re * h[2 * m + 1];
    }
}

/** out0 += Re (z) * window, out1 += Im (z) * window. */
VOREN_MIX_KERNEL static void addWindowedPair (float* __restrict out0, float* __restrict out1, const float* __restrict z, const float* __restrict window, int n) noexcept
{
    for (int l = 0; l < n; ++l)
    {
        out0[l] += z[2 * l] * window[l];
        out1[l] += z[2 * l + 1] * window[l];
    }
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

/** One ballistics step of every bin towards its target. */
VOREN_MIX_KERNEL static void follow (float* __restrict reduction, const float* __restrict target, const float* __restrict release, float attack, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
        reduction[k] = CarvingLaw::follow (reduction[k], target[k], attack, release[k]);
}

/** One pass of a three-bin mean; the end bins take the mean of themselves and their neighbour. */
VOREN_MIX_KERNEL static void threeBinMean (float* __restrict out, const float* __restrict in, int bins) noexcept
{
    if (bins < 2)
    {
        out[0] = in[0];
        return;
    }

    out[0] = 0.5f * (in[0] + in[1]);

    for (int k = 1; k < bins - 1; ++k)
        out[k] = (in[k - 1] + in[k] + in[k + 1]) * oneThird;

    out[bins - 1] = 0.5f * (in[bins - 2] + in[bins - 1]);
}

/** Weights 1 2 3 2 1 / 9 across bins: two passes of a three-bin mean, bin 0 counted at the
    larger of its own reduction and half of bin 1's. */
VOREN_MIX_KERNEL static void smoothAcrossBins (float* __restrict smoothed, float* __restrict scratch, const float* __restrict reductionDb, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
        smoothed[k] = reductionDb[k];

    if (bins > 1)
        smoothed[0] = std::max (reductionDb[0], dcShareOfBin1 * reductionDb[1]);

    threeBinMean (scratch, smoothed, bins);
    threeBinMean (smoothed, scratch, bins);
}

/** dest[l] = -G[min (l, n - l)] ln(10) / 20 for l = 0 .. n - 1, n = 2 (bins - 1). */
VOREN_MIX_KERNEL static void evenLogMagnitude (float* __restrict dest, const float* __restrict reductionDb, int bins) noexcept
{
    const int n = 2 * (bins - 1);

    for (int l = 0; l < bins; ++l)
        dest[l] = reductionDb[l] * -nepersPerDb;

    for (int l = bins; l < n; ++l)
        dest[l] = dest[n - l];
}

/** mirror[k] = z[m - k] for k = 1 .. m - 1, complex points (interleaved), so that the loops
    after it read both in order. A point is moved as one 64-bit word. */
VOREN_MIX_KERNEL static void mirrorPoints (float* __restrict mirror, const float* __restrict z, int m) noexcept
{
    for (int k = 1; k < m; ++k)
    {
        std::uint64_t point;
        std::memcpy (&point, z + 2 * (m - k), sizeof (point));
        std::memcpy (mirror + 2 * k, &point, sizeof (point));
    }
}

/** Causal fold of the real cepstrum: c[k] = scale Re X[k], X the transform of the even log
    magnitude (N = 2 M points) read from z, the M-point complex transform of its pairs
    x[2l] + i x[2l + 1]. With A = z[k], B = conj z[M - k] and t = 2 pi k / N,
    Re X[k] = (Re (A + B) + cos t Im (A - B) - sin t Re (A - B)) / 2; X[0] = Re z[0] + Im z[0]
    and X[M] = Re z[0] - Im z[0]. dest[0] = c[0], dest[k] = 2 c[k], dest[M] = c[M], the rest
    of the N points 0. mirror: scratch of N floats. */
VOREN_MIX_KERNEL static void foldCepstrum (float* __restrict dest, float* __restrict mirror, const float* __restrict z, const float* __restrict cosine, const float* __restrict sine, float scale, int bins) noexcept
{
    const int m = bins - 1;
    mirrorPoints (mirror, z, m);

    dest[0] = (z[0] + z[1]) * scale;

    for (int k = 1; k < m; ++k)
    {
        const float sumRe = z[2 * k] + mirror[2 * k];
        const float diffRe = z[2 * k] - mirror[2 * k];
        const float diffIm = z[2 * k + 1] + mirror[2 * k + 1];
        dest[k] = (sumRe + cosine[k] * diffIm - sine[k] * diffRe) * scale; // 2 c[k]
    }

    dest[m] = (z[0] - z[1]) * scale;

    for (int k = bins; k < 2 * m; ++k)
        dest[k] = 0.0f;
}

/** Magnitude 10^(-G/20) and phase Im X[k] per bin, interleaved, X the transform of the folded
    cepstrum read from z as in foldCepstrum: Im X[k] = (Im (A + B) - cos t Re (A - B)
    - sin t Im (A - B)) / 2, and 0 at bins 0 and M. mirror: scratch of N floats. */
VOREN_MIX_KERNEL static void minimumPhaseResponse (float* __restrict response, float* __restrict mirror, const float* __restrict reductionDb, const float* __restrict z, const float* __restrict cosine, const float* __restrict sine, int bins) noexcept
{
    const int m = bins - 1;
    mirrorPoints (mirror, z, m);

    // Bins 0 and M: phase 0.
    for (const int k : { 0, m })
    {
        const float t = std::min (std::max (reductionDb[k] * log2PerDbGain, 0.0f), largestExp2);
        response[2 * k] = fastExp2Negative (t);
        response[2 * k + 1] = 0.0f;
    }

    for (int k = 1; k < m; ++k)
    {
        const float sumIm = z[2 * k + 1] - mirror[2 * k + 1];
        const float diffRe = z[2 * k] - mirror[2 * k];
        const float diffIm = z[2 * k + 1] + mirror[2 * k + 1];
        const float phase = 0.5f * (sumIm - cosine[k] * diffRe - sine[k] * diffIm);
        const float t = std::min (std::max (reductionDb[k] * log2PerDbGain, 0.0f), largestExp2);
        const float magnitude = fastExp2Negative (t);
        float sinPhase, cosPhase;
        fastSinCos (phase, sinPhase, cosPhase);
        response[2 * k] = magnitude * cosPhase;
        response[2 * k + 1] = magnitude * sinPhase;
    }
}

/** x[k] *= h[k], complex, interleaved. */
VOREN_MIX_KERNEL static void multiplyComplexInPlace (float* __restrict x, const float* __restrict h, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float re = x[2 * k], im = x[2 * k + 1];
        x[2 * k] = re * h[2 * k] - im * h[2 * k + 1];
        x[2 * k + 1] = re * h[2 * k + 1] + im * h[2 * k];
    }
}

/** Filters the mid (sign 1) or side (sign -1) component of a channel pair by h and leaves the
    other one unchanged: y0 = a x0 + b x1, y1 = b x0 + a x1, a = (1 + h) / 2,
    b = sign (h - 1) / 2, complex. */
VOREN_MIX_KERNEL static void filterPairComponent (float* __restrict x0, float* __restrict x1, const float* __restrict h, float sign, int bins) noexcept
{
    for (int k = 0; k < bins; ++k)
    {
        const float aRe = 0.5f * (1.0f + h[2 * k]), aIm = 0.5f * h[2 * k + 1];
        const float bRe = 0.5f * sign * (h[2 * k] - 1.0f), bIm = 0.5f * sign * h[2 * k + 1];
        const float lRe = x0[2 * k], lIm = x0[2 * k + 1];
        const float rRe = x1[2 * k], rIm = x1[2 * k + 1];
        x0[2 * k] = (aRe * lRe - aIm * lIm) + (bRe * rRe - bIm * rIm);
        x0[2 * k + 1] = (aRe * lIm + aIm * lRe) + (bRe * rIm + bIm * rRe);
        x1[2 * k] = (bRe * lRe - bIm * lIm) + (aRe * rRe - aIm * rIm);
        x1[2 * k + 1] = (bRe * lIm + bIm * lRe) + (aRe * rIm + aIm * rRe);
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
    windowRingPair,
    packedRmsLevels,
    unpackPair,
    unpackFirst,
    multiplyPacked,
    addWindowedPair,
    spectrumLevels,
    mixLevels,
    maxOfPairs,
    spreadTargets,
    follow,
    smoothAcrossBins,
    evenLogMagnitude,
    foldCepstrum,
    minimumPhaseResponse,
    multiplyComplexInPlace,
    filterPairComponent,
    bandCopy,
    addWindowed,
    followConflict,
    largestPositive,
    publishBins,
    VOREN_MIX_KERNEL_NAME
};
