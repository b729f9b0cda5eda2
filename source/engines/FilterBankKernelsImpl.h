// The LIVE engine's inner loops. This file is included by three translation units, each inside
// its own namespace and compiled for its own instruction set with KERNEL_LANES doubles to a
// vector; everything here has internal linkage and calls nothing but compiler builtins, so no
// code compiled for AVX2 or AVX-512 can leak into the baseline path through the linker.

static_assert (sizeof (double) == 8);

constexpr int N = FilterBankKernels::numBands;
using Bank = FilterBankKernels::BandPassBank;
using Memory = FilterBankKernels::BandPassMemory;
using Peaking = FilterBankKernels::PeakingBank;
using Cascade = FilterBankKernels::CascadeMemory;

static inline void bandPassStep (const Bank& bank, Memory& m, double x, float* __restrict out)
{
    for (int j = 0; j < N; ++j)
    {
        const double y = bank.b0[j] * x + m.z1[j];
        m.z1[j] = m.z2[j] - bank.a1[j] * y;
        m.z2[j] = -bank.b0[j] * x - bank.a2[j] * y;
        out[j] = (float) y;
    }
}

static void analyseStereo (const Bank& bank, Memory& m0, Memory& m1, const float* x0, const float* x1, int numSamples, float* __restrict envelope, float envCoeff, float* __restrict lastY0, float* __restrict lastY1)
{
    const float follow = 1.0f - envCoeff;

    for (int n = 0; n < numSamples; ++n)
    {
        bandPassStep (bank, m0, (double) x0[n], lastY0);
        bandPassStep (bank, m1, (double) x1[n], lastY1);

        for (int j = 0; j < N; ++j)
        {
            const float v = __builtin_sqrtf ((lastY0[j] * lastY0[j] + lastY1[j] * lastY1[j]) * 0.5f);
            envelope[j] = envCoeff * envelope[j] + follow * v;
        }
    }
}

static void analyseMono (const Bank& bank, Memory& m, const float* x, int numSamples, float* __restrict envelope, float envCoeff, float* lastY)
{
    const float follow = 1.0f - envCoeff;
    alignas (64) float scratch[N];
    float* out = lastY != nullptr ? lastY : scratch;

    for (int n = 0; n < numSamples; ++n)
    {
        bandPassStep (bank, m, (double) x[n], out);

        for (int j = 0; j < N; ++j)
            envelope[j] = envCoeff * envelope[j] + follow * __builtin_fabsf (out[j]);
    }
}

// The cascade is a chain of dependent biquads per sample, so run one sample after the other its
// speed is set by the latency of that chain. The stages are therefore stored skewed (see
// PeakingBank): lane g of a vector holds a run of G consecutive stages and works one sample
// behind lane g - 1, taking that lane's output of the previous step as its input. At every step
// each lane filters its own sample through its G stages, all lanes at once, so a step costs the
// latency of G stages and yields one finished sample. The first lanes - 1 steps of a chunk fill
// the wavefront and the last lanes - 1 drain it; there lanes without a sample keep their
// memories. Every stage still sees its samples in order with the coefficients of that sample,
// so the result is the one of running the samples one by one, rounded alike.

constexpr int L = KERNEL_LANES;
typedef double Vec __attribute__ ((vector_size (8 * L)));
typedef long long Mask __attribute__ ((vector_size (8 * L)));
using Size = decltype (sizeof (0));

static inline Vec load (const double* p)
{
    Vec v;
    __builtin_memcpy (&v, p, sizeof (v));
    return v;
}

static inline void store (double* p, Vec v)
{
    __builtin_memcpy (p, &v, sizeof (v));
}

/** The lanes shifted up by one, with x entering lane 0. */
static inline Vec shiftIn (Vec carry, double x)
{
    const Vec entering = { x };
#if KERNEL_LANES == 2
    return __builtin_shufflevector (carry, entering, 2, 0);
#elif KERNEL_LANES == 4
    return __builtin_shufflevector (carry, entering, 4, 0, 1, 2);
#elif KERNEL_LANES == 8
    return __builtin_shufflevector (carry, entering, 8, 0, 1, 2, 3, 4, 5, 6);
#else
#error "KERNEL_LANES must be 2, 4 or 8"
#endif
}

