#pragma once

#include <cstddef>

namespace voren
{

/** A real-only FFT of 2^order points with the layout and scaling of juce::dsp::FFT's real-only
    transforms, computed by FFTW in single precision.

    The spectrum is held as interleaved (real, imaginary) pairs for bins 0 to N/2, N + 2 floats.
    The forward transform is unscaled; the inverse reads bins 0 to N/2, treats the spectrum as
    conjugate-symmetric (the imaginary parts of bins 0 and N/2 are ignored) and scales by 1/N,
    so forward then inverse is the identity.

    Unlike juce::dsp::FFT the transforms are out of place: the plans are made for buffers aligned
    to `alignment` bytes, which lets FFTW use its SIMD code, and every buffer passed in must be
    aligned the same way. prepare() allocates and plans; forward() and inverse() never allocate,
    lock or block and may run on the audio thread.
*/
class RealFFT
{
public:
    /** Byte alignment every buffer handed to forward() and inverse() must have. */
    static constexpr std::size_t alignment = 64; // one cache line; more than any FFTW SIMD kernel needs

    RealFFT() = default;
    ~RealFFT();

    RealFFT (const RealFFT&) = delete;
    RealFFT& operator= (const RealFFT&) = delete;

    /** Plans both transforms for 2^order points (order 1 to 16), replacing any previous plans.
        Allocates and takes a lock: never call it on the audio thread. */
    void prepare (int order);

    /** True once prepare() has planned a size. */
    bool isPrepared() const noexcept { return forwardPlan != nullptr; }

    /** The transform size N in points (0 before prepare()). */
    int getSize() const noexcept { return size; }

    /** Forward transform: reads N samples from timeIn and writes the unscaled spectrum, bins 0 to
        N/2, into spectrumOut (N + 2 floats). The buffers must not overlap. */
    void forward (const float* timeIn, float* spectrumOut) const noexcept;

    /** Inverse transform: reads bins 0 to N/2 from spectrumIn and writes N samples, scaled by 1/N,
        into timeOut. spectrumIn is used as scratch space and holds garbage afterwards. */
    void inverse (float* spectrumIn, float* timeOut) const noexcept;

    /** Plans the pair transforms below for the size prepare() planned, once (prepare() drops
        them). They are planned apart because a complex plan made alongside slows the real
        transforms of a process that does not use it. Allocates and takes a lock: never call it
        on the audio thread. */
    void preparePairs();

    /** Two real signals at once (needs preparePairs()): reads N complex points (interleaved), x0[l] + i x1[l], and
        writes their unscaled N-point complex spectrum Z = X0 + i X1 (2N floats), from which
        X0[k] = (Z[k] + conj Z[N - k]) / 2 and X1[k] = (Z[k] - conj Z[N - k]) / 2i. One complex
        transform costs less than two real ones. The buffers must not overlap. */
    void forwardPair (const float* interleavedIn, float* packedSpectrumOut) const noexcept;

    /** The inverse of forwardPair(), unscaled: N complex points, N (y0[l] + i y1[l]), from the
        packed spectrum Y0 + i Y1 (2N floats). Reads the spectrum without changing it. */
    void inversePair (const float* packedSpectrumIn, float* interleavedOut) const noexcept;

private:
    void release() noexcept;

    int size = 0;
    float inverseScale = 1.0f;
    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;
    void* forwardPairPlan = nullptr;
    void* inversePairPlan = nullptr;
};

} // namespace voren
