/*
 * Feeds synthetic noise and sines through the spectral carving engine and checks both the audio it
 * returns and the levels it publishes for display. A typical test prepares an engine, sets the
 * parameters, pushes a track and a key through in uneven blocks that overwrite the track, then
 * reads the published 513 points. Audio is judged against the input shifted by the latency, so a
 * copy of the input has to be taken before the engine runs. Rings, smoothers and hop phase live on
 * in the engine between calls: successive stretches must follow on from each other, and a test
 * that needs a clean start makes a new engine.
 */
#include <engines/CarvingLaw.h>
#include <engines/STFTEngine.h>

#include <gtest/gtest.h>

#include <AudioThreadGuard.h>
#include <TestSignals.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using voren::EngineParameters;
using voren::STFTEngine;
using voren::Target;


namespace
{
using testSignals::noise;
using testSignals::pi;
using testSignals::silence;
using testSignals::sine;
// Listen mode hands out the key at this gain. It is the same 18 dB that lies between the published
// side-chain level and the level the law works with, which is why several tests add 18 to
// sidechainDb.
constexpr float listenGain = 0.12589255f; // -18 dB

//==============================================================================
std::unique_ptr<STFTEngine> makeEngine (double sampleRate, int channels)
{
    auto e = std::make_unique<STFTEngine>();
    // Prepared for blocks of 512, while run also sends blocks of 1000 and one test feeds 8192
    // samples in a single call: the engine has to take blocks longer than the size it was prepared
    // with.
    e->prepare (sampleRate, 512, channels);
    return e;
}

// The common starting point: full audible range, short attack, moderate release. Tilt, psycho
// weighting and listen stay at the defaults of EngineParameters; a test that needs another value
// changes it on the returned copy.
EngineParameters params (float amount, Target target = Target::Stereo)
{
    EngineParameters p;
    p.amount = amount;
    p.attackMs = 5.0f;
    p.releaseMs = 120.0f;
    p.lowCutHz = 20.0f;
    p.highCutHz = 20000.0f;
    p.target = target;
    return p;
}

/** Runs main through the engine in place, in blocks cycling through irregular lengths so that
    frames fall anywhere inside a block. */
void run (STFTEngine& e, juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>& key, const EngineParameters& p, int offset = 0, int length = -1)
{
    // The nine lengths add up to 1462, which is no multiple of a 256-sample hop, so each pass
    // through the pattern starts at another place within the hop. The pattern starts afresh with
    // every call of run.
    static constexpr int pattern[] = { 32, 1, 31, 7, 256, 100, 1000, 32, 3 };
    // A negative length means up to the end of main. The key must reach at least as far as main
    // does, since its views are cut at the same positions.
    const int end = length < 0 ? main.getNumSamples() : offset + length;

    for (int pos = offset, i = 0; pos < end; ++i)
    {
        // The last block is cut so that a call stops exactly at end. With a length of 256 the
        // blocks are 32, 1, 31, 7 and then 185 instead of 256, which is what lets tests advance by
        // exactly one hop.
        const int n = std::min (pattern[i % (int) std::size (pattern)], end - pos);
        // A view, not a copy: process writes its output through it, and that is how the result
        // lands in main.
        juce::AudioBuffer<float> m (main.getArrayOfWritePointers(), main.getNumChannels(), pos, n);
        // The AudioBuffer constructor that wraps existing memory takes writable pointers, so the
        // const has to be cast away. The key must still only be read: callers compare the output
        // with it afterwards.
        juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), key.getNumChannels(), pos, n);
        e.process (m, k, p);
        pos += n;
    }
}

/** Largest |out[n] - in[n - delay]| over the whole buffer, with in[] = 0 before its start. */
float delayedError (const float* out, const float* in, int samples, int delay)
{
    float worst = 0.0f;

    // Output in the first delay samples is held against silence, so sound that arrives too early
    // counts as an error. The last delay samples of in are not compared, because their output
    // would lie past the end of the buffer.
    for (int n = 0; n < samples; ++n)
        worst = std::max (worst, std::abs (out[n] - (n >= delay ? in[n - delay] : 0.0f)));

    return worst;
}

// Mid for a sign of +1 and side for -1, both with the factor 0.5: left 0.5 and right -0.25 give a
// mid of 0.125 and a side of 0.375. Needs two channels.
std::vector<float> combine (const juce::AudioBuffer<float>& b, float sign)
{
    std::vector<float> r ((size_t) b.getNumSamples());

    for (int n = 0; n < b.getNumSamples(); ++n)
        r[(size_t) n] = 0.5f * (b.getSample (0, n) + sign * b.getSample (1, n));

    return r;
}

// One snapshot of the published display data. 513 points are the bins of a 1024-point FFT from 0
// Hz to Nyquist; with 2048 or 4096 points a display point stands for 2 or 4 bins.
struct Analysis
{
    // Reductions are zero or negative, so tests negate them to get a depth. Conflict runs from 0
    // to 1. The side-chain level is published 18 dB below the key's real level, the track level
    // without such an offset.
    std::array<float, 513> sidechainDb {}, reductionDb {}, conflict {}, trackDb {};
    int count = 0;
};

Analysis analysis (const STFTEngine& e)
{
    Analysis a;
    // The four destinations go in the order side-chain, reduction, conflict, track. Before the
    // first frame the call returns 0 and writes nothing, which leaves the arrays at their initial
    // zeros.
    a.count = e.copyAnalysisData (a.sidechainDb.data(), a.reductionDb.data(), a.conflict.data(), a.trackDb.data(), 513);
    return a;
}

/** The display point whose bins include the bin nearest to hz. */
int pointFor (const STFTEngine& e, double sampleRate, double hz)
{
    const int n = e.getFftSize();
    // 1000 Hz falls on bin 21.33 at 48, 96 and 192 kHz alike, because the FFT grows with the rate.
    // Rounded to bin 21, it lands on point 21, 10 or 5 after the division by 1, 2 or 4.
    const int bin = (int) std::lround (hz * n / sampleRate);
    return bin / (n / 1024);
}

/** Frequencies of the lowest and highest bin a display point covers. */
std::pair<double, double> pointRangeHz (const STFTEngine& e, double sampleRate, int point)
{
    const int step = e.getFftSize() / 1024;
    const double binHz = sampleRate / e.getFftSize();
    // At 96 kHz a point holds two bins of 46.875 Hz, so point 10 gives bins 20 and 21: 937.5 to
    // 984.375 Hz. These are bin centres, not band edges.
    return { point * step * binHz, (point * step + step - 1) * binHz };
}

//==============================================================================
struct SizeCase
{
    double sampleRate;
    int fftSize;
};

// googletest prints a parameter through this operator in its test listing and failure messages;
// without it a struct shows up as raw bytes.
std::ostream& operator<< (std::ostream& os, const SizeCase& c) { return os << c.sampleRate << " Hz"; }

