#include <engines/CarvingLaw.h>
#include <engines/FilterBankEngine.h>

#include <gtest/gtest.h>

#include <TestSignals.h>

#include <complex>
#include <cstring>
#include <memory>
#include <random>

using voren::CarvingLaw;
using voren::EngineParameters;
using voren::FilterBankEngine;
using voren::Target;

namespace
{
using testSignals::noise;
using testSignals::pi;
using testSignals::silence;
using testSignals::sine;

/** Runs the whole buffers through the engine in blocks of blockSize samples. */
void run (FilterBankEngine& e, juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>& key, const EngineParameters& p, int blockSize = 32)
{
    for (int pos = 0; pos < main.getNumSamples(); pos += blockSize)
    {
        const int n = std::min (blockSize, main.getNumSamples() - pos);
        juce::AudioBuffer<float> m (main.getArrayOfWritePointers(), main.getNumChannels(), pos, n);
        juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), key.getNumChannels(), pos, n);
        e.process (m, k, p);
    }
}

bool bitIdentical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}

/** Magnitude response of the analysis band-pass of a band: the constant-0-dB-peak band-pass of
    the audio EQ cookbook, Q = 3.2, evaluated on the unit circle. */
std::complex<double> bandPassResponse (double centreHz, double hz, double sampleRate)
{
    const double w0 = 2.0 * pi * centreHz / sampleRate;
    const double alpha = std::sin (w0) / 6.4;
    const std::complex<double> z1 = std::polar (1.0, -2.0 * pi * hz / sampleRate);
    const std::complex<double> z2 = z1 * z1;
    return (alpha - alpha * z2) / ((1.0 + alpha) - 2.0 * std::cos (w0) * z1 + (1.0 - alpha) * z2);
}

EngineParameters parameters (float amount = 1.0f)
{
    EngineParameters p;
    p.amount = amount;
    p.attackMs = 10.0f;
    p.releaseMs = 100.0f;
    p.tilt = 0.0f;
    p.lowCutHz = 20.0f;
    p.highCutHz = 20000.0f;
    p.target = Target::Stereo;
    return p;
}

/** Every kernel path this processor runs: baseline, AVX2, AVX-512. */
std::vector<const voren::FilterBankKernels*> kernelChoices()
{
    std::vector<const voren::FilterBankKernels*> choices { &voren::FilterBankKernels::baseline() };

    for (const auto* k : { voren::FilterBankKernels::avx2(), voren::FilterBankKernels::avx512() })
        if (k != nullptr)
            choices.push_back (k);

    return choices;
}
} // namespace

TEST (FilterBankEngine, BandCentresSpanTwentyHertzToTheTopOfTheBank)
{
    FilterBankEngine e;

    e.prepare (48000.0, 512, 2);
    const std::pair<int, float> at48k[] = { { 0, 22.3f }, { 1, 27.6f }, { 2, 34.3f }, { 3, 42.6f }, { 4, 52.8f }, { 18, 1084.9f }, { 29, 11658.8f }, { 30, 14467.9f }, { 31, 17953.7f } };
    for (auto [band, hz] : at48k)
        EXPECT_NEAR (e.getBandCentreHz (band), hz, 0.05f) << "band " << band;

    e.prepare (44100.0, 512, 2);
    EXPECT_NEAR (e.getBandCentreHz (31), 17816.8f, 0.05f);
    EXPECT_NEAR (e.getBandCentreHz (0), 22.3f, 0.05f);
    EXPECT_EQ (e.getLatencySamples(), 0);
}