static inline Vec laneIndices()
{
    Vec v;
    for (int g = 0; g < L; ++g)
        v[g] = (double) g;
    return v;
}

// One stage of transposed direct form II with b1 = a1, and a coefficient of the running glide.
// Shared by the wavefront (V = Vec) and the sample-by-sample path (V = double) so both round
// alike.
template <typename V>
static inline V stage (V b0, V b2, V a1, V a2, V in, V z1, V z2, V& newZ1, V& newZ2)
{
    const V y = b0 * in + z1;
    newZ1 = a1 * (in - y) + z2;
    newZ2 = b2 * in - a2 * y;
    return y;
}

template <typename V>
static inline V glided (V target, V increment, V remaining)
{
    return target - increment * remaining;
}

template <int G, int C, bool Glide, bool Masked>
static inline void wavefrontStep (const Peaking& p, Vec (&z1)[(Size) C][(Size) G], Vec (&z2)[(Size) C][(Size) G], Vec (&carry)[(Size) C], double* const* x, int t, int n, Vec lanes, Vec firstRemaining)
{
    Vec in[(Size) C];

    for (int c = 0; c < C; ++c)
        in[c] = shiftIn (carry[c], t < n ? x[c][t] : 0.0);

    // Glide samples still to come after the sample each lane works on: lane g is at sample t - g.
    Vec remaining {};

    if constexpr (Glide)
    {
        remaining = firstRemaining - (double) t;
        remaining = remaining > 0.0 ? remaining : 0.0;
    }

    Mask valid {};

    if constexpr (Masked)
    {
        const Vec sample = (double) t - lanes;
        valid = (sample >= 0.0) & (sample < (double) n);
    }

    for (int i = 0; i < G; ++i)
    {
        Vec b0 = load (p.target[Peaking::B0] + i * L), b2 = load (p.target[Peaking::B2] + i * L);
        Vec a1 = load (p.target[Peaking::A1] + i * L), a2 = load (p.target[Peaking::A2] + i * L);

        if constexpr (Glide)
        {
            b0 = glided (b0, load (p.increment[Peaking::B0] + i * L), remaining);
            b2 = glided (b2, load (p.increment[Peaking::B2] + i * L), remaining);
            a1 = glided (a1, load (p.increment[Peaking::A1] + i * L), remaining);
            a2 = glided (a2, load (p.increment[Peaking::A2] + i * L), remaining);
        }

        for (int c = 0; c < C; ++c)
        {
            Vec newZ1, newZ2;
            in[c] = stage (b0, b2, a1, a2, in[c], z1[c][i], z2[c][i], newZ1, newZ2);

            if constexpr (Masked)
            {
                z1[c][i] = valid ? newZ1 : z1[c][i];
                z2[c][i] = valid ? newZ2 : z2[c][i];
            }
            else
            {
                z1[c][i] = newZ1;
                z2[c][i] = newZ2;
            }
        }
    }

    for (int c = 0; c < C; ++c)
    {
        carry[c] = in[c];

        if (t >= L - 1)
            x[c][t - (L - 1)] = in[c][L - 1];
    }
}

