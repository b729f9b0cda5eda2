#include "STFTKernels.h"

#include "CarvingLaw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace voren
{

namespace
{
    // Levels and gains are computed for every bin of every frame, so they use polynomial log2
    // and exp2 that the compiler vectorises instead of log10f / powf. Their errors (below
    // 5e-5 dB and 1e-6 dB) are far below anything the carving law or the display can show.

    inline std::int32_t bitsOf (float x) noexcept
    {
        std::int32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    inline float floatOf (std::int32_t bits) noexcept
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }

    /** log2 (x) for x >= 0 (0 and denormals give about -127, far below every floor used here).
        Exponent plus a degree-5 fit of log2 (1 + m) on [0, 1), max error 1.5e-5. */
    inline float fastLog2 (float x) noexcept
    {
        const std::int32_t bits = bitsOf (x);
        const auto exponent = (float) ((bits >> 23) - 127); // IEEE 754 single: 8-bit exponent, bias 127
        const float m = floatOf ((bits & 0x007fffff) | 0x3f800000) - 1.0f; // mantissa as 1.m, minus 1

        // Least-squares fit on Chebyshev nodes, reweighted towards equal ripple.
        const float p = 1.44196547f + m * (-0.709661416f + m * (0.417591542f + m * (-0.196264579f + m * 0.0463832799f)));
        return exponent + m * p;
    }

    /** 2^-t for 0 <= t < 126: whole part by the exponent, fraction by a degree-5 fit of
        2^-f - 1 on [0, 1) (max error 6e-8, exact at f = 0, so 2^-0 is exactly 1). */
    inline float fastExp2Negative (float t) noexcept
    {
        const auto whole = (std::int32_t) t;
        const float f = t - (float) whole;
        const float p = -0.693144423f + f * (0.24018671f + f * (-0.0553166876f + f * (0.00922837203f + f * -0.000954031206f)));
        return (1.0f + f * p) * floatOf ((127 - whole) << 23); // 2^-whole built from its biased exponent
    }

    /** sin x and cos x for |x| up to a few thousand: x less the nearest multiple of pi / 2 (in two
        parts, Cody and Waite), then Taylor polynomials on [-pi / 4, pi / 4] (errors below
        4e-5: a phase that far off moves nothing the carve does by more than -88 dB) and the
        quadrant. Rounds to nearest by adding 1.5 * 2^23 and taking it off again,
        which every instruction set does alike. */
    inline void fastSinCos (float x, float& s, float& c) noexcept
    {
        constexpr float twoOverPi = 0.636619772f;
        constexpr float roundingShift = 12582912.0f; // 1.5 * 2^23: adding it leaves no fraction
        constexpr float halfPiHigh = 1.5703125f; // pi / 2 = high + low, high exact in 9 bits
        constexpr float halfPiLow = 4.83826794897e-4f;

        const float q = (x * twoOverPi + roundingShift) - roundingShift;
        const float r = (x - q * halfPiHigh) - q * halfPiLow;
        const float r2 = r * r;

        // Taylor series of sin and cos (1/3!, 1/5!; 1/2!, 1/4!, 1/6!).
        const float sr = r + r * r2 * (-0.166666667f + r2 * 0.00833333333f);
        const float cr = 1.0f + r2 * (-0.5f + r2 * (0.0416666667f + r2 * -0.00138888889f));

        const auto quadrant = (std::int32_t) q;
        const bool swap = (quadrant & 1) != 0;
        const float sinSign = (quadrant & 2) != 0 ? -1.0f : 1.0f;
        const float cosSign = ((quadrant + 1) & 2) != 0 ? -1.0f : 1.0f;
        s = (swap ? cr : sr) * sinSign;
        c = (swap ? sr : cr) * cosSign;
    }

    constexpr float dbPerLog2Power = 3.0102999566f; // 10 log10 (2): 10 log10 (p) = this * log2 (p)
    constexpr float log2PerDbGain = 0.16609640474f; // 0.05 log2 (10): 10^(-0.05 G) = 2^(-G * this)
    constexpr float nepersPerDb = 0.11512925465f; // ln (10) / 20: 10^(-0.05 G) = e^(-G * this)
    constexpr float largestExp2 = 125.0f; // fastExp2Negative's range ends at 126
    constexpr float oneThird = 1.0f / 3.0f;

    // The 0 Hz bin, out of range whenever the low cut is above 0 Hz, is smoothed as if carved by
    // half of bin 1's reduction: that removes the step at 0 Hz that would lengthen the carve's
    // filter, and gives the lowest tones the depth MIX has always given them (a 60 Hz key at
    // amount 50: 10.4 dB against 10.5 dB with bin 0 left whole). Counting bin 1's full
    // reduction would carve them deeper and let the carve of a low bass build up later after a
    // kick than the lookahead allows.
    constexpr float dcShareOfBin1 = 0.5f;
    constexpr float conflictSmoothing = 0.3f; // conflict follows the instant value by 30 % per frame

    inline float levelDb (float power, float offsetDb) noexcept
    {
        return std::max (dbPerLog2Power * fastLog2 (power) + offsetDb, CarvingLaw::floorDb);
    }
} // namespace

namespace baselineMixKernels
{
#define VOREN_MIX_KERNEL
#define VOREN_MIX_KERNEL_NAME "sse2"
#include "STFTKernelsImpl.h"
#undef VOREN_MIX_KERNEL_NAME
#undef VOREN_MIX_KERNEL
} // namespace baselineMixKernels

// The same loops for AVX2, in this file: the function attribute limits AVX2 to these functions
// (and whatever is inlined into them), so no shared inline code compiled for AVX2 can be picked
// for the baseline path.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define VOREN_HAS_AVX2_MIX_KERNELS 1

namespace avx2MixKernels
{
#define VOREN_MIX_KERNEL __attribute__ ((target ("avx2")))
#define VOREN_MIX_KERNEL_NAME "avx2"
#include "STFTKernelsImpl.h"
#undef VOREN_MIX_KERNEL_NAME
#undef VOREN_MIX_KERNEL
} // namespace avx2MixKernels
#endif

const STFTKernels& STFTKernels::baseline()
{
    return baselineMixKernels::kernels;
}

const STFTKernels* STFTKernels::avx2()
{
#if VOREN_HAS_AVX2_MIX_KERNELS
    // __builtin_cpu_supports also checks that the operating system saves the AVX registers.
    static const bool supported = __builtin_cpu_supports ("avx2");
    return supported ? &avx2MixKernels::kernels : nullptr;
#else
    return nullptr;
#endif
}

const STFTKernels& STFTKernels::select()
{
    if (auto* k = avx2())
        return *k;

    return baseline();
}

} // namespace voren