// The promise users rely on: with nothing to carve the track is untouched, bit for bit, on
// every instruction-set path, every target and every channel count, with and without focus.
TEST (FilterBankEngine, TrackPassesBitForBitAtRest)
{
    for (const auto* kernels : kernelChoices())
    {
        for (int channels : { 1, 2 })
        {
            for (int t = 0; t <= 4; ++t)
            {
                const bool focus = t % 2 == 1; // every path and channel count sees both
                SCOPED_TRACE (std::string (kernels->name) + " channels " + std::to_string (channels) + " target " + std::to_string (t) + (focus ? " focus" : ""));
                FilterBankEngine e;
                e.useKernels (*kernels);
                e.prepare (48000.0, 512, channels);

                auto p = parameters (0.0f);
                p.target = (Target) t;
                p.focus = focus;

                // A loud key with amount 0, then a silent key with full amount.
                const auto track = noise (channels, 48000, 0.9f, 1);
                auto out = track;
                run (e, out, sine (2, 48000, 1000.0, 4.0f, 48000.0), p, 37);
                EXPECT_TRUE (bitIdentical (out, track));

                FilterBankEngine fresh;
                fresh.useKernels (*kernels);
                fresh.prepare (48000.0, 512, channels);
                p.amount = 1.0f;
                out = track;
                run (fresh, out, silence (2, 48000), p, 64);
                EXPECT_TRUE (bitIdentical (out, track));
            }
        }
    }
}

// The host's block size never changes the output, bit for bit, on every kernel path: across
// control ticks, glides, a target cross-fade, focus on and off, and listening on and off (whose
// sample-by-sample stretches take another route through the cascade than whole chunks do).
TEST (FilterBankEngine, OutputIsIndependentOfTheBlockSize)
{
    const double fs = 48000.0;
    const int length = 9600;
    const auto key = noise (2, length, 2.0f, 30);
    const auto track = noise (2, length, 0.3f, 31);

    // The parameters change at fixed samples, whatever the blocks.
    const int changes[] = { 1200, 2400, 6000, 7000, 7400, 7600 };
    const auto parametersAt = [] (int sample)
    {
        auto p = parameters (1.0f);
        p.target = sample >= 2400 && sample < 6000 ? Target::Mid : Target::Stereo;
        p.focus = sample >= 1200 && sample < 7400;
        p.listen = sample >= 7000 && sample < 7600;
        return p;
    };

    for (const auto* kernels : kernelChoices())
    {
        SCOPED_TRACE (kernels->name);
        juce::AudioBuffer<float> reference;

        for (int blockSize : { 1, 7, 16, 32, 100, 509 })
        {
            FilterBankEngine e;
            e.useKernels (*kernels);
            e.prepare (fs, 512, 2);
            auto out = track;

            for (int pos = 0; pos < length;)
            {
                int n = std::min (blockSize, length - pos);

                for (int change : changes)
                    if (pos < change && pos + n > change)
                        n = change - pos;

                juce::AudioBuffer<float> m (out.getArrayOfWritePointers(), 2, pos, n);
                juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), 2, pos, n);
                e.process (m, k, parametersAt (pos));
                pos += n;
            }

            if (blockSize == 1)
                reference = out;
            else
                EXPECT_TRUE (bitIdentical (out, reference)) << "block size " << blockSize;
        }

        EXPECT_FALSE (bitIdentical (reference, track)); // it did carve
    }
}

TEST (FilterBankEngine, TrackPassesBitForBitAgainOnceReductionsHaveDecayed)
{
    for (const auto* kernels : kernelChoices())
    {
        SCOPED_TRACE (kernels->name);
        FilterBankEngine e;
        e.useKernels (*kernels);
        e.prepare (48000.0, 512, 2);
        auto p = parameters (1.0f);
        p.releaseMs = 20.0f;

        auto carved = noise (2, 24000, 0.5f, 2);
        const auto before = carved;
        run (e, carved, noise (2, 24000, 2.0f, 3), p);
        EXPECT_FALSE (bitIdentical (carved, before));
        EXPECT_GT (e.getMaxReductionDb(), 10.0f);

        // Silence on the key: after the release every band is an identity again.
        auto settle = noise (2, 48000, 0.5f, 4);
        run (e, settle, silence (2, 48000), p);
        EXPECT_LT (e.getMaxReductionDb(), FilterBankEngine::restThresholdDb);

        const auto track = noise (2, 9600, 0.5f, 5);
        auto out = track;
        run (e, out, silence (2, 9600), p);
        EXPECT_TRUE (bitIdentical (out, track));
    }
}