// n samples (at least 1, at most what is left of the control period) of C channels, the
// memories of channels firstChannel.., G stages a lane.
template <int G, int C, bool Glide>
static void wavefront (const Peaking& p, Cascade& m, int firstChannel, double* const* x, int n)
{
    Vec z1[(Size) C][(Size) G], z2[(Size) C][(Size) G], carry[(Size) C];

    for (int c = 0; c < C; ++c)
    {
        carry[c] = Vec {};

        for (int i = 0; i < G; ++i)
        {
            z1[c][i] = load (m.z1[firstChannel + c] + i * L);
            z2[c][i] = load (m.z2[firstChannel + c] + i * L);
        }
    }

    const Vec lanes = laneIndices();
    const Vec firstRemaining = (double) (Peaking::glideLength - 1 - p.glideStep) + lanes;
    const int steps = n + L - 1;
    int t = 0;

    // Filling: lanes above t have no sample yet. Steady: every lane has one. Draining.
    for (; t < L - 1; ++t)
        wavefrontStep<G, C, Glide, true> (p, z1, z2, carry, x, t, n, lanes, firstRemaining);

    for (; t < n; ++t)
        wavefrontStep<G, C, Glide, false> (p, z1, z2, carry, x, t, n, lanes, firstRemaining);

    for (; t < steps; ++t)
        wavefrontStep<G, C, Glide, true> (p, z1, z2, carry, x, t, n, lanes, firstRemaining);

    for (int c = 0; c < C; ++c)
    {
        for (int i = 0; i < G; ++i)
        {
            store (m.z1[firstChannel + c] + i * L, z1[c][i]);
            store (m.z2[firstChannel + c] + i * L, z2[c][i]);
        }
    }
}

// FilterBankKernels::slotOf, kept local so that no inline function of the shared header is
// compiled for this instruction set.
static inline int slotOf (int stage, int numStages)
{
    const int perLane = numStages / L;
    return (stage % perLane) * L + stage / perLane;
}

// One sample through the stages in order, for chunks of one sample (cross-fades and listening),
// where a wavefront would mostly fill and drain.
template <int C>
static void sampleBySample (const Peaking& p, Cascade& m, int firstChannel, double* const* x, int n)
{
    const int numStages = p.numStages;
    const bool glide = p.glideStep < Peaking::glideLength;

    for (int k = 0; k < n; ++k)
    {
        const int left = Peaking::glideLength - 1 - p.glideStep - k;
        const double remaining = left > 0 ? (double) left : 0.0;

        for (int stageIndex = 0; stageIndex < numStages; ++stageIndex)
        {
            const int s = slotOf (stageIndex, numStages);
            double b0 = p.target[Peaking::B0][s], b2 = p.target[Peaking::B2][s];
            double a1 = p.target[Peaking::A1][s], a2 = p.target[Peaking::A2][s];

            if (glide)
            {
                b0 = glided (b0, p.increment[Peaking::B0][s], remaining);
                b2 = glided (b2, p.increment[Peaking::B2][s], remaining);
                a1 = glided (a1, p.increment[Peaking::A1][s], remaining);
                a2 = glided (a2, p.increment[Peaking::A2][s], remaining);
            }

            for (int c = 0; c < C; ++c)
            {
                double& z1 = m.z1[firstChannel + c][s];
                double& z2 = m.z2[firstChannel + c][s];
                double newZ1, newZ2;
                x[c][k] = stage (b0, b2, a1, a2, x[c][k], z1, z2, newZ1, newZ2);
                z1 = newZ1;
                z2 = newZ2;
            }
        }
    }
}

using CascadeFunction = void (*) (const Peaking&, Cascade&, int, double* const*, int);

template <int C, bool Glide, int G = N / L>
static CascadeFunction wavefrontFor (int perLane)
{
    if constexpr (G == 1)
        return &wavefront<1, C, Glide>;
    else
        return perLane == G ? &wavefront<G, C, Glide> : wavefrontFor<C, Glide, G - 1> (perLane);
}

template <int C>
static void runCascade (const Peaking& p, Cascade& m, int firstChannel, double* const* x, int numSamples)
{
    if (p.numStages <= 0 || numSamples <= 0)
        return;

    if (numSamples == 1)
    {
        sampleBySample<C> (p, m, firstChannel, x, numSamples);
        return;
    }

    const int perLane = p.numStages / L;
    const auto run = p.glideStep < Peaking::glideLength ? wavefrontFor<C, true> (perLane) : wavefrontFor<C, false> (perLane);
    run (p, m, firstChannel, x, numSamples);
}

