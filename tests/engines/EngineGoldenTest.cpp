// Golden numbers of each engine's output for a fixed input: they guard refactors of the DSP.
// When a change is meant to alter the sound, re-derive the numbers from the failure message and
// say why in the commit.

#include <engines/FilterBankEngine.h>
#include <engines/STFTEngine.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
/** A fixed pseudo-random signal, the same on every platform. */
struct Lcg
{
    std::uint32_t state;
    float next() noexcept
    {
        state = state * 1664525u + 1013904223u;
        return (float) ((double) (state >> 8) / 8388608.0 - 1.0);
    }
};

struct GoldenInput
{
    juce::AudioBuffer<float> track, key;
};

GoldenInput goldenInput (double sampleRate, int samples)
{
    GoldenInput in { juce::AudioBuffer<float> (2, samples), juce::AudioBuffer<float> (2, samples) };
    Lcg noise { 12345u };

    for (int i = 0; i < samples; ++i)
    {
        const double t = i / sampleRate;
        const float bass = 0.4f * (float) std::sin (2.0 * 3.141592653589793 * 60.0 * t);
        const float kickEnv = (float) std::exp (-std::fmod (t, 0.25) * 30.0);
        const float kick = 3.0f * kickEnv * (float) std::sin (2.0 * 3.141592653589793 * (50.0 + 100.0 * kickEnv) * t);
        in.track.setSample (0, i, bass + 0.05f * noise.next());
        in.track.setSample (1, i, 0.8f * bass + 0.05f * noise.next());
        in.key.setSample (0, i, kick + 0.3f * kickEnv * noise.next());
        in.key.setSample (1, i, kick);
    }

    return in;
}

/** Every feature of the law in play: a partial depth, tilted release, a carve range, weighting. */
voren::EngineParameters goldenParameters()
{
    voren::EngineParameters p;
    p.amount = 0.8f;
    p.attackMs = 5.0f;
    p.releaseMs = 120.0f;
    p.tilt = 0.4f;
    p.lowCutHz = 30.0f;
    p.highCutHz = 8000.0f;
    p.psycho = true;
    return p;
}

struct Fingerprint
{
    double rms[2];
    double samples[4];
};

Fingerprint fingerprint (const juce::AudioBuffer<float>& b)
{
    Fingerprint f {};

    for (int ch = 0; ch < 2; ++ch)
        f.rms[ch] = b.getRMSLevel (ch, 0, b.getNumSamples());

    const int at[] = { 1000, 6000, 12345, 23999 };
    for (int i = 0; i < 4; ++i)
        f.samples[i] = b.getSample (i % 2, at[i]);

    return f;
}

void expectFingerprint (const Fingerprint& got, const Fingerprint& want)
{
    // Loose enough for the FMA and baseline kernels to agree, tight enough to see any change
    // of the algorithm.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR (got.rms[ch], want.rms[ch], 1.0e-5) << "rms " << ch;

    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (got.samples[i], want.samples[i], 1.0e-5) << "sample " << i;

    std::printf ("fingerprint: { { %.9g, %.9g }, { %.9g, %.9g, %.9g, %.9g } }\n",
                 got.rms[0], got.rms[1], got.samples[0], got.samples[1], got.samples[2], got.samples[3]);
}
} // namespace

// Every kernel path (baseline SSE2, AVX2/FMA, AVX-512) carves the golden input to the same
// fingerprint, and sample for sample to within kernelRoundingTolerance of the baseline path: the
// paths differ only in rounding (fused multiply-adds, the order of a few operations), which the
// redesign threshold of the filters can turn into a slightly different cut for a while.
TEST (EngineGolden, LiveEngineOutputIsUnchangedOnEveryKernelPath)
{
    constexpr double fs = 48000.0;
    constexpr float kernelRoundingTolerance = 1.0e-5f; // -100 dB of full scale

    // Without focus the engine carves as it always has; with focus, as the focused detector does.
    const std::pair<bool, Fingerprint> wanted[] = {
        { false, { { 0.135608122, 0.111079425 }, { -0.0161942877, 0.0744659975, 0.124506913, -0.181408852 } } },
        { true, { { 0.140987247, 0.113015406 }, { -0.00205578725, 0.0628943369, 0.120017849, -0.17025809 } } },
    };

    for (const auto& [focus, want] : wanted)
    {
        SCOPED_TRACE (focus ? "focus" : "no focus");
        juce::AudioBuffer<float> baselineOutput;

        for (const auto* kernels : { &voren::FilterBankKernels::baseline(), voren::FilterBankKernels::avx2(), voren::FilterBankKernels::avx512() })
        {
            if (kernels == nullptr)
                continue;

            SCOPED_TRACE (kernels->name);
            auto in = goldenInput (fs, 24000);
            voren::FilterBankEngine e;
            e.useKernels (*kernels);
            e.prepare (fs, 256, 2);

            auto p = goldenParameters();
            p.focus = focus;

            for (int pos = 0; pos < 24000; pos += 100)
            {
                p.target = pos < 12000 ? voren::Target::Stereo : voren::Target::Mid;
                juce::AudioBuffer<float> m (in.track.getArrayOfWritePointers(), 2, pos, 100);
                juce::AudioBuffer<float> k (in.key.getArrayOfWritePointers(), 2, pos, 100);
                e.process (m, k, p);
            }

            expectFingerprint (fingerprint (in.track), want);

            if (baselineOutput.getNumSamples() == 0)
            {
                baselineOutput = in.track;
                continue;
            }

            float largest = 0.0f;

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 24000; ++i)
                    largest = std::max (largest, std::abs (in.track.getSample (ch, i) - baselineOutput.getSample (ch, i)));

            EXPECT_LE (largest, kernelRoundingTolerance);
            std::printf ("%s: largest difference from the baseline path %.3g\n", kernels->name, (double) largest);
        }
    }
}

// The MIX engine's baseline (SSE2) and AVX2 loops carve the golden input bit for bit alike, to
// the stored fingerprint.
TEST (EngineGolden, MixEngineOutputIsUnchangedOnEveryKernelPath)
{
    constexpr double fs = 48000.0;
    const Fingerprint want { { 0.194859803, 0.17427516 }, { 0.0, 0.0643556416, 0.14383252, -0.352695018 } }; // the first point lies in the latency
    juce::AudioBuffer<float> baselineOutput;

    for (const bool baseline : { true, false })
    {
        auto in = goldenInput (fs, 24000);
        auto engine = std::make_unique<voren::STFTEngine>(); // large: kept on the heap
        engine->useBaselineKernels (baseline);
        SCOPED_TRACE (engine->getKernelName());
        engine->prepare (fs, 256, 2);

        auto p = goldenParameters();

        for (int pos = 0; pos < 24000; pos += 100)
        {
            p.target = pos < 12000 ? voren::Target::Stereo : voren::Target::Side;
            juce::AudioBuffer<float> m (in.track.getArrayOfWritePointers(), 2, pos, 100);
            juce::AudioBuffer<float> k (in.key.getArrayOfWritePointers(), 2, pos, 100);
            engine->process (m, k, p);
        }

        expectFingerprint (fingerprint (in.track), want);

        if (baseline)
        {
            baselineOutput = in.track;
            continue;
        }

        for (int ch = 0; ch < 2; ++ch)
            EXPECT_EQ (std::memcmp (in.track.getReadPointer (ch), baselineOutput.getReadPointer (ch), 24000 * sizeof (float)), 0)
                << "channel " << ch << " differs from the baseline path";
    }
}