// Each band's steady reduction is the law applied to what its band-pass lets through of the
// key: worked out here from the band-pass's magnitude, the mean of a rectified sine and the law.
TEST (FilterBankEngine, SteadyReductionFollowsTheLawThroughEachBandPass)
{
    const double fs = 48000.0;

    for (bool psycho : { false, true })
    {
        SCOPED_TRACE (psycho ? "psycho" : "flat");
        FilterBankEngine e;
        e.prepare (fs, 512, 2);
        auto p = parameters (0.8f);
        p.attackMs = p.releaseMs = 100.0f; // symmetric ballistics settle on the mean of the law
        p.psycho = psycho;

        const int keyBand = 20;
        const double keyHz = e.getBandCentreHz (keyBand);
        const float amplitude = psycho ? 2.0f : 0.66f;

        auto track = noise (2, 96000, 0.1f, 6);
        run (e, track, sine (1, 96000, keyHz, amplitude, fs), p);

        int largest = 0;

        for (int j = 0; j < FilterBankEngine::numBands; ++j)
        {
            const double fc = e.getBandCentreHz (j);
            const double envelope = 2.0 / pi * amplitude * std::abs (bandPassResponse (fc, keyHz, fs));
            const double levelDb = std::max (20.0 * std::log10 (0.75 * envelope), -100.0);
            const double weight = psycho ? CarvingLaw::aWeightingDb (fc) : 0.0;
            const double expected = 24.0 * p.amount * std::clamp ((levelDb + weight + 60.0) / 60.0, 0.0, 1.0);

            EXPECT_NEAR (e.getBandState (j).reductionDb, expected, 0.1) << "band " << j << " at " << fc << " Hz";

            if (e.getBandState (j).reductionDb > e.getBandState (largest).reductionDb)
                largest = j;
        }

        EXPECT_EQ (largest, keyBand);
    }
}

TEST (FilterBankEngine, LoudKeyAtBandCentreReachesFullDepth)
{
    FilterBankEngine e;
    e.prepare (48000.0, 512, 2);
    const auto p = parameters (0.5f);

    auto track = noise (2, 24000, 0.1f, 7);
    run (e, track, sine (2, 24000, e.getBandCentreHz (12), 4.0f, 48000.0), p);

    EXPECT_NEAR (e.getBandState (12).reductionDb, 12.0f, 0.01f);
    EXPECT_NEAR (e.getMaxReductionDb(), 12.0f, 0.01f);
}

TEST (FilterBankEngine, BandsOutsideTheCarveRangeNeverReduce)
{
    FilterBankEngine e;
    e.prepare (48000.0, 512, 2);
    auto p = parameters (1.0f);
    p.lowCutHz = 200.0f;
    p.highCutHz = 2000.0f;

    const auto key = noise (2, 480, 4.0f, 8);
    auto track = noise (2, 480, 0.5f, 9);

    for (int block = 0; block < 100; ++block)
    {
        run (e, track, key, p);

        for (int j = 0; j < FilterBankEngine::numBands; ++j)
        {
            const float fc = e.getBandCentreHz (j);
            const auto s = e.getBandState (j);

            if (fc < p.lowCutHz || fc > p.highCutHz)
            {
                ASSERT_EQ (s.reductionDb, 0.0f) << "band " << j;
            }
            else if (block > 10)
            {
                EXPECT_GT (s.reductionDb, 6.0f) << "band " << j;
            }
        }
    }
}