static void cascadeMono (const Peaking& p, Cascade& m, int channel, double* x, int numSamples)
{
    double* const channels[1] = { x };
    runCascade<1> (p, m, channel, channels, numSamples);
}

static void cascadeStereo (const Peaking& p, Cascade& m, double* x0, double* x1, int numSamples)
{
    double* const channels[2] = { x0, x1 };
    runCascade<2> (p, m, 0, channels, numSamples);
}

// The control tick, for all bands at once in vectors of 2 * L floats (the law) and L doubles (the
// cut design), without branches.

typedef float FVec __attribute__ ((vector_size (8 * L)));
typedef int IVec __attribute__ ((vector_size (8 * L)));
typedef float HalfFVec __attribute__ ((vector_size (4 * L))); // as many floats as Vec has doubles
constexpr int FL = 2 * L; // floats a vector

static inline FVec loadF (const float* p)
{
    FVec v;
    __builtin_memcpy (&v, p, sizeof (v));
    return v;
}

static inline void storeF (float* p, FVec v)
{
    __builtin_memcpy (p, &v, sizeof (v));
}

static inline FVec splat (float x)
{
    return FVec {} + x;
}

static inline FVec clamp01 (FVec x)
{
    x = x > 0.0f ? x : splat (0.0f);
    return x < 1.0f ? x : splat (1.0f);
}

static inline FVec magnitude (FVec x)
{
    return x < 0.0f ? -x : x;
}

/** Levels in dB of linear values, floored at floorDb below 1e-5 (-100 dB; also for 0). log2
    comes from the exponent bits and the atanh series of the mantissa folded into
    [sqrt(1/2), sqrt(2)), accurate to a few 1e-8: far below what the law can see. */
static inline FVec levelsDb (FVec x, float floorDb)
{
    constexpr float c1 = 2.8853900817779268f; // 2 / ln 2
    constexpr float dbPerLog2 = 6.0205999f; // 20 * log10 (2)
    constexpr float floorLinear = 1.0e-5f; // -100 dB
    IVec bits;
    __builtin_memcpy (&bits, &x, sizeof (bits));
    IVec exponent = ((bits >> 23) & 255) - 127;
    bits = (bits & 0x007fffff) | 0x3f800000;
    FVec m;
    __builtin_memcpy (&m, &bits, sizeof (m));

    const IVec fold = m > 1.41421356f; // -1 where the mantissa folds down
    m = fold ? m * 0.5f : m;
    exponent -= fold;

    const FVec t = (m - 1.0f) / (m + 1.0f);
    const FVec t2 = t * t;
    const FVec log2x = __builtin_convertvector (exponent, FVec) + t * (c1 + t2 * (c1 / 3.0f + t2 * (c1 / 5.0f + t2 * (c1 / 7.0f))));
    return x > floorLinear ? dbPerLog2 * log2x : splat (floorDb);
}

/** 2^x for |x| < 1000, to about 1e-13 relative: a power of two times the Taylor series of
    e^(f ln 2) for |f| <= 0.5. */
static inline Vec exp2Vec (Vec x)
{
    constexpr double roundingMagic = 6755399441055744.0; // 2^52 + 2^51: adding it rounds to an integer
    const Vec shifted = x + roundingMagic;
    const Vec n = shifted - roundingMagic;
    const Vec y = (x - n) * 0.6931471805599453; // ln 2
    // 1 / k! for k = 10 down to 0
    const Vec e = ((((((((((2.755731922398589e-7 * y + 2.755731922398589e-6) * y + 2.48015873015873e-5) * y
                          + 1.984126984126984e-4) * y + 1.388888888888889e-3) * y + 8.333333333333333e-3) * y
                       + 4.166666666666667e-2) * y + 0.1666666666666667) * y + 0.5) * y + 1.0) * y + 1.0);
    const Vec magic = Vec {} + roundingMagic;
    Mask shiftedBits, magicBits;
    __builtin_memcpy (&shiftedBits, &shifted, sizeof (shiftedBits));
    __builtin_memcpy (&magicBits, &magic, sizeof (magicBits));
    const Mask scaleBits = (shiftedBits - magicBits + 1023) << 52;
    Vec scale;
    __builtin_memcpy (&scale, &scaleBits, sizeof (scale));
    return e * scale;
}

