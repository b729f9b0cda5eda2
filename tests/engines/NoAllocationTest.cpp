// The audio thread never allocates: every operator new in this test binary is counted, and the
// engines' process calls must not add to the count.

#include <engines/FilterBankEngine.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<long> allocations { 0 };
}

void* operator new (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace
{
/** Runs every code path of an engine: all targets, listen on and off, mono and stereo keys,
    odd block sizes, and counts allocations inside process only. */
long allocationsWhileProcessing (voren::SpectralEngine& engine)
{
    engine.prepare (48000.0, 512, 2);
    juce::AudioBuffer<float> main (2, 1024), stereoKey (2, 1024), monoKey (1, 1024);

    for (int i = 0; i < 1024; ++i)
        for (auto* b : { &main, &stereoKey })
            for (int ch = 0; ch < 2; ++ch)
                b->setSample (ch, i, (float) std::sin (i * 0.05 * (ch + 1)));

    monoKey.copyFrom (0, 0, stereoKey, 0, 0, 1024);

    voren::EngineParameters p;
    p.amount = 1.0f;
    const long before = allocations.load();

    for (int round = 0; round < 40; ++round)
    {
        p.target = (voren::Target) (round % 5);
        p.listen = (round / 5) % 2 == 1;
        p.psycho = round % 3 == 0;
        p.lowCutHz = round % 4 == 0 ? 200.0f : 20.0f;

        for (int pos = 0, block = 1; pos + block <= 1024; pos += block, block = block % 97 + 13)
        {
            juce::AudioBuffer<float> m (main.getArrayOfWritePointers(), 2, pos, block);
            auto& key = round % 2 == 0 ? stereoKey : monoKey;
            juce::AudioBuffer<float> k (key.getArrayOfWritePointers(), key.getNumChannels(), pos, block);
            engine.process (m, k, p);
        }

        if (round == 20)
            engine.reset();
    }

    return allocations.load() - before;
}
} // namespace

TEST (NoAllocation, LiveEngineProcessNeverAllocates)
{
    // Every kernel path this processor runs: baseline, AVX2, AVX-512.
    for (const auto* kernels : { &voren::FilterBankKernels::baseline(), voren::FilterBankKernels::avx2(), voren::FilterBankKernels::avx512() })
    {
        if (kernels == nullptr)
            continue;

        SCOPED_TRACE (kernels->name);
        voren::FilterBankEngine engine;
        engine.useKernels (*kernels);
        EXPECT_EQ (allocationsWhileProcessing (engine), 0);
    }
}