// A filter is redesigned only when its reduction moved by more than 0.005 dB, and the new
// coefficients glide in linearly over exactly 16 samples.
TEST (FilterBankEngine, FiltersRedesignPastThresholdAndGlideOverSixteenSamples)
{
    FilterBankEngine e;
    e.prepare (48000.0, 512, 1);
    auto p = parameters (1.0f);
    p.attackMs = 40.0f;

    const int band = 16;
    const auto key = sine (1, 48000, e.getBandCentreHz (band), 0.5f, 48000.0);
    auto track = noise (1, 48000, 0.2f, 10);

    int redesigns = 0, kept = 0;
    auto previous = e.getBandState (band);

    for (int pos = 0; pos < 48000; pos += 16)
    {
        juce::AudioBuffer<float> m (track.getArrayOfWritePointers(), 1, pos, 1);
        juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), 1, pos, 1);

        // The first sample of each 16 runs the control tick and the first glide step.
        e.process (m, k, p);
        const auto afterTick = e.getBandState (band);

        if (afterTick.appliedDb != previous.appliedDb)
        {
            ++redesigns;
            EXPECT_GT (std::abs (afterTick.reductionDb - previous.appliedDb), FilterBankEngine::redesignThresholdDb);
            EXPECT_EQ (afterTick.appliedDb, afterTick.reductionDb);

            // Glide: the coefficients start from the previous target and move linearly.
            for (int step = 1; step <= 16; ++step)
            {
                const auto s = e.getBandState (band);

                for (size_t c = 0; c < 5; ++c)
                {
                    const double from = previous.target[c], to = afterTick.target[c];

                    if (step == 16)
                        ASSERT_EQ (s.current[c], to) << "coefficient " << c;
                    else
                        ASSERT_NEAR (s.current[c], from + (to - from) * step / 16.0, 1.0e-12) << "coefficient " << c << " step " << step;
                }

                if (step < 16)
                {
                    juce::AudioBuffer<float> m1 (track.getArrayOfWritePointers(), 1, pos + step, 1);
                    juce::AudioBuffer<float> k1 (const_cast<float* const*> (key.getArrayOfReadPointers()), 1, pos + step, 1);
                    e.process (m1, k1, p);
                }
            }
        }
        else
        {
            ++kept;
            EXPECT_LE (std::abs (afterTick.reductionDb - afterTick.appliedDb), FilterBankEngine::redesignThresholdDb);

            juce::AudioBuffer<float> rest (track.getArrayOfWritePointers(), 1, pos + 1, 15);
            juce::AudioBuffer<float> restKey (const_cast<float* const*> (key.getArrayOfReadPointers()), 1, pos + 1, 15);
            e.process (rest, restKey, p);
        }

        previous = e.getBandState (band);
    }

    EXPECT_GT (redesigns, 20);
    EXPECT_GT (kept, 20); // once settled, sub-threshold moves keep the old filter
}

