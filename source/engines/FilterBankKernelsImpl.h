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

static const FilterBankKernels kernels { analyseStereo, analyseMono, cascadeMono, cascadeStereo, KERNEL_LANES, KERNEL_NAME };
