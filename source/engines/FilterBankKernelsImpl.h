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

static void advanceGlide (Peaking& p, int numSamples)
{
    p.glideStep = p.glideStep + numSamples < Peaking::glideLength ? p.glideStep + numSamples : Peaking::glideLength;
}

// The cascade is a chain of 32 dependent biquads per sample, so its speed is set by the latency
// of that chain, not by arithmetic. Two consecutive samples therefore run interleaved, the
// second one stage behind the first: the two chains are independent and the processor overlaps
// them, and every stage still sees its samples in order, so the results are the same as one
// sample after the other.
using Coefficients = const double (*)[N];

// Coefficients for the sample at glide step `step`: start + step * increment while the glide
// runs, exactly the target from its last sample on.
static inline Coefficients coefficientsAt (const Peaking& p, int step, double (*scratch)[N])
{
    if (step >= Peaking::glideLength)
        return p.target;

    const double s = (double) step;

    for (int c = 0; c < Peaking::numCoefficients; ++c)
        for (int j = 0; j < N; ++j)
            scratch[c][j] = p.start[c][j] + p.increment[c][j] * s;

    return scratch;
}

// Memories of one channel (Value = double, stride 2) or of both channels at once
// (Value = Double2), held as plain pointers so the compiler keeps them in registers.
template <typename Value>
static inline Value stage (Coefficients c, int j, double* __restrict z1, double* __restrict z2, Value in)
{
    Value m1, m2;
    __builtin_memcpy (&m1, z1 + 2 * j, sizeof (Value));
    __builtin_memcpy (&m2, z2 + 2 * j, sizeof (Value));
    const Value out = c[Peaking::B0][j] * in + m1;
    m1 = c[Peaking::B1][j] * in - c[Peaking::A1][j] * out + m2;
    m2 = c[Peaking::B2][j] * in - c[Peaking::A2][j] * out;
    __builtin_memcpy (z1 + 2 * j, &m1, sizeof (Value));
    __builtin_memcpy (z2 + 2 * j, &m2, sizeof (Value));
    return out;
}

template <typename Value>
static void cascade (Peaking& p, double* __restrict z1, double* __restrict z2, Value* x, int numSamples)
{
    alignas (64) double scratchA[Peaking::numCoefficients][N], scratchB[Peaking::numCoefficients][N];
    const int* bands = p.activeBands;
    const int count = p.numActive;
    int k = 0;

    if (count > 0)
    {
        for (; k + 1 < numSamples; k += 2)
        {
            const Coefficients a = coefficientsAt (p, p.glideStep + k + 1, scratchA);
            const Coefficients b = coefficientsAt (p, p.glideStep + k + 2, scratchB);
            Value va = x[k], vb = x[k + 1];

            va = stage (a, bands[0], z1, z2, va);

            for (int i = 1; i < count; ++i)
            {
                va = stage (a, bands[i], z1, z2, va);
                vb = stage (b, bands[i - 1], z1, z2, vb);
            }

            vb = stage (b, bands[count - 1], z1, z2, vb);
            x[k] = va;
            x[k + 1] = vb;
        }

        for (; k < numSamples; ++k)
        {
            const Coefficients a = coefficientsAt (p, p.glideStep + k + 1, scratchA);
            Value v = x[k];

            for (int i = 0; i < count; ++i)
                v = stage (a, bands[i], z1, z2, v);

            x[k] = v;
        }
    }

    advanceGlide (p, numSamples);
}

static void cascadeMono (Peaking& p, Cascade& m, int channel, double* x, int numSamples)
{
    cascade (p, &m.z1[0][channel], &m.z2[0][channel], x, numSamples);
}

static void cascadeStereo (Peaking& p, Cascade& m, double* xy, int numSamples)
{
    cascade (p, &m.z1[0][0], &m.z2[0][0], reinterpret_cast<Double2*> (xy), numSamples);
}

static const FilterBankKernels kernels { analyseStereo, analyseMono, cascadeMono, cascadeStereo, advanceGlide, KERNEL_NAME };
