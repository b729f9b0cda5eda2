// The LIVE engine's inner loops. This file is included by two translation units, each inside its
// own namespace and compiled for its own instruction set; everything here has internal linkage
// and calls nothing but compiler builtins, so no code compiled for AVX2 can leak into the
// baseline path through the linker.

static_assert (sizeof (double) == 8);

typedef double Double2 __attribute__ ((vector_size (16)));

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

// One sample of glide for every band: bands that do not glide have a zero increment and an
// unchanged target, so treating all 32 alike keeps the loop branch-free.
static inline void glideStep (Peaking& p)
{
    if (p.glideRemaining <= 0)
        return;

    if (--p.glideRemaining == 0)
    {
        for (int c = 0; c < Peaking::numCoefficients; ++c)
            for (int j = 0; j < N; ++j)
                p.current[c][j] = p.target[c][j];
    }
    else
    {
        for (int c = 0; c < Peaking::numCoefficients; ++c)
            for (int j = 0; j < N; ++j)
                p.current[c][j] += p.increment[c][j];
    }
}

static void advanceGlide (Peaking& p, int numSamples)
{
    for (int n = 0; n < numSamples && p.glideRemaining > 0; ++n)
        glideStep (p);
}

static void cascadeMono (Peaking& p, Cascade& m, int channel, const double* x, double* y, int numSamples)
{
    for (int n = 0; n < numSamples; ++n)
    {
        glideStep (p);

        double v = x[n];

        for (int k = 0; k < p.numActive; ++k)
        {
            const int j = p.activeBands[k];
            const double out = p.current[Peaking::B0][j] * v + m.z1[j][channel];
            m.z1[j][channel] = p.current[Peaking::B1][j] * v - p.current[Peaking::A1][j] * out + m.z2[j][channel];
            m.z2[j][channel] = p.current[Peaking::B2][j] * v - p.current[Peaking::A2][j] * out;
            v = out;
        }

        y[n] = v;
    }
}

static void cascadeStereo (Peaking& p, Cascade& m, const double* x0, const double* x1, double* y0, double* y1, int numSamples)
{
    for (int n = 0; n < numSamples; ++n)
    {
        glideStep (p);

        Double2 v = { x0[n], x1[n] };

        for (int k = 0; k < p.numActive; ++k)
        {
            const int j = p.activeBands[k];
            const double b0 = p.current[Peaking::B0][j], b1 = p.current[Peaking::B1][j], b2 = p.current[Peaking::B2][j];
            const double a1 = p.current[Peaking::A1][j], a2 = p.current[Peaking::A2][j];

            Double2 z1, z2;
            __builtin_memcpy (&z1, m.z1[j], sizeof (z1));
            __builtin_memcpy (&z2, m.z2[j], sizeof (z2));

            const Double2 out = b0 * v + z1;
            z1 = b1 * v - a1 * out + z2;
            z2 = b2 * v - a2 * out;

            __builtin_memcpy (m.z1[j], &z1, sizeof (z1));
            __builtin_memcpy (m.z2[j], &z2, sizeof (z2));
            v = out;
        }

        y0[n] = v[0];
        y1[n] = v[1];
    }
}

static const FilterBankKernels kernels { analyseStereo, analyseMono, cascadeMono, cascadeStereo, advanceGlide, KERNEL_NAME };