// Changing the target fades the carving out over 10 ms, holds it off for 30 ms (the output is
// the input) and fades it back in over 10 ms.
TEST (FilterBankEngine, TargetChangeFadesOutHoldsAndFadesIn)
{
    const double fs = 48000.0;
    FilterBankEngine e;
    e.prepare (fs, 512, 2);
    auto p = parameters (1.0f);

    // A pure-mid track: carving its side changes nothing.
    const float hz = e.getBandCentreHz (16);
    auto track = sine (2, 24000, hz, 0.25f, fs);
    run (e, track, sine (2, 24000, hz, 4.0f, fs), p);
    ASSERT_GT (e.getMaxReductionDb(), 20.0f);

    const auto input = sine (2, 4000, hz, 0.25f, fs, 1.0);
    const auto key = sine (2, 4000, hz, 4.0f, fs, 1.0);

    const auto followSwitch = [&] (Target to, int& fadeOutEnd, int& holdEnd, int& fadeInEnd, bool& passesDuringHold)
    {
        p.target = to;
        auto out = input;
        fadeOutEnd = holdEnd = fadeInEnd = -1;
        passesDuringHold = true;

        for (int i = 0; i < 4000; ++i)
        {
            juce::AudioBuffer<float> m (out.getArrayOfWritePointers(), 2, i, 1);
            juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), 2, i, 1);
            e.process (m, k, p);
            const auto f = e.getFadeState();

            if (fadeOutEnd < 0 && f.targetInEffect == to)
                fadeOutEnd = i;

            if (fadeOutEnd >= 0 && holdEnd < 0 && f.holdRemaining == 0)
                holdEnd = i;

            if (fadeOutEnd >= 0 && holdEnd < 0)
                passesDuringHold = passesDuringHold && out.getSample (0, i) == input.getSample (0, i) && out.getSample (1, i) == input.getSample (1, i);

            if (holdEnd >= 0 && fadeInEnd < 0 && f.fadeGain == 1.0f)
                fadeInEnd = i;
        }
    };

    for (Target to : { Target::Side, Target::Stereo })
    {
        int fadeOutEnd, holdEnd, fadeInEnd;
        bool passes;
        followSwitch (to, fadeOutEnd, holdEnd, fadeInEnd, passes);

        EXPECT_NEAR (fadeOutEnd, 479, 1);               // 10 ms at 48 kHz
        EXPECT_NEAR (holdEnd - fadeOutEnd, 1440, 1);    // 30 ms
        EXPECT_NEAR (fadeInEnd - holdEnd, 480, 1);      // 10 ms
        EXPECT_TRUE (passes);
    }

    // Back on Stereo, the mid carving is in full again.
    auto out = input;
    run (e, out, key, p);
    EXPECT_LT (out.getMagnitude (0, 2000, 2000), 0.25f * 0.2f);
}

TEST (FilterBankEngine, SideCarvingLeavesTheMidAlone)
{
    const double fs = 48000.0;
    FilterBankEngine e;
    e.prepare (fs, 512, 2);
    auto p = parameters (1.0f);
    p.target = Target::Side;
    const float hz = e.getBandCentreHz (16);

    // Left = mid + side, right = mid - side, with the side at the key's frequency and the mid
    // far from it.
    auto track = silence (2, 48000);
    const auto mid = sine (1, 48000, 100.0, 0.2f, fs), side = sine (1, 48000, hz, 0.2f, fs);

    for (int i = 0; i < 48000; ++i)
    {
        track.setSample (0, i, mid.getSample (0, i) + side.getSample (0, i));
        track.setSample (1, i, mid.getSample (0, i) - side.getSample (0, i));
    }

    run (e, track, sine (2, 48000, hz, 4.0f, fs), p);

    double midError = 0.0, sideLevel = 0.0;

    for (int i = 36000; i < 48000; ++i)
    {
        const double m = 0.5 * (track.getSample (0, i) + track.getSample (1, i));
        const double s = 0.5 * (track.getSample (0, i) - track.getSample (1, i));
        midError = std::max (midError, std::abs (m - mid.getSample (0, i)));
        sideLevel = std::max (sideLevel, std::abs (s));
    }

    EXPECT_LT (midError, 0.2 * 0.03); // the 100 Hz mid is barely touched by a cut at 1 kHz
    EXPECT_LT (sideLevel, 0.2 * 0.15); // the side is cut by about 20 dB
}

TEST (FilterBankEngine, MonoTrackCarvesOnlyForTargetsThatExistInMono)
{
    const double fs = 48000.0;

    for (int t = 0; t <= 4; ++t)
    {
        SCOPED_TRACE ("target " + std::to_string (t));
        FilterBankEngine e;
        e.prepare (fs, 512, 1);
        auto p = parameters (1.0f);
        p.target = (Target) t;
        const float hz = e.getBandCentreHz (16);

        // The engine starts on Stereo; let the change to this target settle with a silent key.
        auto warmUp = noise (1, 4800, 0.25f, 21);
        run (e, warmUp, silence (2, 4800), p);

        const auto input = sine (1, 24000, hz, 0.25f, fs);
        auto out = input;
        run (e, out, sine (2, 24000, hz, 4.0f, fs), p);

        if (p.target == Target::Right || p.target == Target::Side)
            EXPECT_TRUE (bitIdentical (out, input));
        else
            EXPECT_LT (out.getMagnitude (0, 12000, 12000), 0.25f * 0.2f);
    }
}