// Empty on purpose: it only gives TEST_P its parameter type. The other parameterised fixtures here
// do the same.
class STFTEngineSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P (STFTEngineSize, FftSizeAndLatencyFollowTheRateAndTheImpulseArrivesExactlyThen)
{
    const auto c = GetParam();
    auto e = makeEngine (c.sampleRate, 2);
    ASSERT_EQ (e->getFftSize(), c.fftSize);
    // Seven hops of a quarter FFT: 1792 samples at 48 kHz, 7168 at 192 kHz.
    ASSERT_EQ (e->getLatencySamples(), 7 * c.fftSize / 4);

    const int latency = e->getLatencySamples();
    const int impulseAt = 100;
    // The 2000 samples after the expected arrival are there to catch a late copy or a tail of the
    // impulse.
    auto main = silence (2, latency + impulseAt + 2000);
    // The two channels differ in sign and size, so swapped or mixed channels would show.
    main.setSample (0, impulseAt, 1.0f);
    main.setSample (1, impulseAt, -0.5f);
    const auto key = noise (1, main.getNumSamples(), 0.5f, 1);

    // At amount 0 the loud key must leave no trace, and the engine reduces to a plain delay.
    run (*e, main, key, params (0.0f));

    for (int n = 0; n < main.getNumSamples(); ++n)
    {
        // Every other sample has to be zero within the tolerance, before the arrival as well as
        // after it.
        const bool at = n == impulseAt + latency;
        ASSERT_NEAR (main.getSample (0, n), at ? 1.0f : 0.0f, 1e-5f) << "sample " << n;
        ASSERT_NEAR (main.getSample (1, n), at ? -0.5f : 0.0f, 1e-5f) << "sample " << n;
    }
}

// 50000 and 50001 Hz pin the step from 1024 to 2048 points, and 100000 Hz must still give 2048.
INSTANTIATE_TEST_SUITE_P (Rates,
                          STFTEngineSize,
                          ::testing::Values (SizeCase { 44100.0, 1024 },
                                             SizeCase { 48000.0, 1024 },
                                             SizeCase { 50000.0, 1024 },
                                             SizeCase { 50001.0, 2048 },
                                             SizeCase { 96000.0, 2048 },
                                             SizeCase { 100000.0, 2048 },
                                             SizeCase { 192000.0, 4096 }));

//==============================================================================
// What must come out as the input, only delayed by the latency.
enum class Untouched
{
    AllChannels,
    Channel0,
    Channel1,
    Mid,
    Side
};

struct PassCase
{
    // Becomes the suffix of the test's name through the lambda at the instantiation, so it must be
    // unique within the suite and use only letters, digits and underscores.
    const char* name;
    double sampleRate;
    int channels;
    Target target;
    float amount;
    Untouched untouched;
};

std::ostream& operator<< (std::ostream& os, const PassCase& c) { return os << c.name; }

class STFTEnginePassThrough : public ::testing::TestWithParam<PassCase>
{
};

// Compares what the target leaves alone with the delayed input, and for the stereo cases at full
// depth also demands that the rest did change.
TEST_P (STFTEnginePassThrough, WhatIsNotCarvedIsTheInputDelayedByTheLatency)
{
    const auto c = GetParam();
    auto e = makeEngine (c.sampleRate, c.channels);
    const int latency = e->getLatencySamples();
    // 0.4 s is 19200 samples at 48 kHz against a latency of 1792, so most of the buffer holds
    // comparable output.
    const int samples = (int) (c.sampleRate * 0.4);

    const auto input = noise (c.channels, samples, 0.5f, 7);
    const auto key = noise (2, samples, 0.5f, 8); // loud and broadband: carves everywhere
    // A deep copy, because run overwrites main and the comparison needs the original.
    auto main = input;

    run (*e, main, key, params (c.amount, c.target));

    const float tolerance = 2e-5f; // float rounding through FFT, window and overlap-add
    const int n = samples;

    switch (c.untouched)
    {
        case Untouched::AllChannels:
            for (int ch = 0; ch < c.channels; ++ch)
                EXPECT_LT (delayedError (main.getReadPointer (ch), input.getReadPointer (ch), n, latency), tolerance) << "channel " << ch;
            break;

        case Untouched::Channel0:
        case Untouched::Channel1:
        {
            const int kept = c.untouched == Untouched::Channel0 ? 0 : 1;
            EXPECT_LT (delayedError (main.getReadPointer (kept), input.getReadPointer (kept), n, latency), tolerance);
            // ... and the other one is carved, so the test is not passing on a dead engine.
            EXPECT_GT (delayedError (main.getReadPointer (1 - kept), input.getReadPointer (1 - kept), n, latency), 0.05f);
            break;
        }

        case Untouched::Mid:
        case Untouched::Side:
        {
            // With the side carved, left and right both change, so neither channel alone can show
            // that the mid survived. The kept and the carved part are rebuilt from the two
            // channels and compared separately.
            const float keptSign = c.untouched == Untouched::Mid ? 1.0f : -1.0f;
            const auto inKept = combine (input, keptSign), outKept = combine (main, keptSign);
            const auto inCarved = combine (input, -keptSign), outCarved = combine (main, -keptSign);
            EXPECT_LT (delayedError (outKept.data(), inKept.data(), n, latency), tolerance);
            // Guards against an engine that carves nothing, which would pass the check on the kept
            // part.
            EXPECT_GT (delayedError (outCarved.data(), inCarved.data(), n, latency), 0.05f);
            break;
        }

        default:
            // A value without a branch of its own fails here rather than passing with nothing
            // checked.
            FAIL();
    }
}