/** Bit `lane` set where lane `lane` of a comparison's result is true. */
static inline unsigned laneBits (IVec m)
{
#if (defined(__x86_64__) || defined(__i386__)) && KERNEL_LANES == 2
    return (unsigned) __builtin_ia32_movmskps ((FVec) m);
#elif (defined(__x86_64__) || defined(__i386__)) && KERNEL_LANES == 4
    return (unsigned) __builtin_ia32_movmskps256 ((FVec) m);
#elif (defined(__x86_64__) || defined(__i386__)) && KERNEL_LANES == 8
    return (unsigned) __builtin_ia32_cvtd2mask512 (m);
#else
    unsigned bits = 0;

    for (int lane = 0; lane < FL; ++lane)
        bits |= (unsigned) (m[lane] != 0) << lane;

    return bits;
#endif
}

static inline FVec squareRoot (FVec x)
{
    for (int lane = 0; lane < FL; ++lane)
        x[lane] = __builtin_sqrtf (x[lane]);

    return x;
}

/** The focused envelopes: each band's envelope power less the leak the table predicts from the
    other bands' envelope powers, scaled by knee and kept between 0 and the band's own power (so
    a band whose predicted leak is small keeps its level whole). The leak is the largest single
    prediction (a tone's), or sumWeight times their sum if that is more (a broadband key, whose
    leaks arrive from many bands at once; the bands overlap, so the plain sum would count a
    spectrum twice). */
// The onset hold of the focused detector. A prediction climbing more than 1 dB in a tick (16
// samples) is an onset: a kick's or a syllable's climbs tens of dB a millisecond, a steady key's
// 10 ms envelopes move a fraction of a dB a tick.
constexpr float onsetRise = 1.26f;
// Held only where the prediction explains at least this share of the band's power: twice what a
// tone's own band sees (about 0.025), so the band that carries the key is never held back.
constexpr float onsetShare = 0.05f;
// Only leaks from bands this far below (three bands, an octave) count: their band-passes
// are half as wide or less and ring up that much slower, while a band next to the key's own
// picks the key up as real overlap (a 60 Hz kick in the 80 Hz band) and must not wait.
constexpr int onsetFarBands = 3;

static void focusEnvelopes (FilterBankKernels::ControlBank& k, const float* envelope, float sumWeight, float knee, float* __restrict focused)
{
    alignas (64) float power[N];

    for (int j = 0; j < N; j += FL)
    {
        const FVec e = loadF (envelope + j);
        storeF (power + j, e * e);
    }

    for (int j = 0; j < N; j += FL)
    {
        FVec largest {}, sum {}, largestFromBelow {}, band;

        for (int lane = 0; lane < FL; ++lane)
            band[lane] = (float) (j + lane);

        for (int i = 0; i < N; ++i)
        {
            const FVec predicted = loadF (k.leakPower[i] + j) * power[i];
            largest = predicted > largest ? predicted : largest;
            sum += predicted;
            const FVec fromBelow = splat ((float) (i + onsetFarBands)) <= band ? predicted : splat (0.0f);
            largestFromBelow = fromBelow > largestFromBelow ? fromBelow : largestFromBelow;
        }

        sum *= sumWeight;
        const FVec predicted = sum > largest ? sum : largest;

        // A leak reaches a band no faster than its band-pass responds: the prediction rises
        // with the band's time constant and falls at once. Otherwise a kick's faster upper bands
        // would hold back its slower low bands at the onset.
        const FVec before = loadF (k.leak + j);
        const FVec leak = predicted > before ? before + (predicted - before) * loadF (k.leakRise + j) : predicted;
        storeF (k.leak + j, leak);
        const FVec own = loadF (power + j);
        FVec rest = (own - leak) * knee;
        rest = rest < own ? rest : own;
        rest = rest > 0.0f ? rest : splat (0.0f);

        // At a key's onset the lower bands that leak into this one are still ringing up, slower
        // than this band's own band-pass, so for a few ticks the prediction lags the leak it
        // should explain, and the law's attack would catch that leak and its release hold it for
        // a hundred milliseconds and more. While the largest prediction from a band far below
        // climbs fast and explains a fair share of the band, the band is credited no more than at
        // the last tick. (Leaks from higher bands arrive through faster band-passes: no lag there,
        // and a kick's own low bands, picked up early by their wider neighbours above, are never
        // held back.)
        const FVec previous = loadF (k.predicted + j);
        storeF (k.predicted + j, largestFromBelow);
        const IVec climbing = (largestFromBelow > previous * onsetRise) & (largestFromBelow > own * onsetShare);
        const FVec held = loadF (k.focusedPower + j);
        rest = climbing & (rest > held) ? held : rest;
        storeF (k.focusedPower + j, rest);
        storeF (focused + j, squareRoot (rest));
    }
}

