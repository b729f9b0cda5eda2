// The audio thread never allocates, frees or locks: the audio-thread guard counts every
// allocation at the level of malloc and operator new, every free and every blocking lock or wait
// made inside the engines' process calls, and the count must stay zero.

#include <engines/FilterBankEngine.h>

#include <AudioThreadGuard.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Runs every code path of an engine: all targets, listen on and off, mono and stereo keys,
    odd block sizes, with the guard armed around process and reset only; returns what it
    counted there. */
std::vector<audioguard::Site> guardedProcessing (voren::SpectralEngine& engine)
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
    audioguard::clear();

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
            const audioguard::ScopedArm armed;
            engine.process (m, k, p);
        }

        if (round == 20)
        {
            const audioguard::ScopedArm armed;
            engine.reset();
        }
    }

    return audioguard::sites();
}
} // namespace

TEST (NoAllocation, LiveEngineProcessNeverAllocates)
{
    if (! audioguard::isActive())
        GTEST_SKIP() << audioguard::whyInactive();

    // Every kernel path this processor runs: baseline, AVX2, AVX-512.
    for (const auto* kernels : { &voren::FilterBankKernels::baseline(), voren::FilterBankKernels::avx2(), voren::FilterBankKernels::avx512() })
    {
        if (kernels == nullptr)
            continue;

        SCOPED_TRACE (kernels->name);
        voren::FilterBankEngine engine;
        engine.useKernels (*kernels);
        const auto sites = guardedProcessing (engine);
        EXPECT_TRUE (sites.empty()) << audioguard::describe (sites);
    }
}