// A track with one channel has neither a side nor a right, so those targets must leave it alone
// even at full amount.
INSTANTIATE_TEST_SUITE_P (
    Cases,
    STFTEnginePassThrough,
    ::testing::Values (
        // amount 0: nothing is carved, whatever the target
        PassCase { "StereoAmount0", 48000.0, 2, Target::Stereo, 0.0f, Untouched::AllChannels },
        PassCase { "LeftAmount0", 48000.0, 2, Target::Left, 0.0f, Untouched::AllChannels },
        PassCase { "RightAmount0", 48000.0, 2, Target::Right, 0.0f, Untouched::AllChannels },
        PassCase { "MidAmount0", 48000.0, 2, Target::Mid, 0.0f, Untouched::AllChannels },
        PassCase { "SideAmount0", 48000.0, 2, Target::Side, 0.0f, Untouched::AllChannels },
        PassCase { "MonoStereoAmount0", 48000.0, 1, Target::Stereo, 0.0f, Untouched::AllChannels },
        PassCase { "MonoLeftAmount0", 48000.0, 1, Target::Left, 0.0f, Untouched::AllChannels },
        PassCase { "MonoMidAmount0", 48000.0, 1, Target::Mid, 0.0f, Untouched::AllChannels },
        PassCase { "Mid96kAmount0", 96000.0, 2, Target::Mid, 0.0f, Untouched::AllChannels },
        PassCase { "Side192kAmount0", 192000.0, 2, Target::Side, 0.0f, Untouched::AllChannels },
        // full depth: what the target leaves alone still comes through exactly
        PassCase { "MonoSideCarvesNothing", 48000.0, 1, Target::Side, 1.0f, Untouched::AllChannels },
        PassCase { "MonoRightCarvesNothing", 48000.0, 1, Target::Right, 1.0f, Untouched::AllChannels },
        PassCase { "LeftKeepsRight", 48000.0, 2, Target::Left, 1.0f, Untouched::Channel1 },
        PassCase { "RightKeepsLeft", 48000.0, 2, Target::Right, 1.0f, Untouched::Channel0 },
        PassCase { "MidKeepsSide", 48000.0, 2, Target::Mid, 1.0f, Untouched::Side },
        PassCase { "SideKeepsMid", 48000.0, 2, Target::Side, 1.0f, Untouched::Mid },
        PassCase { "SideKeepsMid96k", 96000.0, 2, Target::Side, 1.0f, Untouched::Mid }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

//==============================================================================
class STFTEngineKeySine : public ::testing::TestWithParam<double>
{
};

// Predicts the reduction from the published key level and the attack time alone, then follows it
// frame by frame. At 48 kHz with a 20 ms attack and a hop of 256, a = exp(-1 / 3.75) = 0.766, so
// the first frame reaches 23.4 % of the target.
TEST_P (STFTEngineKeySine, FullScaleKeyReads0dBAndCarvesAroundItsFrequencyAtTheAttackRate)
{
    const double rate = GetParam();
    auto e = makeEngine (rate, 2);
    const int hop = e->getFftSize() / 4;
    const int samples = (int) rate * 2;
    const auto key = sine (1, samples, 1000.0, 1.0f, rate);
    // Quiet noise will do as the track, because the expected depth below is computed from the key
    // alone.
    auto main = noise (2, samples, 0.01f, 3);

    const float amount = 0.75f;
    auto p = params (0.0f);
    p.attackMs = 20.0f;
    p.releaseMs = 1000.0f;

    // Pre-roll without carving until the whole frame holds the sine.
    int pos = 0;

    // Eight hops are two full frames. Starting at 0 and moving by whole hops keeps pos on a hop
    // boundary, so each later call of one hop completes exactly one frame.
    for (; pos < 8 * hop; pos += hop)
        run (*e, main, key, p, pos, hop);

    const int point = pointFor (*e, rate, 1000.0);
    auto a = analysis (*e);
    ASSERT_EQ (a.count, 513);

    // 1000 Hz lies between two bins, so the strongest of the three points around it is taken as
    // the key's level. Adding 18 dB undoes the published offset, and the prediction below builds
    // on this value.
    const float peakDb = std::max ({ a.sidechainDb[(size_t) point - 1], a.sidechainDb[(size_t) point], a.sidechainDb[(size_t) point + 1] }) + 18.0f;
    EXPECT_NEAR (peakDb, -0.4f, 0.6f) << "a full-scale sine reads about 0 dB (less up to the window's scalloping)";
    // Exactly zero, not merely small: the pre-roll ran at amount 0, so the ramp that follows
    // starts from nothing.
    EXPECT_EQ (a.reductionDb[(size_t) point], 0.0f);

    // One frame per hop: the reduction approaches the target as 1 - a^n.
    p.amount = amount;
    // The law maps a key level from -60 to 0 dB onto 0 to 1 and scales it by 24 dB times the
    // amount. A key read at -0.4 dB asks for 24 * 0.75 * 59.6 / 60 = 17.88 dB.
    const double target = 24.0 * amount * std::clamp ((peakDb + 60.0) / 60.0, 0.0, 1.0);
    // The attack is counted in frames, not samples: one smoothing step per hop, so the time
    // constant is first turned into a number of hops.
    const double attack = std::exp (-1.0 / (0.020 * rate / hop));

    for (int frame = 1; frame <= 30; ++frame, pos += hop)
    {
        run (*e, main, key, p, pos, hop);
        a = analysis (*e);
        EXPECT_NEAR (-a.reductionDb[(size_t) point], target * (1.0 - std::pow (attack, frame)), 0.02) << "frame " << frame;
    }

    // The rest of the two seconds lets the reduction settle. getMaxReductionDb returns the depth
    // as a positive number, unlike the published points.
    run (*e, main, key, p, pos, samples - pos);
    a = analysis (*e);
    EXPECT_NEAR (e->getMaxReductionDb(), target, 0.02);

    int fullPoints = 0;

    for (int i = 0; i < 513; ++i)
    {
        const auto [lowHz, highHz] = pointRangeHz (*e, rate, i);
        const float reduction = -a.reductionDb[(size_t) i];

        // Only points that lie wholly inside this band are held to the full depth. Those between
        // 400 and 800 Hz or 1300 and 2500 Hz are left out, as the reduction falls off there.
        if (lowHz >= 800.0 && highHz <= 1300.0)
        {
            EXPECT_NEAR (reduction, target, 0.02) << "point " << i << " lies within the key's neighbourhood";
            ++fullPoints;
        }
        else if (highHz <= 400.0 || lowHz >= 2500.0)
        {
            EXPECT_LT (reduction, 0.01f) << "point " << i << " is far from the key";
        }
    }

    // Makes sure the band above was not empty. At 192 kHz only points 5 and 6 fit into it, bins 20
    // to 27; at 96 kHz there are five and at 48 kHz ten.
    EXPECT_GE (fullPoints, 2);
}

INSTANTIATE_TEST_SUITE_P (Rates, STFTEngineKeySine, ::testing::Values (48000.0, 96000.0, 192000.0));

//==============================================================================
struct SpreadCase
{
    int keyBin; // a full-scale key exactly on this bin (48 kHz: 46.875 Hz a bin)
    int firstBin; // bins carved to the full depth, inclusive
    int lastBin;
};

std::ostream& operator<< (std::ostream& os, const SpreadCase& c) { return os << "key on bin " << c.keyBin; }

class STFTEngineSpread : public ::testing::TestWithParam<SpreadCase>
{
};

TEST_P (STFTEngineSpread, AKeyProtectsAQuarterOfEachBinsFrequencyAndAtLeastOneBin)
{
    // A bin-centred sine through the Hann window lights only its own bin (0 dB) and the two
    // next to it (-6 dB). A bin gets the full depth when the key's bin lies within +-25 % of
    // its own index (at least +-1), and less everywhere else.
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    // 46.875 Hz is 48000 / 1024, so the tone completes a whole number of cycles per frame and
    // leaks into no bins beyond its two neighbours.
    const auto key = sine (1, 24000, c.keyBin * 46.875, 1.0f, rate);
    auto main = noise (2, 24000, 0.01f, 13);

    run (*e, main, key, params (1.0f));

    const auto a = analysis (*e);

    for (int k = 0; k < 513; ++k)
    {
        const float reduction = -a.reductionDb[(size_t) k];

        // A bin that reaches only the key's neighbour at -6 dB asks for 24 * 54 / 60 = 21.6 dB.
        // The limit of 23 dB below separates that from the full 24 dB.
        if (k >= c.firstBin && k <= c.lastBin)
            EXPECT_NEAR (reduction, 24.0f, 0.01f) << "bin " << k;
        else
            EXPECT_LT (reduction, 23.0f) << "bin " << k;
    }
}

// The quarter is rounded down: bin 53 reaches 13 bins down to the key on 40, while bin 54 also
// reaches 13 and stops at 41. At the lower edge bin 32 reaches up 8 to 40, and bin 31 only 7 to
// 38.
INSTANTIATE_TEST_SUITE_P (Cases,
                          STFTEngineSpread,
                          ::testing::Values (SpreadCase { 2, 1, 3 }, // +-1 bin
                                             SpreadCase { 7, 6, 9 }, // bin 9 reaches 9 - 2
                                             SpreadCase { 40, 32, 53 })); // 32 + 8 .. 53 - 13

//==============================================================================
struct GainCase
{
    const char* name;
    Target target;
    // A negative value inverts the channel. Equal amplitudes make a pure mid signal, opposite ones
    // a pure side signal.
    float left; // track amplitudes of one bin-centred sine in the two channels
    float right;
    bool leftCarved; // which output channels come out scaled by the reduction's gain
    bool rightCarved;
};

std::ostream& operator<< (std::ostream& os, const GainCase& c) { return os << c.name; }

class STFTEngineGain : public ::testing::TestWithParam<GainCase>
{
};

// Measures the depth in the audio itself rather than in the published points, and checks that the
// channels or components outside the target pass unchanged.
TEST_P (STFTEngineGain, CarvedSignalComesOutAtTheReductionsGain)
{
    // Key and track share bin 32; at amount 0.5 a 0 dB key asks for 12 dB, a gain of 0.2512.
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    const int latency = e->getLatencySamples();
    const int samples = 24000;
    const auto key = sine (1, samples, 1500.0, 1.0f, rate);
    const auto s = sine (1, samples, 1500.0, 1.0f, rate);
    auto input = silence (2, samples);
    // Both channels are the same sine scaled by the case's amplitude, which fixes how the track
    // splits into mid and side.
    input.copyFrom (0, 0, s.getReadPointer (0), samples, c.left);
    input.copyFrom (1, 0, s.getReadPointer (0), samples, c.right);
    auto main = input;

    run (*e, main, key, params (0.5f, c.target));

    // A carved channel comes out 12 dB down: the carve is a minimum-phase filter, so the sine
    // may be shifted in phase, and the filter's delay against the synthesis window costs a
    // hundredth of a dB or two. An untouched channel is the input delayed, sample for sample.
    const bool carved[] = { c.leftCarved, c.rightCarved };

    for (int ch = 0; ch < 2; ++ch)
    {
        if (carved[ch])
        {
            // The input's window starts one latency earlier, at sample 10208 instead of 12000, so
            // both levels cover the same stretch of sound. Using the second half leaves the onset
            // and the attack out.
            const float levelDb = 20.0f * std::log10 (main.getRMSLevel (ch, samples / 2, samples / 2) / input.getRMSLevel (ch, samples / 2 - latency, samples / 2));
            EXPECT_NEAR (levelDb, -12.0f, 0.05f) << "channel " << ch;
            continue;
        }

        float worst = 0.0f;

        // Starting at 12000 also keeps n - latency above zero, so the delayed input needs no check
        // for its start.
        for (int n = samples / 2; n < samples; ++n)
            worst = std::max (worst, std::abs (main.getSample (ch, n) - input.getSample (ch, n - latency)));

        EXPECT_LT (worst, 1e-4f) << "channel " << ch;
    }
}

// In the last two cases the target's component is silent in the track: the key asks for the full
// 12 dB, yet there is nothing to take it from, and both channels must come out as they went in.
INSTANTIATE_TEST_SUITE_P (
    Cases,
    STFTEngineGain,
    ::testing::Values (GainCase { "Stereo", Target::Stereo, 0.5f, 0.3f, true, true },
                       GainCase { "Left", Target::Left, 0.5f, 0.3f, true, false },
                       GainCase { "Right", Target::Right, 0.5f, 0.3f, false, true },
                       GainCase { "MidOfPureMid", Target::Mid, 0.5f, 0.5f, true, true },
                       GainCase { "SideOfPureSide", Target::Side, 0.5f, -0.5f, true, true },
                       GainCase { "MidOfPureSide", Target::Mid, 0.5f, -0.5f, false, false },
                       GainCase { "SideOfPureMid", Target::Side, 0.5f, 0.5f, false, false }),
    [] (const auto& testInfo)
    { return std::string (testInfo.param.name); });

//==============================================================================
struct SteadyKeyCase
{
    double hz;
    float lowCutHz;
    // A positive depth; the measured level is compared with its negative.
    float depthDb;
};

std::ostream& operator<< (std::ostream& os, const SteadyKeyCase& c) { return os << c.hz << " Hz, low cut " << c.lowCutHz << " Hz"; }

class STFTEngineSteadyKey : public ::testing::TestWithParam<SteadyKeyCase>
{
};

// A steady tone in the key carves the same tone in the track by the law's depth, within 0.5 dB,
// from the lowest bins up: at amount 0.5 a 0 dB key asks for 12 dB. With the low cut above
// 0 Hz the 0 Hz bin is out of range and a 60 Hz tone's share in it passes: 10.5 dB, as MIX has
// always carved it.
TEST_P (STFTEngineSteadyKey, CarvesItsOwnToneByTheLawsDepth)
{
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    const int latency = e->getLatencySamples();
    const int samples = 48000;
    const auto key = sine (1, samples, c.hz, 1.0f, rate);
    const auto input = sine (2, samples, c.hz, 0.25f, rate);
    auto main = input;
    auto p = params (0.5f);
    // 60 Hz lies at bin 1.28, and the Hann window's main lobe spreads two bins each way, so the
    // tone also lights the 0 Hz bin. A cut of 0 Hz brings that bin into range; 20 Hz leaves it
    // out.
    p.lowCutHz = c.lowCutHz;

    run (*e, main, key, p);

    for (int ch = 0; ch < 2; ++ch)
    {
        // Both levels are RMS values, so a phase shift from the carving filter does not disturb
        // the result.
        const float levelDb = 20.0f * std::log10 (main.getRMSLevel (ch, samples / 2, samples / 2) / input.getRMSLevel (ch, samples / 2 - latency, samples / 2));
        EXPECT_NEAR (levelDb, -c.depthDb, 0.5f) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P (Tones,
                          STFTEngineSteadyKey,
                          ::testing::Values (SteadyKeyCase { 60.0, 0.0f, 12.0f },
                                             SteadyKeyCase { 60.0, 20.0f, 10.5f },
                                             SteadyKeyCase { 150.0, 20.0f, 12.0f },
                                             SteadyKeyCase { 1000.0, 20.0f, 12.0f },
                                             SteadyKeyCase { 5000.0, 20.0f, 12.0f },
                                             SteadyKeyCase { 15000.0, 20.0f, 12.0f }));

//==============================================================================
struct LevelCase
{
    int keyChannels;
    float amplitude0;
    // Not used when the key has one channel.
    float amplitude1;
    // The key's real level; the test takes off the 18 dB by which the published value is lower.
    float expectedDb;
};

std::ostream& operator<< (std::ostream& os, const LevelCase& c)
{
    return os << c.keyChannels << " key channel(s), amplitudes " << c.amplitude0 << " / " << c.amplitude1;
}

class STFTEngineLevel : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P (STFTEngineLevel, SidechainLevelIsTheRmsOfTheChannelsScaledSoASineReadsItsPeakLevel)
{
    // 1500 Hz is exactly bin 32 at 48 kHz, so the window's scalloping plays no part.
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    auto key = silence (c.keyChannels, 8192);
    const auto s0 = sine (1, 8192, 1500.0, c.amplitude0, rate);
    const auto s1 = sine (1, 8192, 1500.0, c.amplitude1, rate);
    key.copyFrom (0, 0, s0, 0, 0, 8192);

    if (c.keyChannels > 1)
        key.copyFrom (1, 0, s1, 0, 0, 8192);

    auto main = silence (2, 8192);
    run (*e, main, key, params (0.5f));

    const auto a = analysis (*e);
    // A silent key sits on the floor of -100 dB and is therefore published as -118 dB.
    EXPECT_NEAR (a.sidechainDb[32], c.expectedDb - 18.0f, 0.01f);
    EXPECT_NEAR (a.trackDb[32], -100.0f, 1e-4f) << "silent track reads the floor";
}

// The channels combine as a mean of powers: a full-scale sine in one channel of two gives sqrt (1
// / 2), which is -3.01 dB, while the same sine in both stays at 0 dB.
INSTANTIATE_TEST_SUITE_P (Cases,
                          STFTEngineLevel,
                          ::testing::Values (LevelCase { 1, 1.0f, 0.0f, 0.0f },
                                             LevelCase { 1, 0.1f, 0.0f, -20.0f },
                                             LevelCase { 1, 0.001f, 0.0f, -60.0f },
                                             LevelCase { 1, 0.0f, 0.0f, -100.0f },
                                             LevelCase { 2, 1.0f, 1.0f, 0.0f },
                                             LevelCase { 2, 1.0f, 0.0f, -3.0103f },
                                             LevelCase { 2, 0.0f, 0.1f, -23.0103f }));

//==============================================================================
struct TrackCase
{
    int channels;
    Target target;
    float expectedAmplitude;
    // Chooses between the two ways into the analysis, process and feedAnalysis. Both must read the
    // same level for the same target.
    bool viaFeed;
};

std::ostream& operator<< (std::ostream& os, const TrackCase& c)
{
    return os << c.channels << " channel(s), target " << (int) c.target << (c.viaFeed ? " via feedAnalysis" : " via process");
}

class STFTEngineTrackAnalysis : public ::testing::TestWithParam<TrackCase>
{
};

TEST_P (STFTEngineTrackAnalysis, TrackLevelIsTheTargetsSignal)
{
    // Left = 0.5 sin, right = -0.25 sin: mid 0.125, side 0.375 (bin-centred 1500 Hz again).
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, c.channels);
    const auto s = sine (1, 8192, 1500.0, 1.0f, rate);
    auto main = silence (c.channels, 8192);
    main.copyFrom (0, 0, s.getReadPointer (0), 8192, 0.5f);

    if (c.channels > 1)
        main.copyFrom (1, 0, s.getReadPointer (0), 8192, -0.25f);

    const auto key = silence (1, 8192);

    // feedAnalysis takes the target directly, since it needs no carving parameters, and gets all
    // 8192 samples in one call.
    if (c.viaFeed)
        e->feedAnalysis (main, key, c.target);
    else
        run (*e, main, key, params (0.5f, c.target));

    const auto a = analysis (*e);
    // No 18 dB offset here, unlike the side-chain level: an amplitude of 0.125 reads -18.06 dB.
    EXPECT_NEAR (a.trackDb[32], 20.0f * std::log10 (c.expectedAmplitude), 0.01f);
}

// Stereo expects the left channel's 0.5, not the RMS of both channels, which would be 0.395. With
// one channel, Side and Right read that channel, although carving leaves a mono track alone for
// those targets.
INSTANTIATE_TEST_SUITE_P (Cases,
                          STFTEngineTrackAnalysis,
                          ::testing::Values (TrackCase { 2, Target::Stereo, 0.5f, false },
                                             TrackCase { 2, Target::Left, 0.5f, false },
                                             TrackCase { 2, Target::Right, 0.25f, false },
                                             TrackCase { 2, Target::Mid, 0.125f, false },
                                             TrackCase { 2, Target::Side, 0.375f, false },
                                             TrackCase { 1, Target::Side, 0.5f, false },
                                             TrackCase { 1, Target::Right, 0.5f, false },
                                             TrackCase { 2, Target::Right, 0.25f, true },
                                             TrackCase { 2, Target::Mid, 0.125f, true },
                                             TrackCase { 2, Target::Side, 0.375f, true }));

//==============================================================================
struct RangeCase
{
    float lowCutHz;
    float highCutHz;
    int firstBin; // reduced bins, inclusive; firstBin > lastBin for none
    int lastBin;
};

std::ostream& operator<< (std::ostream& os, const RangeCase& c) { return os << c.lowCutHz << " Hz to " << c.highCutHz << " Hz"; }

class STFTEngineRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P (STFTEngineRange, OnlyBinsInsideTheCutsAreCarved)
{
    // At 48 kHz a bin is 46.875 Hz wide and a display point is one bin.
    const auto c = GetParam();
    auto e = makeEngine (48000.0, 2);
    // Broadband noise asks for a reduction in every bin, so the cuts alone decide where one
    // appears.
    const auto key = noise (2, 16384, 0.5f, 11);
    auto main = noise (2, 16384, 0.1f, 12);
    auto p = params (1.0f);
    p.lowCutHz = c.lowCutHz;
    p.highCutHz = c.highCutHz;

    run (*e, main, key, p);

    const auto a = analysis (*e);

    for (int k = 0; k < 513; ++k)
    {
        const bool expected = k >= c.firstBin && k <= c.lastBin;
        // Comparing the two booleans catches both mistakes: a bin inside the cuts that is not
        // carved and a bin outside that is.
        EXPECT_EQ (a.reductionDb[(size_t) k] < -0.01f, expected) << "bin " << k << " (" << k * 46.875 << " Hz)";
    }
}

// The first bin is the low cut rounded up and the last bin the high cut rounded down: 20 Hz is bin
// 0.43 and gives 1, 20000 Hz is bin 426.67 and gives 426. A first bin above the last one makes the
// expectation false for every bin.
INSTANTIATE_TEST_SUITE_P (Cases,
                          STFTEngineRange,
                          ::testing::Values (RangeCase { 984.375f, 984.375f, 21, 21 }, // exactly bin 21: that bin only
                                             RangeCase { 1000.0f, 1000.0f, 1, 0 }, // between bins: none
                                             RangeCase { 2000.0f, 1000.0f, 1, 0 }, // crossed: none
                                             RangeCase { 1000.0f, 2000.0f, 22, 42 }, // ceil (21.3) .. floor (42.7)
                                             RangeCase { 20.0f, 20000.0f, 1, 426 },
                                             RangeCase { 0.0f, 30000.0f, 0, 512 })); // wider than the spectrum

//==============================================================================
struct ListenCase
{
    int keyChannels;
    float lowCutHz;
    // False when the low cut lies above both key tones, 1000 and 3000 Hz; the output must then be
    // silent.
    bool keyInRange;
};

std::ostream& operator<< (std::ostream& os, const ListenCase& c)
{
    return os << c.keyChannels << " key channel(s), low cut " << c.lowCutHz << " Hz";
}

class STFTEngineListen : public ::testing::TestWithParam<ListenCase>
{
};

TEST_P (STFTEngineListen, OutputIsTheInRangeKeyDown18dBAndDelayed)
{
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    const int latency = e->getLatencySamples();
    const int samples = 24000;

    auto key = sine (c.keyChannels, samples, 1000.0, 0.5f, rate);

    if (c.keyChannels > 1)
    {
        // A different tone in the second channel shows whether each key channel reaches its own
        // output.
        const auto other = sine (1, samples, 3000.0, 0.25f, rate);
        key.copyFrom (1, 0, other, 0, 0, samples);
    }

    // Loud track noise that must be absent from the output: in listen mode the key takes the
    // track's place.
    auto main = noise (2, samples, 0.5f, 21);
    auto p = params (1.0f);
    p.listen = true;
    p.lowCutHz = c.lowCutHz;

    run (*e, main, key, p);

    // Past the key's onset, whose broadband click is partly out of range.
    const int from = latency + e->getFftSize();

    for (int ch = 0; ch < 2; ++ch)
    {
        // A key with one channel is expected in both outputs.
        const float* k = key.getReadPointer (std::min (ch, c.keyChannels - 1));
        float worst = 0.0f;

        for (int n = from; n < samples; ++n)
        {
            const float expected = c.keyInRange ? listenGain * k[n - latency] : 0.0f;
            worst = std::max (worst, std::abs (main.getSample (ch, n) - expected));
        }

        EXPECT_LT (worst, 1e-4f) << "channel " << ch;
    }
}

INSTANTIATE_TEST_SUITE_P (Cases,
                          STFTEngineListen,
                          ::testing::Values (ListenCase { 1, 20.0f, true },
                                             ListenCase { 2, 20.0f, true },
                                             ListenCase { 1, 5000.0f, false },
                                             ListenCase { 2, 5000.0f, false }));

//==============================================================================
TEST (STFTEngine, ReleaseIsTiltedPerBinAndFollowsAChangeOfTiltAlone)
{
    // Lets deep reductions decay against a silent key and measures the factor per frame. That
    // factor depends only on the bin's release time, so no absolute depth has to be known.
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    const int hop = e->getFftSize() / 4;
    const int n = e->getFftSize();
    // The bins lie on either side of 1 kHz, where the tilt has no effect, so one must release
    // slower and the other faster.
    const int lowBin = 2, highBin = 213; // 93.75 Hz and 9984.375 Hz

    auto main = noise (2, 48000, 0.1f, 31);
    const auto loud = noise (1, 24000, 0.5f, 32);
    auto key = silence (1, 48000);
    key.copyFrom (0, 0, loud, 0, 0, 24000);

    auto p = params (1.0f);
    p.attackMs = 1.0f;
    p.releaseMs = 100.0f;
    p.tilt = 0.0f;

    // Carve deep everywhere, then let the key fall silent and flush it out of the frame.
    run (*e, main, key, p, 0, 24000);
    // 24000 is 192 samples past a hop boundary. Running 1024 + 256 - 192 = 1088 more ends at
    // 25088, exactly 98 hops, with a frame that holds nothing but the silent key.
    run (*e, main, key, p, 24000, n + hop - 24000 % hop);
    int pos = 24000 + n + hop - 24000 % hop;

    const auto reductionAt = [&] (int bin)
    { return -analysis (*e).reductionDb[(size_t) bin]; };

    const auto expectedRatio = [&] (double hz, float tilt)
    {
        // At tilt 1 the 100 ms release becomes about 327 ms at 93.75 Hz and 32 ms at 9984 Hz; at
        // tilt -1 the relation turns round. At tilt 0 every bin falls by exp (-256 / 4800) = 0.948
        // per frame.
        const double releaseSeconds = 0.1 * std::pow (hz / 1000.0, -0.5 * tilt);
        return std::exp (-hop / (releaseSeconds * rate));
    };

    for (const float tilt : { 0.0f, 1.0f, -1.0f })
    {
        // Nothing but the tilt changes between the passes, so an engine that renews its release
        // coefficients only on a new attack or release time would fail here.
        p.tilt = tilt;
        run (*e, main, key, p, pos, hop);
        pos += hop;

        for (int frame = 0; frame < 3; ++frame, pos += hop)
        {
            // Read before the next frame runs, as the divisor of the ratio. The two assertions
            // keep that divisor well away from zero, where the ratio would mean nothing.
            const float low = reductionAt (lowBin), high = reductionAt (highBin);
            ASSERT_GT (low, 0.5f);
            ASSERT_GT (high, 0.5f);
            run (*e, main, key, p, pos, hop);
            EXPECT_NEAR (reductionAt (lowBin) / low, expectedRatio (lowBin * 46.875, tilt), 1e-4) << "tilt " << tilt;
            EXPECT_NEAR (reductionAt (highBin) / high, expectedRatio (highBin * 46.875, tilt), 1e-4) << "tilt " << tilt;
        }
    }
}

TEST (STFTEngine, PsychoWeightingLowersTheDepthOfLowKeysByTheAWeighting)
{
    const double rate = 48000.0;
    const int bin = 4; // 187.5 Hz, exactly on a bin
    const double hz = bin * 46.875;

    float depth[2] {};

    for (const bool psycho : { false, true })
    {
        // A new engine for each pass, so the depth reached without weighting cannot carry over
        // into the weighted one.
        auto e = makeEngine (rate, 2);
        const auto key = sine (1, 48000, hz, 1.0f, rate);
        auto main = noise (2, 48000, 0.01f, 41);
        auto p = params (1.0f);
        p.psycho = psycho;
        run (*e, main, key, p);

        const auto a = analysis (*e);
        depth[psycho ? 1 : 0] = -a.reductionDb[bin];
        EXPECT_NEAR (a.sidechainDb[bin], -18.0f, 0.01f) << "the weighting changes the depth, not the published level";
    }

    EXPECT_NEAR (depth[0], 24.0f, 0.01f);
    const double weight = voren::CarvingLaw::aWeightingDb (hz); // about -10.9 dB at 187.5 Hz
    // The weight is added to the key's level before it is mapped from the 60 dB range: with about
    // -10.9 dB the depth is 24 * 49.1 / 60, or some 19.6 dB.
    EXPECT_NEAR (depth[1], 24.0 * (60.0 + weight) / 60.0, 0.01);
}

//==============================================================================
struct ConflictCase
{
    float trackGainDb;
    float expectedConflict;
};

std::ostream& operator<< (std::ostream& os, const ConflictCase& c) { return os << "track at " << c.trackGainDb << " dB"; }

class STFTEngineConflict : public ::testing::TestWithParam<ConflictCase>
{
};

// Runs at amount 0, which shows that conflict is measured and published even when nothing is
// carved.
TEST_P (STFTEngineConflict, ConflictPeaksWhereTheTrackSits18dBBelowTheKey)
{
    const auto c = GetParam();
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    const auto key = sine (2, 24000, 1500.0, 1.0f, rate);
    auto main = sine (2, 24000, 1500.0, std::pow (10.0f, c.trackGainDb / 20.0f), rate);

    run (*e, main, key, params (0.0f));

    const auto a = analysis (*e);
    EXPECT_NEAR (a.conflict[32], c.expectedConflict, 0.01f);
    EXPECT_NEAR (a.conflict[100], 0.0f, 1e-3f) << "no conflict where neither plays";
}

// The law sees the track 18 dB up and the key at 0 dB, so a track at -18 dB meets the key exactly
// and scores 1. A distance of 10 dB brings a factor of 0.5, and 20 dB leaves nothing.
INSTANTIATE_TEST_SUITE_P (Cases,
                          STFTEngineConflict,
                          ::testing::Values (ConflictCase { -18.0f, 1.0f },
                                             ConflictCase { -28.0f, 0.5f * 27.0f / 35.0f }, // 10 dB apart, the track at -10 dB
                                             ConflictCase { -38.0f, 0.0f }, // 20 dB apart
                                             ConflictCase { -8.0f, 0.5f })); // the track 10 dB louder

TEST (STFTEngine, ConflictFollowsTheInstantValueByThirtyPercentPerFrame)
{
    // Frame by frame, every bin's published conflict is the previous one moved 30 % towards the
    // law's instant value for the published levels (sidechain and track both taken +18 dB).
    const double rate = 48000.0;
    auto e = makeEngine (rate, 2);
    const int hop = e->getFftSize() / 4;
    // Noise everywhere, and a partial that sits 18 dB lower in the track than in the key.
    auto main = noise (2, 40 * hop, 0.05f, 17);
    auto key = noise (2, 40 * hop, 0.5f, 18);
    const auto partial = sine (1, 40 * hop, 1500.0, 1.0f, rate);

    for (int ch = 0; ch < 2; ++ch)
    {
        key.addFrom (ch, 0, partial.getReadPointer (0), 40 * hop);
        // 0.125 is 18 dB below the key's partial, the distance at which conflict peaks.
        main.addFrom (ch, 0, partial.getReadPointer (0), 40 * hop, 0.125f);
    }

    // Starts at zero like the engine's own smoothed values; the recurrence matches only if both
    // are followed from the very first frame.
    std::array<float, 513> expected {};

    for (int frame = 0; frame < 40; ++frame)
    {
        // Exactly one hop per call, so each snapshot belongs to one frame. Two frames in a call
        // would hide one step of the smoothing.
        run (*e, main, key, params (0.5f), frame * hop, hop);
        const auto a = analysis (*e);

        for (int k = 0; k < 513; ++k)
        {
            const float instant = voren::CarvingLaw::conflict (a.sidechainDb[(size_t) k] + 18.0f, a.trackDb[(size_t) k] + 18.0f);
            // Under a steady instant value, n frames cover 1 - 0.7^n of the way: 30 % after one,
            // 51 % after two.
            expected[(size_t) k] += (instant - expected[(size_t) k]) * 0.3f;
            ASSERT_NEAR (a.conflict[(size_t) k], expected[(size_t) k], 1e-4f) << "frame " << frame << ", bin " << k;
        }
    }

    // Without a partial that really conflicts, the comparison above could pass on values near
    // zero.
    EXPECT_GT (expected[32], 0.9f) << "the partial conflicts";
}

//==============================================================================
TEST (STFTEngine, FeedAnalysisAnalysesButTouchesNeitherMainNorTheOutput)
{
    // Runs two engines alike, feeds analysis material to one of them only, and uses the other as
    // the reference for what the audio should have been.
    const double rate = 48000.0;
    auto fed = makeEngine (rate, 2);
    auto plain = makeEngine (rate, 2);
    const int n = fed->getFftSize();
    const int hop = n / 4;

    // Both carve the same 3000 samples (not a whole number of hops).
    auto mainA = noise (2, 3000 + n, 0.5f, 51);
    auto mainB = mainA;
    const auto key = noise (2, 3000 + n, 0.5f, 52);
    const auto p = params (1.0f);
    run (*fed, mainA, key, p, 0, 3000);
    run (*plain, mainB, key, p, 0, 3000);

    // Kept to show later that analysis frames leave the last carving depth as it was, although
    // they publish reductions of zero.
    const float maxReduction = fed->getMaxReductionDb();
    ASSERT_GT (maxReduction, 1.0f);

    // Two FFT sizes of other material, which leaves the ring phases where they were; the last
    // analysis frame holds the fed material only.
    const auto otherMain = noise (2, 2 * n, 0.5f, 53);
    auto fedMain = otherMain;
    // An amplitude of 0.1 is -20 dB, a level the carving key did not have on purpose: reading it
    // back shows that the fed key was analysed.
    const auto otherKey = sine (1, 2 * n, 1500.0, 0.1f, rate);
    fed->feedAnalysis (fedMain, otherKey, Target::Stereo);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (fedMain.getReadPointer (ch), otherMain.getReadPointer (ch), sizeof (float) * (size_t) (2 * n)), 0);

    const auto a = analysis (*fed);
    EXPECT_NEAR (a.sidechainDb[32], -20.0f - 18.0f, 0.01f) << "the fed key was analysed";

    for (int k = 0; k < 513; ++k)
        ASSERT_EQ (a.reductionDb[(size_t) k], 0.0f) << "analysis frames publish no reduction";

    EXPECT_EQ (fed->getMaxReductionDb(), maxReduction);

    // What the output ring already held comes out unchanged: the next N - hop samples.
    run (*fed, mainA, key, p, 3000, n - hop);
    run (*plain, mainB, key, p, 3000, n - hop);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (std::memcmp (mainA.getReadPointer (ch, 3000), mainB.getReadPointer (ch, 3000), sizeof (float) * (size_t) (n - hop)), 0)
            << "channel " << ch;
}

// Fills the rings with loud, carved noise, resets, and then runs silence: whatever the rings still
// held would surface in it.
TEST (STFTEngine, ResetSilencesTheRingsButKeepsThePublishedAnalysis)
{
    auto e = makeEngine (48000.0, 2);
    auto main = noise (2, 8000, 0.5f, 61);
    const auto key = noise (2, 8000, 0.5f, 62);
    run (*e, main, key, params (1.0f));

    const auto before = analysis (*e);
    e->reset();
    const auto after = analysis (*e);
    EXPECT_EQ (after.count, 513);
    EXPECT_EQ (after.sidechainDb, before.sidechainDb);
    EXPECT_EQ (after.reductionDb, before.reductionDb);

    // Longer than the latency, so a leftover from before the reset would have time to come out.
    auto quiet = silence (2, e->getLatencySamples() + 100);
    const auto quietKey = silence (1, quiet.getNumSamples());
    run (*e, quiet, quietKey, params (1.0f));

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < quiet.getNumSamples(); ++i)
            ASSERT_EQ (quiet.getSample (ch, i), 0.0f);
}

//==============================================================================
TEST (STFTEngine, CopyAnalysisDataHonoursReadinessAndThePointCount)
{
    auto e = makeEngine (48000.0, 2);
    // Larger than the 513 points there are, and filled with 7 below, so that a write past the end
    // or past the requested count is visible.
    std::array<float, 600> side {}, reduction {};
    side.fill (7.0f);
    reduction.fill (7.0f);

    // No frame has been analysed yet, so the call returns 0 and leaves the destinations as they
    // are. The null pointers stand for curves the caller does not want.
    EXPECT_EQ (e->copyAnalysisData (side.data(), reduction.data(), nullptr, nullptr, 600), 0);
    EXPECT_EQ (side[0], 7.0f);
    EXPECT_EQ (reduction[0], 7.0f);

    auto main = noise (2, 4096, 0.5f, 71);
    const auto key = noise (1, 4096, 0.5f, 72);
    run (*e, main, key, params (1.0f));

    EXPECT_EQ (e->copyAnalysisData (side.data(), reduction.data(), nullptr, nullptr, 600), 513);
    EXPECT_EQ (side[513], 7.0f);

    side.fill (7.0f);
    // A smaller request fills just that many points: index 99 is written and index 100 still holds
    // the marker.
    EXPECT_EQ (e->copyAnalysisData (side.data(), reduction.data(), nullptr, nullptr, 100), 100);
    EXPECT_NE (side[99], 7.0f);
    EXPECT_EQ (side[100], 7.0f);
}

class STFTEngineDisplay : public ::testing::TestWithParam<double>
{
};

// Checks ranges rather than exact values, over attack and release, at the three FFT sizes where a
// display point stands for 1, 2 and 4 bins.
TEST_P (STFTEngineDisplay, PointsAreNeverPositiveInReductionNorNegativeInConflict)
{
    const double rate = GetParam();
    auto e = makeEngine (rate, 2);
    const int hop = e->getFftSize() / 4;
    const int samples = 40 * hop;
    auto main = noise (2, samples, 0.3f, 81);
    auto key = noise (2, samples, 0.5f, 82);

    // Make the key stop halfway so reductions also release.
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::clear (key.getWritePointer (ch, samples / 2), samples / 2);

    auto p = params (1.0f, Target::Mid);
    p.psycho = true;
    p.tilt = 0.5f;

    // One hop per call, so every published frame is looked at and not just the last one.
    for (int pos = 0; pos < samples; pos += hop)
    {
        run (*e, main, key, p, pos, hop);
        const auto a = analysis (*e);

        for (int i = 0; i < 513; ++i)
        {
            ASSERT_LE (a.reductionDb[(size_t) i], 0.0f) << "point " << i;
            ASSERT_GE (a.conflict[(size_t) i], 0.0f) << "point " << i;
            ASSERT_LE (a.conflict[(size_t) i], 1.0f) << "point " << i;
            // The floor of -100 dB less the 18 dB offset; the track level below has the same floor
            // without the offset.
            ASSERT_GE (a.sidechainDb[(size_t) i], -118.0f) << "point " << i;
            ASSERT_GE (a.trackDb[(size_t) i], -100.0f) << "point " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, STFTEngineDisplay, ::testing::Values (48000.0, 96000.0, 192000.0));

//==============================================================================
// The host's block size never changes the output, bit for bit: frames fall on the same samples
// whatever the blocks, on every target, carving, listening and at rest.
TEST (STFTEngine, OutputIsIndependentOfTheBlockSize)
{
    const int samples = 12000;
    const auto input = noise (2, samples, 0.5f, 61);
    const auto key = noise (2, samples, 0.5f, 62);

    // Goes through the five targets by casting 0 to 4, so the bound has to follow if Target gains
    // a value.
    for (int target = 0; target <= 4; ++target)
    {
        for (const bool listen : { false, true })
        {
            SCOPED_TRACE ("target " + std::to_string (target) + (listen ? ", listening" : ""));
            auto p = params (0.8f, (Target) target);
            p.listen = listen;
            // Empty until the first block size has run; its output then becomes the reference for
            // the others.
            juce::AudioBuffer<float> first;

            // 1 and 32 divide the 256-sample hop, while 7, 100 and 509 do not, so frames fall both
            // at block ends and in the middle of blocks.
            for (const int blockSize : { 1, 7, 32, 100, 509 })
            {
                // Each block size needs a new engine, because the ring contents and the hop phase
                // of the last run would shift the frames.
                auto e = makeEngine (48000.0, 2);
                auto main = input;

                for (int pos = 0; pos < samples; pos += blockSize)
                {
                    const int n = std::min (blockSize, samples - pos);
                    juce::AudioBuffer<float> m (main.getArrayOfWritePointers(), 2, pos, n);
                    juce::AudioBuffer<float> k (const_cast<float* const*> (key.getArrayOfReadPointers()), 2, pos, n);
                    e->process (m, k, p);
                }

                if (first.getNumSamples() == 0)
                {
                    first = main;
                    continue;
                }

                // memcmp demands identical bits, so even a different order of float additions
                // would show up.
                for (int ch = 0; ch < 2; ++ch)
                    EXPECT_EQ (std::memcmp (main.getReadPointer (ch), first.getReadPointer (ch), (size_t) samples * sizeof (float)), 0)
                        << "channel " << ch << " in blocks of " << blockSize;
            }
        }
    }
}

//==============================================================================
TEST (STFTEngine, AudioThreadCallsNeverAllocate)
{
    // The audio-thread guard counts allocations at the level of malloc (so also what C libraries
    // such as FFTW allocate), frees and blocking locks, on this thread while armed.
    if (! audioguard::isActive())
        GTEST_SKIP() << audioguard::whyInactive();

    // The smallest and the largest FFT size used in these tests.
    for (const double rate : { 48000.0, 192000.0 })
    {
        // Everything that allocates, the engine, the noise buffers and the arrays' owners, is set
        // up before the guard is armed.
        auto e = makeEngine (rate, 2);
        const int samples = 4 * e->getFftSize() + 77;
        auto main = noise (2, samples, 0.5f, 91);
        const auto key = noise (2, samples, 0.5f, 92);
        const auto monoKey = noise (1, samples, 0.5f, 93);
        std::array<float, 513> side {}, reduction {}, conflict {}, track {};

        audioguard::clear();
        {
            // Armed for this inner block only. It has to end before the results are collected,
            // since building the list and its text allocates as well.
            const audioguard::ScopedArm armed;

            for (int target = 0; target <= 4; ++target)
            {
                auto p = params (1.0f, (Target) target);
                p.releaseMs = 100.0f + (float) target; // forces a coefficient update each time
                p.listen = target == 4;
                // The key alternates between two channels and one, so a change of channel count is
                // covered too. main is not refilled: its content does not matter here, only what
                // the calls do.
                run (*e, main, target % 2 == 0 ? key : monoKey, p);
                e->feedAnalysis (main, key, (Target) target);
                e->copyAnalysisData (side.data(), reduction.data(), conflict.data(), track.data(), 513);
            }

            // reset and the first run after it belong to the calls that must not allocate.
            e->reset();
            run (*e, main, key, params (0.5f));
        }

        const auto sites = audioguard::sites();
        EXPECT_TRUE (sites.empty()) << "at " << rate << " Hz:\n"
                                    << audioguard::describe (sites);
    }
}

} // namespace