TEST (FilterBankEngine, ListenFullRangeIsTheRawKeyAt18DbDown)
{
    const double fs = 48000.0;
    FilterBankEngine e;
    e.prepare (fs, 512, 2);
    auto p = parameters (1.0f);
    p.listen = true;

    juce::AudioBuffer<float> key (2, 24000);
    const auto a = sine (1, 24000, 300.0, 0.5f, fs), b = sine (1, 24000, 5000.0, 0.7f, fs);
    key.copyFrom (0, 0, a, 0, 0, 24000);
    key.copyFrom (1, 0, b, 0, 0, 24000);

    auto out = noise (2, 24000, 0.3f, 11);
    run (e, out, key, p);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 12000; i < 24000; ++i)
            ASSERT_NEAR (out.getSample (ch, i), key.getSample (ch, i) * FilterBankEngine::listenGain, 1.0e-5f) << "channel " << ch << " sample " << i;

    // Turning listen off fades back to the (carved) track and ends exactly at zero mix.
    p.listen = false;
    out = noise (2, 24000, 0.3f, 12);
    run (e, out, key, p);
    EXPECT_EQ (e.getFadeState().listenMix, 0.0f);
}

TEST (FilterBankEngine, ListenNarrowedIsTheSumOfInRangeBandPasses)
{
    const double fs = 48000.0;
    FilterBankEngine e;
    e.prepare (fs, 512, 1);
    auto p = parameters (1.0f);
    p.listen = true;
    p.lowCutHz = 2000.0f;
    p.highCutHz = 8000.0f;

    const double hz = 4000.0;
    const float amplitude = 0.5f;
    auto out = noise (1, 48000, 0.3f, 13);
    run (e, out, sine (1, 48000, hz, amplitude, fs), p);

    // Expected: the in-range band-passes' responses summed, at -18 dB.
    const auto expectedPeak = [&] (double keyHz)
    {
        std::complex<double> sum = 0.0;

        for (int j = 0; j < FilterBankEngine::numBands; ++j)
            if (e.getBandCentreHz (j) >= p.lowCutHz && e.getBandCentreHz (j) <= p.highCutHz)
                sum += bandPassResponse (e.getBandCentreHz (j), keyHz, fs);

        return std::abs (sum) * amplitude * FilterBankEngine::listenGain;
    };

    EXPECT_NEAR (out.getMagnitude (0, 24000, 24000), expectedPeak (hz), expectedPeak (hz) * 0.02);

    // A key outside the range is strongly attenuated.
    auto quiet = noise (1, 48000, 0.3f, 14);
    run (e, quiet, sine (1, 48000, 200.0, amplitude, fs), p);
    EXPECT_NEAR (quiet.getMagnitude (0, 24000, 24000), expectedPeak (200.0), expectedPeak (200.0) * 0.05);
    EXPECT_LT (expectedPeak (200.0), expectedPeak (hz) * 0.2);
}

