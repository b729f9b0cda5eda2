#include "RealFFT.h"

#include <juce_core/juce_core.h>

#include <fftw3.h>

#include <cstdint>
#include <mutex>

namespace voren
{

namespace
{
    // FFTW's planner keeps global state and must only be entered by one thread at a time; every
    // RealFFT in the process plans and destroys its plans under this lock. Executing a plan
    // needs no lock.
    std::mutex& plannerMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    // How many RealFFTs hold plans, guarded by plannerMutex(). FFTW builds its planner (the
    // solver tables, about 120 KB) on the first plan and keeps it in a static of its own until
    // fftwf_cleanup(); linked into the plug-in, that static goes when a host unloads the plug-in
    // and the planner would be lost with it, once per load. So the last RealFFT to let go of its
    // plans hands the planner back, and the next prepare() builds it again (a few milliseconds,
    // off the audio thread).
    int plannedCount = 0;

    // ESTIMATE picks the plan from FFTW's cost model, the same one every time on the same
    // processor, so the plug-in's output is bit for bit repeatable from run to run (MEASURE
    // times candidates instead: about a fifth faster here, but its choice, and with it the
    // rounding, changes between runs). NO_BUFFERING keeps the planner away from the buffered
    // solvers, the only ones that allocate scratch memory while they execute.
    constexpr unsigned planFlags = FFTW_ESTIMATE | FFTW_NO_BUFFERING;

    constexpr int maxOrder = 16; // 65536 points, far beyond the 4096 the engines use

    // The scaling loop, compiled for baseline x86-64 and again for AVX2 and chosen at run time
    // (not by the loader: GNU indirect functions run during relocation, before a sanitizer's
    // runtime is up). Both give identical results.
    void scaleBaseline (float* __restrict x, float scale, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] *= scale;
    }

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    __attribute__ ((target ("avx2"))) void scaleAvx2 (float* __restrict x, float scale, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] *= scale;
    }

    /** Asked first by prepare(), so the audio thread only ever reads the answer. */
    bool hasAvx2() noexcept
    {
        // __builtin_cpu_supports also checks that the operating system saves the AVX registers.
        static const bool supported = __builtin_cpu_supports ("avx2");
        return supported;
    }

    void scaleInPlace (float* x, float scale, int n) noexcept
    {
        if (hasAvx2())
            scaleAvx2 (x, scale, n);
        else
            scaleBaseline (x, scale, n);
    }
#else
    bool hasAvx2() noexcept
    {
        return false;
    }

    void scaleInPlace (float* x, float scale, int n) noexcept
    {
        scaleBaseline (x, scale, n);
    }
#endif

    [[maybe_unused]] bool isAligned (const void* p) noexcept
    {
        return reinterpret_cast<std::uintptr_t> (p) % RealFFT::alignment == 0;
    }

    // fftwf_malloc aligns for FFTW's own SIMD needs only; the plans are made on buffers aligned
    // like the ones callers must pass.
    struct AlignedBuffer
    {
        explicit AlignedBuffer (std::size_t numFloats)
            : raw (static_cast<float*> (fftwf_malloc (numFloats * sizeof (float) + RealFFT::alignment)))
        {
            auto address = reinterpret_cast<std::uintptr_t> (raw);
            address = (address + RealFFT::alignment - 1) / RealFFT::alignment * RealFFT::alignment;
            data = reinterpret_cast<float*> (address);
        }

        ~AlignedBuffer() { fftwf_free (raw); }

        AlignedBuffer (const AlignedBuffer&) = delete;
        AlignedBuffer& operator= (const AlignedBuffer&) = delete;

        float* raw = nullptr;
        float* data = nullptr;
    };
} // namespace

RealFFT::~RealFFT()
{
    release();
}

void RealFFT::release() noexcept
{
    const std::lock_guard<std::mutex> lock (plannerMutex());
    const bool hadPlans = forwardPlan != nullptr || inversePlan != nullptr;

    if (forwardPlan != nullptr)
        fftwf_destroy_plan (static_cast<fftwf_plan> (forwardPlan));

    if (inversePlan != nullptr)
        fftwf_destroy_plan (static_cast<fftwf_plan> (inversePlan));

    if (forwardPairPlan != nullptr)
        fftwf_destroy_plan (static_cast<fftwf_plan> (forwardPairPlan));

    if (inversePairPlan != nullptr)
        fftwf_destroy_plan (static_cast<fftwf_plan> (inversePairPlan));

    // No plan is left anywhere in the process once the count reaches zero, and only then may
    // fftwf_cleanup() run.
    if (hadPlans && --plannedCount == 0)
        fftwf_cleanup();

    forwardPlan = nullptr;
    inversePlan = nullptr;
    forwardPairPlan = nullptr;
    inversePairPlan = nullptr;
    size = 0;
}