static void control (FilterBankKernels::ControlBank& k, const float* sidechainEnvelope, const float* trackEnvelope, const FilterBankKernels::ControlInputs& in, unsigned* movedBands, unsigned* identityBands)
{
    unsigned moved = 0, identity = 0;
    const FVec zero {}, one = splat (1.0f);
    const float depth = in.maxDepthDb * in.amount;

    // The law reads the focused envelopes when focus is on, the plain ones as they are otherwise.
    alignas (64) float focused[N];
    const float* envelope = sidechainEnvelope;

    if (in.focus != 0)
    {
        focusEnvelopes (k, sidechainEnvelope, in.focusSumWeight, in.focusKnee, focused);
        envelope = focused;
    }

    for (int j = 0; j < N; j += FL)
    {
        // Carve range and band activity.
        const FVec fc = loadF (k.centreHz + j);
        const FVec inRange = (in.lowCutHz <= fc) & (fc <= in.highCutHz) ? one : zero;
        const FVec activity = loadF (k.activity + j);
        const FVec newActivity = activity + (inRange - activity) * in.activitySmoothing;
        storeF (k.activity + j, newActivity);

        // How much of each band the focused detector keeps, for listening: exactly the activity
        // without focus.
        const FVec plain = loadF (sidechainEnvelope + j), kept = loadF (envelope + j);
        const FVec gainNow = plain > 0.0f ? kept / (plain > 0.0f ? plain : one) : one;
        const FVec gain = loadF (k.focusGain + j);
        const FVec newGain = gain + (gainNow - gain) * in.activitySmoothing;
        storeF (k.focusGain + j, newGain);
        storeF (k.listenWeight + j, in.focus != 0 ? newActivity * newGain : newActivity);

        const FVec sidechainDb = levelsDb (kept * in.levelScale, in.floorDb);
        const FVec trackDb = levelsDb (loadF (trackEnvelope + j) * in.trackLevelScale, in.floorDb);
        storeF (k.sidechainDb + j, sidechainDb);
        storeF (k.trackDb + j, trackDb);

        // The carving law (CarvingLaw::targetReductionDb: nothing at -60 dB, full depth at 0 dB)
        // and its ballistics (CarvingLaw::follow).
        const FVec weighted = sidechainDb + in.weighting * loadF (k.weightDb + j);
        const FVec target = inRange * (depth * clamp01 ((weighted + 60.0f) / 60.0f));
        const FVec current = loadF (k.reduction + j);
        const FVec attacked = current * in.attackCoeff + target * (1.0f - in.attackCoeff);
        const FVec released = current + (target - current) * (1.0f - loadF (k.releaseCoeff + j));
        const FVec reduction = target > current ? attacked : released;
        storeF (k.reduction + j, reduction);

        // Conflict (CarvingLaw::conflict: 1 when equally loud and at least -2 dB, 0 when 20 dB
        // apart or the quieter one is at or below -37 dB), smoothed.
        const FVec closeness = clamp01 (1.0f - magnitude (trackDb - sidechainDb) / 20.0f);
        const FVec quieter = trackDb < sidechainDb ? trackDb : sidechainDb;
        const FVec loudness = clamp01 ((quieter + 37.0f) / 35.0f);
        const FVec conflict = loadF (k.conflict + j);
        storeF (k.conflict + j, conflict + (closeness * loudness - conflict) * in.conflictSmoothing);

        // A new cut where the reduction moved past the threshold, or came to rest.
        const FVec was = loadF (k.applied + j);
        const IVec isMoved = (magnitude (reduction - was) > in.redesignThresholdDb) | ((reduction < in.restThresholdDb) & (was != 0.0f));
        const FVec now = isMoved ? (reduction < in.restThresholdDb ? zero : reduction) : was;
        const IVec isIdentity = (was == 0.0f) & (now == 0.0f);
        storeF (k.applied + j, now);

        moved |= laneBits (isMoved) << j;
        identity |= laneBits (isIdentity) << j;
    }

    *movedBands = moved;
    *identityBands = identity;
}