TEST (FilterBankEngine, AnalysisCopyFollowsItsContract)
{
    FilterBankEngine e;
    std::vector<float> sc (600, 7.0f), red (600, 7.0f), conf (600, 7.0f), tr (600, 7.0f);

    EXPECT_EQ (e.copyAnalysisData (sc.data(), red.data(), conf.data(), tr.data(), 600), 0);
    EXPECT_EQ (sc[0], 7.0f);
    EXPECT_EQ (red[512], 7.0f);

    e.prepare (44100.0, 512, 2);
    EXPECT_EQ (e.copyAnalysisData (sc.data(), red.data(), conf.data(), tr.data(), 600), 0); // prepare does not make it ready

    auto track = noise (2, 22050, 0.3f, 15);
    run (e, track, sine (2, 22050, e.getBandCentreHz (31), 4.0f, 44100.0), parameters (1.0f));

    EXPECT_EQ (e.copyAnalysisData (sc.data(), red.data(), conf.data(), tr.data(), 600), 513);
    EXPECT_EQ (sc[513], 7.0f);
    EXPECT_EQ (e.copyAnalysisData (sc.data(), red.data(), nullptr, nullptr, 100), 100);

    e.copyAnalysisData (sc.data(), red.data(), conf.data(), tr.data(), 513);

    for (int i = 0; i < 513; ++i)
    {
        ASSERT_LE (red[(size_t) i], 0.0f);
        ASSERT_GE (conf[(size_t) i], 0.0f);
        ASSERT_LE (conf[(size_t) i], 1.0f);
        ASSERT_GE (sc[(size_t) i], -118.0f);
    }

    // At 44.1 kHz everything above the last band centre (17816.8 Hz) shows band 31.
    const int firstAbove = (int) std::ceil (17816.8 / (44100.0 / 1024.0));
    for (int i = firstAbove; i < 513; ++i)
    {
        ASSERT_EQ (sc[(size_t) i], sc[512]);
        ASSERT_EQ (red[(size_t) i], -e.getBandState (31).reductionDb);
    }
    EXPECT_NE (red[(size_t) firstAbove - 2], red[512]);

    // Reset keeps what is on the display.
    e.reset();
    EXPECT_EQ (e.copyAnalysisData (sc.data(), red.data(), nullptr, nullptr, 513), 513);
}

TEST (FilterBankEngine, NonFiniteKeyDoesNotStickInTheDetector)
{
    FilterBankEngine e;
    e.prepare (48000.0, 512, 2);
    const auto p = parameters (1.0f);

    auto key = sine (2, 480, 1000.0, 1.0f, 48000.0);
    key.setSample (0, 100, std::numeric_limits<float>::quiet_NaN());
    key.setSample (1, 200, std::numeric_limits<float>::infinity());
    auto track = noise (2, 480, 0.3f, 16);
    run (e, track, key, p);

    auto clean = noise (2, 9600, 0.3f, 17);
    run (e, clean, sine (2, 9600, 1000.0, 1.0f, 48000.0), p);

    for (int j = 0; j < FilterBankEngine::numBands; ++j)
        ASSERT_TRUE (std::isfinite (e.getBandState (j).reductionDb));

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 4800; i < 9600; ++i)
            ASSERT_TRUE (std::isfinite (clean.getSample (ch, i)));
}

// Once the key is gone each band recovers by its own release coefficient per tick, and a change
// of tilt alone between blocks takes effect at once.
TEST (FilterBankEngine, ReleaseFollowsTiltPerBand)
{
    const double fs = 48000.0, controlRate = fs / 16.0;
    FilterBankEngine e;
    e.prepare (fs, 512, 2);
    auto p = parameters (1.0f);
    p.releaseMs = 300.0f;

    auto track = noise (2, 9600, 0.3f, 18);
    run (e, track, noise (2, 9600, 8.0f, 19), p, 16);

    // The key's envelope needs about 70 ms to fall 60 dB; after that the law asks for nothing.
    auto rest = noise (2, 4800, 0.3f, 20);
    run (e, rest, silence (2, 4800), p, 16);

    for (float tilt : { 0.0f, 1.0f, -0.5f })
    {
        p.tilt = tilt;

        for (int band : { 4, 16, 28 })
        {
            const float before = e.getBandState (band).reductionDb;
            auto tick = noise (2, 16, 0.3f, 21);
            run (e, tick, silence (2, 16), p, 16);
            const float after = e.getBandState (band).reductionDb;

            const double relMs = p.releaseMs * std::pow (2.0, std::log2 (e.getBandCentreHz (band) / 1000.0) * tilt * -0.5);
            const double expected = std::exp (-1.0 / (relMs * 0.001 * controlRate));
            ASSERT_GT (before, 0.01f);
            EXPECT_NEAR (after / before, expected, 1.0e-5) << "tilt " << tilt << " band " << band;
        }
    }
}
