#include <engines/RealFFT.h>

#include <gtest/gtest.h>

#include <TestSignals.h>

#include <cmath>
#include <complex>
#include <memory>
#include <cstdint>
#include <random>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime's count of live heap bytes (its allocator_interface.h, which Debian's
// GCC does not install).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
  #include <AudioThreadGuard.h>
#endif

using voren::RealFFT;

using testSignals::pi;

namespace
{

/** A float buffer aligned as RealFFT requires. */
struct AlignedFloats
{
    explicit AlignedFloats (int n)
        : storage ((size_t) n + RealFFT::alignment / sizeof (float))
    {
        auto address = reinterpret_cast<std::uintptr_t> (storage.data());
        address = (address + RealFFT::alignment - 1) / RealFFT::alignment * RealFFT::alignment;
        data = reinterpret_cast<float*> (address);
    }

    float& operator[] (int i) { return data[i]; }

    std::vector<float> storage;
    float* data = nullptr;
};

/** X[k] = sum x[n] e^(-2 pi i k n / N), in double precision. */
std::vector<std::complex<double>> directDft (const std::vector<double>& x)
{
    const auto n = (int) x.size();
    std::vector<std::complex<double>> spectrum ((size_t) (n / 2 + 1));

    for (int k = 0; k <= n / 2; ++k)
    {
        std::complex<double> sum;

        for (int t = 0; t < n; ++t)
            sum += x[(size_t) t] * std::polar (1.0, -2.0 * pi * (double) ((long long) k * t % n) / n);

        spectrum[(size_t) k] = sum;
    }

    return spectrum;
}

/** x[t] = (1/N) sum over all N bins of X[k] e^(2 pi i k t / N), with X[N - k] = conj (X[k]);
    only the real parts of bins 0 and N/2 take part, as in a conjugate-symmetric spectrum. */
std::vector<double> directInverse (const std::vector<std::complex<double>>& half, int n)
{
    std::vector<double> x ((size_t) n);

    for (int t = 0; t < n; ++t)
    {
        double sum = half[0].real() + half[(size_t) n / 2].real() * ((t % 2) == 0 ? 1.0 : -1.0);

        for (int k = 1; k < n / 2; ++k)
            sum += 2.0 * (half[(size_t) k] * std::polar (1.0, 2.0 * pi * (double) ((long long) k * t % n) / n)).real();

        x[(size_t) t] = sum / n;
    }

    return x;
}

class RealFFTAgainstDft : public ::testing::TestWithParam<int>
{
};

TEST_P (RealFFTAgainstDft, ForwardIsTheUnscaledDftInInterleavedPairs)
{
    const int order = GetParam();
    const int n = 1 << order;
    RealFFT fft;
    fft.prepare (order);
    ASSERT_EQ (fft.getSize(), n);

    std::mt19937 rng ((unsigned) order);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    AlignedFloats time (n);
    std::vector<double> reference ((size_t) n);

    for (int i = 0; i < n; ++i)
        reference[(size_t) i] = time[i] = dist (rng);

    // A guard value past the last bin shows the transform writes no more than N + 2 floats.
    AlignedFloats guarded (n + 3);
    guarded[n + 2] = 12345.0f;

    fft.forward (time.data, guarded.data);
    EXPECT_EQ (guarded[n + 2], 12345.0f);

    const auto expected = directDft (reference);
    // Rounding of a float FFT grows about with sqrt (N) * log2 (N) times the signal's rms.
    const double tolerance = 2e-6 * std::sqrt ((double) n) * order;

    for (int k = 0; k <= n / 2; ++k)
    {
        EXPECT_NEAR (guarded[2 * k], expected[(size_t) k].real(), tolerance) << "bin " << k;
        EXPECT_NEAR (guarded[2 * k + 1], expected[(size_t) k].imag(), tolerance) << "bin " << k;
    }

    // The input survives the forward transform.
    for (int i = 0; i < n; ++i)
        ASSERT_EQ (time[i], (float) reference[(size_t) i]);
}

TEST_P (RealFFTAgainstDft, InverseIsScaledByOneOverNAndIgnoresTheImaginaryEdgeBins)
{
    const int order = GetParam();
    const int n = 1 << order;
    RealFFT fft;
    fft.prepare (order);

    std::mt19937 rng (100u + (unsigned) order);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    AlignedFloats spectrum (n + 2), time (n);
    std::vector<std::complex<double>> reference ((size_t) (n / 2 + 1));

    // Random bins, including non-zero imaginary parts at 0 and N/2 that must not matter.
    for (int k = 0; k <= n / 2; ++k)
    {
        spectrum[2 * k] = dist (rng);
        spectrum[2 * k + 1] = dist (rng);
        reference[(size_t) k] = { spectrum[2 * k], spectrum[2 * k + 1] };
    }

    fft.inverse (spectrum.data, time.data);

    const auto expected = directInverse (reference, n);
    const double tolerance = 2e-6 * order;

    for (int t = 0; t < n; ++t)
        EXPECT_NEAR (time[t], expected[(size_t) t], tolerance) << "sample " << t;
}

TEST_P (RealFFTAgainstDft, ForwardThenInverseIsTheIdentity)
{
    const int order = GetParam();
    const int n = 1 << order;
    RealFFT fft;
    fft.prepare (order);

    std::mt19937 rng (200u + (unsigned) order);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    AlignedFloats time (n), spectrum (n + 2), back (n);

    for (int i = 0; i < n; ++i)
        time[i] = dist (rng);

    fft.forward (time.data, spectrum.data);
    fft.inverse (spectrum.data, back.data);

    for (int i = 0; i < n; ++i)
        EXPECT_NEAR (back[i], time[i], 1e-6 * order) << "sample " << i;
}

TEST_P (RealFFTAgainstDft, PairTransformsCarryTwoSignalsInOneSpectrum)
{
    // Z = X0 + i X1 over all N bins: X0[k] = (Z[k] + conj Z[N - k]) / 2 and
    // X1[k] = (Z[k] - conj Z[N - k]) / 2i, and back again to N (x0 + i x1).
    const int order = GetParam();
    const int n = 1 << order;
    RealFFT fft;
    fft.prepare (order);
    fft.preparePairs();

    std::mt19937 rng (300u + (unsigned) order);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<double> x0 ((size_t) n), x1 ((size_t) n);
    AlignedFloats pair (2 * n), packed (2 * n), back (2 * n);

    for (int i = 0; i < n; ++i)
    {
        x0[(size_t) i] = pair[2 * i] = dist (rng);
        x1[(size_t) i] = pair[2 * i + 1] = dist (rng);
    }

    fft.forwardPair (pair.data, packed.data);
    const auto want0 = directDft (x0), want1 = directDft (x1);
    const double tolerance = 2e-5 * n;

    for (int k = 0; k <= n / 2; ++k)
    {
        const int m = (n - k) % n;
        const std::complex<double> z (packed[2 * k], packed[2 * k + 1]), mirrored (packed[2 * m], -packed[2 * m + 1]);
        const auto got0 = 0.5 * (z + mirrored), got1 = (z - mirrored) / std::complex<double> (0.0, 2.0);
        EXPECT_NEAR (std::abs (got0 - want0[(size_t) k]), 0.0, tolerance) << "bin " << k << " of the first signal";
        EXPECT_NEAR (std::abs (got1 - want1[(size_t) k]), 0.0, tolerance) << "bin " << k << " of the second signal";
    }

    fft.inversePair (packed.data, back.data);

    for (int i = 0; i < n; ++i)
    {
        EXPECT_NEAR (back[2 * i] / n, x0[(size_t) i], 1e-6 * order) << "sample " << i << " of the first signal";
        EXPECT_NEAR (back[2 * i + 1] / n, x1[(size_t) i], 1e-6 * order) << "sample " << i << " of the second signal";
    }
}

// The engines use orders 10 to 12; the small ones take other FFTW code paths (direct codelets).
INSTANTIATE_TEST_SUITE_P (Orders, RealFFTAgainstDft, ::testing::Values (1, 2, 3, 5, 10, 11, 12));

TEST (RealFFT, PreparingAgainReplacesTheSize)
{
    RealFFT fft;
    EXPECT_FALSE (fft.isPrepared());

    fft.prepare (12);
    fft.prepare (10);
    ASSERT_EQ (fft.getSize(), 1024);

    // A unit impulse at 0 gives a flat spectrum of ones over exactly 513 bins at the new size.
    AlignedFloats time (4096), spectrum (4096 + 2);

    for (int i = 0; i < 4096 + 2; ++i)
        spectrum[i] = -7.0f;

    for (int i = 0; i < 4096; ++i)
        time[i] = 0.0f;

    time[0] = 1.0f;
    fft.forward (time.data, spectrum.data);

    for (int k = 0; k <= 512; ++k)
    {
        EXPECT_FLOAT_EQ (spectrum[2 * k], 1.0f) << "bin " << k;
        EXPECT_FLOAT_EQ (spectrum[2 * k + 1], 0.0f) << "bin " << k;
    }

    EXPECT_EQ (spectrum[1026], -7.0f);
}

// FFTW keeps its planner (about 120 KB of solver tables) in a static of its own. Inside the
// plug-in that static is gone when a host unloads the library, so a planner still held then is
// lost, once per load: the last RealFFT to go must hand it back. Counted with the audio-thread
// guard (every allocation and free on this thread), or under a sanitizer, whose runtime owns the
// heap, by the bytes it says are in use.
TEST (RealFFT, TheLastOneToGoLeavesNothingOnTheHeap)
{
    const auto cycle = []
    {
        auto a = std::make_unique<RealFFT>(), b = std::make_unique<RealFFT>();
        a->prepare (12);
        b->prepare (11);
        a.reset();
        b.reset();
    };

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const auto before = __sanitizer_get_current_allocated_bytes();
    cycle();
    cycle();
    EXPECT_EQ (__sanitizer_get_current_allocated_bytes(), before);
#else
    ASSERT_TRUE (audioguard::isActive()) << audioguard::whyInactive();
    audioguard::clear();
    {
        const audioguard::ScopedArm arm;
        cycle();
        cycle();
    }

    const auto allocations = audioguard::totalOf (audioguard::Kind::allocation);
    EXPECT_GT (allocations, 100) << "FFTW's planner and plans";
    EXPECT_EQ (allocations, audioguard::totalOf (audioguard::Kind::free)) << "allocations not freed";
#endif
}

} // namespace