void RealFFT::prepare (int order)
{
    jassert (order >= 1 && order <= maxOrder);
    order = juce::jlimit (1, maxOrder, order);

    release();

    const int n = 1 << order;
    AlignedBuffer time ((std::size_t) n);
    AlignedBuffer spectrum ((std::size_t) n + 2);
    auto* bins = reinterpret_cast<fftwf_complex*> (spectrum.data);

    const std::lock_guard<std::mutex> lock (plannerMutex());
    forwardPlan = fftwf_plan_dft_r2c_1d (n, time.data, bins, planFlags);
    inversePlan = fftwf_plan_dft_c2r_1d (n, bins, time.data, planFlags);
    jassert (forwardPlan != nullptr && inversePlan != nullptr);

    if (forwardPlan != nullptr || inversePlan != nullptr)
        ++plannedCount;

    size = n;
    inverseScale = 1.0f / (float) n;
    hasAvx2(); // answered here, off the audio thread
}

void RealFFT::preparePairs()
{
    jassert (isPrepared());

    if (! isPrepared() || forwardPairPlan != nullptr)
        return;

    const int n = size;
    AlignedBuffer pairIn ((std::size_t) (2 * n));
    AlignedBuffer pairOut ((std::size_t) (2 * n));
    auto* pairInPoints = reinterpret_cast<fftwf_complex*> (pairIn.data);
    auto* pairOutPoints = reinterpret_cast<fftwf_complex*> (pairOut.data);

    const std::lock_guard<std::mutex> lock (plannerMutex());
    forwardPairPlan = fftwf_plan_dft_1d (n, pairInPoints, pairOutPoints, FFTW_FORWARD, planFlags);
    inversePairPlan = fftwf_plan_dft_1d (n, pairInPoints, pairOutPoints, FFTW_BACKWARD, planFlags);
    jassert (forwardPairPlan != nullptr && inversePairPlan != nullptr);
}

void RealFFT::forward (const float* timeIn, float* spectrumOut) const noexcept
{
    jassert (isPrepared());
    jassert (isAligned (timeIn) && isAligned (spectrumOut));

    // The plan preserves its input (FFTW's default for real-to-complex), so the cast is safe.
    fftwf_execute_dft_r2c (static_cast<fftwf_plan> (forwardPlan),
                           const_cast<float*> (timeIn),
                           reinterpret_cast<fftwf_complex*> (spectrumOut));
}

void RealFFT::inverse (float* spectrumIn, float* timeOut) const noexcept
{
    jassert (isPrepared());
    jassert (isAligned (spectrumIn) && isAligned (timeOut));

    fftwf_execute_dft_c2r (static_cast<fftwf_plan> (inversePlan),
                           reinterpret_cast<fftwf_complex*> (spectrumIn),
                           timeOut);

    scaleInPlace (timeOut, inverseScale, size);
}

void RealFFT::forwardPair (const float* interleavedIn, float* packedSpectrumOut) const noexcept
{
    jassert (forwardPairPlan != nullptr);
    jassert (isAligned (interleavedIn) && isAligned (packedSpectrumOut));

    // An out-of-place complex plan preserves its input, so the cast is safe.
    fftwf_execute_dft (static_cast<fftwf_plan> (forwardPairPlan),
                       reinterpret_cast<fftwf_complex*> (const_cast<float*> (interleavedIn)),
                       reinterpret_cast<fftwf_complex*> (packedSpectrumOut));
}

void RealFFT::inversePair (const float* packedSpectrumIn, float* interleavedOut) const noexcept
{
    jassert (inversePairPlan != nullptr);
    jassert (isAligned (packedSpectrumIn) && isAligned (interleavedOut));

    fftwf_execute_dft (static_cast<fftwf_plan> (inversePairPlan),
                       reinterpret_cast<fftwf_complex*> (const_cast<float*> (packedSpectrumIn)),
                       reinterpret_cast<fftwf_complex*> (interleavedOut));
}

} // namespace voren
