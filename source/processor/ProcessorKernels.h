#pragma once

#include "VorenAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

/** The per-sample kernels of VorenAudioProcessor's audio path: sanitising, sidechain
    conditioning and the output mix, four samples at a time. */
namespace voren::processorkernels
{
// The per-sample work around the engine runs four samples at a time in the compiler's vector
// types (SSE2 on baseline x86-64), each lane computing exactly what the scalar tail computes.
typedef float Float4 __attribute__ ((vector_size (16)));
typedef std::int32_t Int4 __attribute__ ((vector_size (16)));
typedef double Double2 __attribute__ ((vector_size (16)));

inline Float4 load4 (const float* p) noexcept
{
    Float4 v;
    std::memcpy (&v, p, sizeof (v));
    return v;
}

inline void store4 (float* p, Float4 v) noexcept { std::memcpy (p, &v, sizeof (v)); }

inline Float4 splat (float x) noexcept { return Float4 { x, x, x, x }; }

/** NaN becomes 0, everything else is limited to +-10000. */
inline float sanitised (float x) noexcept
{
    constexpr float limit = VorenAudioProcessor::sanitiseLimit;
    const float finiteOrZero = x == x ? x : 0.0f;
    return finiteOrZero < -limit ? -limit : (finiteOrZero > limit ? limit : finiteOrZero);
}

inline Float4 sanitised (Float4 x) noexcept
{
    const Float4 limit = splat (VorenAudioProcessor::sanitiseLimit);
    const Float4 finiteOrZero = x == x ? x : splat (0.0f);
    return finiteOrZero < -limit ? -limit : (finiteOrZero > limit ? limit : finiteOrZero);
}

inline Float4 magnitude (Float4 x) noexcept
{
    Int4 bits;
    std::memcpy (&bits, &x, sizeof (bits));
    bits &= 0x7fffffff;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

inline float largestOf (Float4 v) noexcept { return std::max (std::max (v[0], v[1]), std::max (v[2], v[3])); }

/** Sanitises count samples in place and copies them into copy (when not null); one pass. */
inline void sanitiseAndCopy (float* samples, float* copy, int count) noexcept
{
    int i = 0;

    for (; i + 4 <= count; i += 4)
    {
        const auto v = sanitised (load4 (samples + i));
        store4 (samples + i, v);

        if (copy != nullptr)
            store4 (copy + i, v);
    }

    for (; i < count; ++i)
    {
        samples[i] = sanitised (samples[i]);

        if (copy != nullptr)
            copy[i] = samples[i];
    }
}

/** One sidechain channel into dest in one pass: source sanitised (silence when null), scaled by
    the trim (the ramp's values, or the constant trim when trimRamp is null). Returns the largest
    magnitude before the trim. */
inline float conditionSidechain (const float* source, float* dest, int count, const float* trimRamp, float trim) noexcept
{
    if (source == nullptr)
    {
        std::fill (dest, dest + count, 0.0f);
        return 0.0f;
    }

    Float4 peak4 = splat (0.0f);
    float peak = 0.0f;
    int i = 0;

    for (; i + 4 <= count; i += 4)
    {
        const auto v = sanitised (load4 (source + i));
        const auto m = magnitude (v);
        peak4 = m > peak4 ? m : peak4;
        store4 (dest + i, v * (trimRamp != nullptr ? load4 (trimRamp + i) : splat (trim)));
    }

    for (; i < count; ++i)
    {
        const float v = sanitised (source[i]);
        peak = std::max (peak, std::abs (v));
        dest[i] = v * (trimRamp != nullptr ? trimRamp[i] : trim);
    }

    return std::max (peak, largestOf (peak4));
}

/** A ramp's value at sample i: its values while it moves, else its one resting value. */
struct RampValues
{
    const float* values; // null while resting
    float resting;

    Float4 at4 (int i) const noexcept { return values != nullptr ? load4 (values + i) : splat (resting); }
    float at (int i) const noexcept { return values != nullptr ? values[i] : resting; }
};

/** The output of one channel, in place over the engine's output: the dry/wet mix, delta, output
    gain, bypass to the aligned dry signal and the engine-switch fade. Adds the squares of the
    result to sumSquares (double precision, four partial sums) and returns its largest magnitude. */
inline float mixChannel (const float* dry, float* out, int count, RampValues w, RampValues o, RampValues d, RampValues b, RampValues f, double& sumSquares) noexcept
{
    Float4 peak4 = splat (0.0f);
    Double2 squaresLow = { 0.0, 0.0 }, squaresHigh = { 0.0, 0.0 };
    int i = 0;

    for (; i + 4 <= count; i += 4)
    {
        const auto x = load4 (dry + i);
        const auto wet = load4 (out + i);
        const auto mixed = x + (wet - x) * w.at4 (i);
        auto y = mixed + ((x - mixed) - mixed) * d.at4 (i); // d = 1: what the carve removed
        y *= o.at4 (i);
        y = x + (y - x) * b.at4 (i); // b = 0: the aligned dry signal
        y *= f.at4 (i);
        store4 (out + i, y);

        const auto m = magnitude (y);
        peak4 = m > peak4 ? m : peak4;
        const Double2 low = { (double) y[0], (double) y[1] }, high = { (double) y[2], (double) y[3] };
        squaresLow += low * low;
        squaresHigh += high * high;
    }

    float peak = largestOf (peak4);
    double tail = 0.0;

    for (; i < count; ++i)
    {
        const float x = dry[i];
        const float mixed = x + (out[i] - x) * w.at (i);
        float y = mixed + ((x - mixed) - mixed) * d.at (i);
        y *= o.at (i);
        y = x + (y - x) * b.at (i);
        y *= f.at (i);
        out[i] = y;
        peak = std::max (peak, std::abs (y));
        tail += (double) y * (double) y;
    }

    sumSquares += ((squaresLow[0] + tail) + squaresLow[1]) + (squaresHigh[0] + squaresHigh[1]);
    return peak;
}

/** The ramp's values for the next count samples, written to storage while it moves; a resting
    ramp gives its one value without filling anything. */
inline RampValues nextValues (juce::SmoothedValue<float>& ramp, float* storage, int count) noexcept
{
    if (! ramp.isSmoothing())
        return { nullptr, ramp.getTargetValue() };

    for (int i = 0; i < count; ++i)
        storage[i] = ramp.getNextValue();

    return { storage, 0.0f };
}
} // namespace voren::processorkernels