static void designCuts (Peaking& p, const float* cutDb, unsigned movedStages)
{
    // Peaking cuts of the audio EQ cookbook with gain -cut dB, A = 10^(-cut / 40), normalised
    // by 1 + alpha / A = (A + alpha) / A with one division; the identity at 0 dB.
    constexpr double toExponent = -3.321928094887362 / 40.0; // log2 (10) / 40
    constexpr double perGlideStep = 1.0 / Peaking::glideLength;
    Mask laneBit;

    for (int lane = 0; lane < L; ++lane)
        laneBit[lane] = 1ll << lane;

    for (int j = 0; j < p.numStages; j += L)
    {
        HalfFVec cutF;
        __builtin_memcpy (&cutF, cutDb + j, sizeof (cutF));
        const Vec cut = __builtin_convertvector (cutF, Vec);
        const Mask isMoved = ((Mask {} + (long long) (movedStages >> j)) & laneBit) != 0;
        const Mask isIdentity = cut == 0.0;

        const Vec A = exp2Vec (cut * toExponent);
        const Vec alpha = load (p.alpha + j), cosOmega = load (p.cosOmega + j);
        const Vec inverse = 1.0 / (A + alpha);
        const Vec norm = A * inverse;
        Vec design[Peaking::numCoefficients];
        design[Peaking::B0] = (1.0 + alpha * A) * norm;
        design[Peaking::B2] = (1.0 - alpha * A) * norm;
        design[Peaking::A1] = -2.0 * cosOmega * norm;
        design[Peaking::A2] = (A - alpha) * inverse;

        for (int c = 0; c < Peaking::numCoefficients; ++c)
        {
            const Vec identityValue = Vec {} + (c == Peaking::B0 ? 1.0 : 0.0);
            const Vec newTarget = isIdentity ? identityValue : design[c];
            const Vec old = load (p.target[c] + j);
            store (p.increment[c] + j, isMoved ? (newTarget - old) * perGlideStep : Vec {});
            store (p.target[c] + j, isMoved ? newTarget : old);
        }
    }
}

static void analyse (const Bank& bank, Memory* sidechain, int sidechainChannels, Memory& track, const float* const* x, const float* detector, int numSamples, float* sidechainEnvelope, float* trackEnvelope, float envCoeff, float* lastY0, float* lastY1)
{
    if (numSamples <= 0)
        return;

    if (sidechainChannels > 1)
        analyseStereo (bank, sidechain[0], sidechain[1], x[0], x[1], numSamples, sidechainEnvelope, envCoeff, lastY0, lastY1);
    else
        analyseMono (bank, sidechain[0], x[0], numSamples, sidechainEnvelope, envCoeff, lastY0);

    analyseMono (bank, track, detector, numSamples, trackEnvelope, envCoeff, nullptr);
}

static const FilterBankKernels kernels { analyse, cascadeMono, cascadeStereo, control, designCuts, KERNEL_LANES, KERNEL_NAME };
