#include "FilterBankEngine.h"

#include "CarvingLaw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace voren
{

namespace
{
    constexpr double twoPi = 6.283185307179586;
    constexpr float bandwidthDivisor = 6.4f;     // alpha = sin (w) / 6.4, a bandwidth of Q = 3.2
    constexpr float lowestBandEdgeHz = 20.0f;    // the bank starts at 20 Hz
    constexpr float highestBandEdgeHz = 20000.0f; // and ends at 20 kHz or 0.45 fs, if lower
    constexpr float nyquistMargin = 0.45f;
    constexpr float levelScale = 0.75f;          // detector calibration: envelope to level
    constexpr float activitySmoothing = 0.3f;    // per tick
    constexpr float conflictSmoothing = 0.1f;    // per tick
    constexpr float listenSilence = 1.0e-6f;     // the listen mix snaps to 0 below this
    constexpr float fullRangeLowHz = 22.0f;      // a range this wide listens to the raw sidechain
    constexpr float fullRangeHighHz = 19500.0f;
    constexpr float envelopeMs = 10.0f, listenFadeMs = 15.0f, targetFadeMs = 10.0f, targetHoldMs = 30.0f;
    constexpr float dbPerLog2 = 6.0205999f;      // 20 * log10 (2)
    constexpr float levelFloorLinear = 1.0e-5f;  // -100 dB

    /** log2 of a positive normal float, accurate to a few 1e-8: exponent from the bits, then
        the atanh series of the mantissa folded into [sqrt(1/2), sqrt(2)). */
    inline float fastLog2 (float x) noexcept
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        int exponent = (int) ((bits >> 23) & 255u) - 127;
        bits = (bits & 0x007fffffu) | 0x3f800000u;
        float m;
        std::memcpy (&m, &bits, sizeof (m));

        if (m > 1.41421356f)
        {
            m *= 0.5f;
            ++exponent;
        }

        const float t = (m - 1.0f) / (m + 1.0f);
        const float t2 = t * t;
        constexpr float c1 = 2.8853900817779268f; // 2 / ln 2
        return (float) exponent + t * (c1 + t2 * (c1 / 3.0f + t2 * (c1 / 5.0f + t2 * (c1 / 7.0f))));
    }

    /** A linear level in dB, floored at -100 dB (also for 0). */
    inline float levelDb (float linear) noexcept
    {
        return linear > levelFloorLinear ? dbPerLog2 * fastLog2 (linear) : CarvingLaw::floorDb;
    }

    template <typename Array>
    void clearAtomics (Array& a) noexcept
    {
        for (auto& v : a)
            v.store (0.0f, std::memory_order_relaxed);
    }
} // namespace

FilterBankEngine::FilterBankEngine()
    : kernels (&Kernels::select())
{
    clearAtomics (displaySidechainDb);
    clearAtomics (displayReductionDb);
    clearAtomics (displayConflict);
    clearAtomics (displayTrackDb);

    // Tables for the defaults, so the engine is safe even before the host prepares it.
    prepare (44100.0, 512, 2);
}

void FilterBankEngine::useBaselineKernels (bool shouldUseBaseline) noexcept
{
    kernels = shouldUseBaseline ? &Kernels::baseline() : &Kernels::select();
}

void FilterBankEngine::prepare (double newSampleRate, int, int numChannels)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    channels = std::clamp (numChannels, 0, 2);

    const float fs = (float) sampleRate;
    const float top = std::min (nyquistMargin * fs, highestBandEdgeHz) / lowestBandEdgeHz;

    for (int b = 0; b < numBands; ++b)
    {
        const auto i = (size_t) b;
        centreHz[i] = lowestBandEdgeHz * std::pow (top, ((float) b + 0.5f) / (float) numBands);
        weightDb[i] = (float) CarvingLaw::aWeightingDb ((double) centreHz[i]);

        const double omega = twoPi * (double) centreHz[i] / sampleRate;
        cosOmega[i] = std::cos (omega);
        alpha[i] = std::sin (omega) / (double) bandwidthDivisor;

        const double norm = 1.0 + alpha[i];
        bandPass.b0[b] = alpha[i] / norm;
        bandPass.a1[b] = -2.0 * cosOmega[i] / norm;
        bandPass.a2[b] = (1.0 - alpha[i]) / norm;
    }

    for (size_t i = 0; i < displayBand.size(); ++i)
    {
        const float f = std::max ((float) i * (float) (sampleRate / 1024.0), 1.0f);
        int b = 0;

        for (int j = 1; j <= numBands - 2; ++j)
            if (centreHz[(size_t) j] <= f)
                b = j;

        const float t = std::log (f / centreHz[(size_t) b]) / std::log (centreHz[(size_t) b + 1] / centreHz[(size_t) b]);
        displayBand[i] = b;
        displayPosition[i] = std::clamp (t, 0.0f, 1.0f);
    }

    envelopeCoeff = (float) std::exp (-1.0 / (envelopeMs * 0.001 * sampleRate));
    listenCoeff = (float) (1.0 - std::exp (-1.0 / (listenFadeMs * 0.001 * sampleRate)));
    fadeStep = (float) (1.0 / (targetFadeMs * 0.001 * sampleRate));
    holdLength = (int) (targetHoldMs * 0.001 * sampleRate);

    reset();

    cachedAttackMs = -1.0f;
    cachedReleaseMs = -1.0f;
}

void FilterBankEngine::reset()
{
    std::memset (&sidechainMemory, 0, sizeof (sidechainMemory));
    std::memset (&trackMemory, 0, sizeof (trackMemory));
    std::memset (&latestBandPass, 0, sizeof (latestBandPass));
    std::memset (&sidechainEnvelope, 0, sizeof (sidechainEnvelope));
    std::memset (&trackEnvelope, 0, sizeof (trackEnvelope));
    clearCascadeMemories();

    reduction.fill (0.0f);
    applied.fill (0.0f);
    activity.fill (0.0f);
    conflictIndex.fill (0.0f);
    restedLastPeriod.fill (true);

    for (int c = 0; c < Kernels::PeakingBank::numCoefficients; ++c)
    {
        const double identity = c == Kernels::PeakingBank::B0 ? 1.0 : 0.0;

        for (int j = 0; j < numBands; ++j)
        {
            peaking.current[c][j] = identity;
            peaking.target[c][j] = identity;
            peaking.increment[c][j] = 0.0;
        }
    }

    peaking.glideRemaining = 0;
    peaking.numActive = 0;

    fadeGain = 1.0f;
    holdCounter = 0;
    listenMix = 0.0f;
    fullRangeMix = 1.0f;
    controlCounter = 0;
}

void FilterBankEngine::clearCascadeMemories() noexcept
{
    std::memset (&cascadeMemory, 0, sizeof (cascadeMemory));
}

void FilterBankEngine::updateBallistics (const EngineParameters& p)
{
    if (p.attackMs == cachedAttackMs && p.releaseMs == cachedReleaseMs && p.tilt == cachedTilt)
        return;

    cachedAttackMs = p.attackMs;
    cachedReleaseMs = p.releaseMs;
    cachedTilt = p.tilt;

    const double controlRate = sampleRate / controlInterval;
    attackCoeff = CarvingLaw::ballisticsCoefficient (p.attackMs, controlRate);

    for (size_t j = 0; j < (size_t) numBands; ++j)
        releaseCoeff[j] = CarvingLaw::ballisticsCoefficient (CarvingLaw::tiltedReleaseMs (p.releaseMs, p.tilt, centreHz[j]), controlRate);
}

void FilterBankEngine::process (juce::AudioBuffer<float>& main,
                                const juce::AudioBuffer<float>& sidechain,
                                const EngineParameters& p)
{
    const int numSamples = main.getNumSamples();

    if (numSamples <= 0)
        return;

    updateBallistics (p);

    const int numChannels = std::min (channels, main.getNumChannels());
    float* left = numChannels > 0 ? main.getWritePointer (0) : nullptr;
    float* right = numChannels > 1 ? main.getWritePointer (1) : nullptr;

    const int sidechainChannels = std::min (sidechain.getNumChannels(), 2);
    const int sidechainSamples = sidechainChannels > 0 ? sidechain.getNumSamples() : 0;
    const int numSidechainUsed = std::max (sidechainChannels, 1);

    alignas (64) float detector[controlInterval];
    alignas (64) float sidechainChunk[2][controlInterval];

    for (int pos = 0; pos < numSamples;)
    {
        const bool tickNow = controlCounter < 2;
        const bool fading = p.target != targetInEffect || holdCounter > 0 || fadeGain < 1.0f;
        const bool listening = p.listen || listenMix > 0.0f;

        int length = std::min (tickNow ? controlInterval : controlCounter - 1, numSamples - pos);

        // Cross-fades and listening change per sample what the cascade sees or what is output:
        // they run one sample at a time in the exact order; everything else runs in chunks up to
        // the next control tick.
        if (fading || listening)
            length = 1;

        controlCounter = tickNow ? controlInterval - (length - 1) : controlCounter - length;

        // Sidechain for this chunk, silence where the buffer has none.
        const float* sc[2] = { nullptr, nullptr };

        for (int c = 0; c < numSidechainUsed; ++c)
        {
            if (c < sidechainChannels && pos + length <= sidechainSamples)
            {
                sc[c] = sidechain.getReadPointer (c, pos);
            }
            else
            {
                for (int i = 0; i < length; ++i)
                    sidechainChunk[c][i] = (c < sidechainChannels && pos + i < sidechainSamples) ? sidechain.getReadPointer (c)[pos + i] : 0.0f;

                sc[c] = sidechainChunk[c];
            }
        }

        // Track detector, following the requested target.
        for (int i = 0; i < length; ++i)
        {
            const float l = left != nullptr ? left[pos + i] : 0.0f;
            const float r = right != nullptr ? right[pos + i] : l;

            switch (p.target)
            {
                case Target::Mid: detector[i] = (l + r) * 0.5f; break;
                case Target::Side: detector[i] = right != nullptr ? (l - r) * 0.5f : l; break;
                case Target::Right: detector[i] = r; break;
                case Target::Stereo:
                case Target::Left:
                default: detector[i] = l; break;
            }
        }

        if (tickNow)
        {
            analyse (sc, numSidechainUsed, detector, 0, 1);
            controlTick (p);
            analyse (sc, numSidechainUsed, detector, 1, length - 1);
        }
        else
        {
            analyse (sc, numSidechainUsed, detector, 0, length);
        }

        // Listen: the sidechain as the detector hears it, cross-faded in over 15 ms.
        float listenSignal[2] = { 0.0f, 0.0f };

        if (listening)
        {
            listenMix += ((p.listen ? 1.0f : 0.0f) - listenMix) * listenCoeff;

            if (! p.listen && listenMix < listenSilence)
                listenMix = 0.0f;

            if (listenMix > 0.0f)
            {
                const bool fullRange = p.highCutHz >= fullRangeHighHz && p.lowCutHz <= fullRangeLowHz;
                fullRangeMix += ((fullRange ? 1.0f : 0.0f) - fullRangeMix) * listenCoeff;

                for (int c = 0; c < numSidechainUsed; ++c)
                {
                    float inRange = 0.0f;

                    for (size_t j = 0; j < (size_t) numBands; ++j)
                        inRange += latestBandPass[c][j] * activity[j];

                    listenSignal[c] = inRange + (sc[c][0] - inRange) * fullRangeMix;
                }
            }
        }

        // Target cross-fade: out over 10 ms, off for 30 ms, back in over 10 ms.
        if (fading)
        {
            if (p.target == targetInEffect)
            {
                if (holdCounter > 0)
                    --holdCounter;
                else
                    fadeGain = std::min (fadeGain + fadeStep, 1.0f);
            }
            else
            {
                fadeGain = std::max (fadeGain - fadeStep, 0.0f);

                if (fadeGain == 0.0f)
                {
                    targetInEffect = p.target;
                    holdCounter = holdLength;
                    clearCascadeMemories();
                }
            }
        }

        carve (left != nullptr ? left + pos : nullptr, right != nullptr ? right + pos : nullptr, numChannels, length, fadeGain);

        if (listening && listenMix > 0.0f)
        {
            float* outs[2] = { left, right };

            for (int ch = 0; ch < numChannels; ++ch)
            {
                const float source = listenSignal[std::min (ch, sidechainChannels >= 2 ? 1 : 0)];
                float& out = outs[ch][pos];
                out = out + (source * listenGain - out) * listenMix;
            }
        }

        pos += length;
    }
}

void FilterBankEngine::analyse (const float* const* sc, int numSidechainChannels, const float* detector, int offset, int numSamples)
{
    if (numSamples <= 0)
        return;

    if (numSidechainChannels >= 2)
        kernels->analyseStereo (bandPass, sidechainMemory[0], sidechainMemory[1], sc[0] + offset, sc[1] + offset, numSamples, sidechainEnvelope, envelopeCoeff, latestBandPass[0], latestBandPass[1]);
    else
        kernels->analyseMono (bandPass, sidechainMemory[0], sc[0] + offset, numSamples, sidechainEnvelope, envelopeCoeff, latestBandPass[0]);

    kernels->analyseMono (bandPass, trackMemory, detector + offset, numSamples, trackEnvelope, envelopeCoeff, nullptr);
}

void FilterBankEngine::carve (float* left, float* right, int numChannels, int numSamples, float g)
{
    alignas (64) double x0[controlInterval], x1[controlInterval], y0[controlInterval], y1[controlInterval];
    const bool full = g == 1.0f;
    const double gain = (double) g;

    const auto carveOne = [&] (float* ch, int memoryChannel)
    {
        for (int i = 0; i < numSamples; ++i)
            x0[i] = (double) ch[i];

        kernels->cascadeMono (peaking, cascadeMemory, memoryChannel, x0, y0, numSamples);

        for (int i = 0; i < numSamples; ++i)
            ch[i] = full ? (float) y0[i] : (float) (x0[i] + (y0[i] - x0[i]) * gain);
    };

    const Target t = targetInEffect;

    if (numChannels == 2 && (t == Target::Mid || t == Target::Side))
    {
        const double s = t == Target::Mid ? 1.0 : -1.0;

        for (int i = 0; i < numSamples; ++i)
            x0[i] = ((double) left[i] + s * (double) right[i]) * 0.5;

        kernels->cascadeMono (peaking, cascadeMemory, 0, x0, y0, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const double d = y0[i] - x0[i];
            left[i] = full ? (float) ((double) left[i] + d) : (float) ((double) left[i] + d * gain);
            right[i] = full ? (float) ((double) right[i] + s * d) : (float) ((double) right[i] + s * d * gain);
        }
    }
    else if (numChannels == 2 && t == Target::Stereo)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            x0[i] = (double) left[i];
            x1[i] = (double) right[i];
        }

        kernels->cascadeStereo (peaking, cascadeMemory, x0, x1, y0, y1, numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = full ? (float) y0[i] : (float) (x0[i] + (y0[i] - x0[i]) * gain);
            right[i] = full ? (float) y1[i] : (float) (x1[i] + (y1[i] - x1[i]) * gain);
        }
    }
    else if (numChannels >= 1 && (t == Target::Stereo || t == Target::Left || t == Target::Mid))
    {
        carveOne (left, 0);
    }
    else if (numChannels == 2 && t == Target::Right)
    {
        carveOne (right, 1);
    }
    else
    {
        kernels->advanceGlide (peaking, numSamples);
    }
}

void FilterBankEngine::controlTick (const EngineParameters& p)
{
    healNonFiniteState();

    float largest = 0.0f;

    for (int b = 0; b < numBands; ++b)
    {
        const auto j = (size_t) b;
        const bool inRange = p.lowCutHz <= centreHz[j] && centreHz[j] <= p.highCutHz;
        activity[j] += ((inRange ? 1.0f : 0.0f) - activity[j]) * activitySmoothing;

        const float sidechainDb = levelDb (levelScale * sidechainEnvelope[j]);
        const float target = inRange ? CarvingLaw::targetReductionDb (sidechainDb + (p.psycho ? weightDb[j] : 0.0f), p.amount) : 0.0f;
        reduction[j] = CarvingLaw::follow (reduction[j], target, attackCoeff, releaseCoeff[j]);

        const float g = reduction[j];

        if (std::abs (g - applied[j]) > redesignThresholdDb || (g < restThresholdDb && applied[j] != 0.0f))
            redesign (b, g < restThresholdDb ? 0.0f : g);

        const float trackDb = levelDb (levelScale * CarvingLaw::trackConflictGain * trackEnvelope[j]);
        conflictIndex[j] += (CarvingLaw::conflict (sidechainDb, trackDb) - conflictIndex[j]) * conflictSmoothing;

        displaySidechainDb[j].store (sidechainDb - CarvingLaw::sidechainTrimDb, std::memory_order_relaxed);
        displayReductionDb[j].store (-g, std::memory_order_relaxed);
        displayConflict[j].store (conflictIndex[j], std::memory_order_relaxed);
        displayTrackDb[j].store (trackDb - CarvingLaw::sidechainTrimDb, std::memory_order_relaxed);

        largest = std::max (largest, g);
    }

    updateActiveBands();

    maxReductionDb.store (largest, std::memory_order_relaxed);
    ready.store (true, std::memory_order_release);
}

void FilterBankEngine::redesign (int b, float newApplied)
{
    using P = Kernels::PeakingBank;
    const auto j = (size_t) b;

    applied[j] = newApplied;

    // Any glide still running is completed at once.
    for (int c = 0; c < P::numCoefficients; ++c)
        peaking.current[c][b] = peaking.target[c][b];

    double target[P::numCoefficients] = { 1.0, 0.0, 0.0, 0.0, 0.0 };

    if (newApplied != 0.0f)
    {
        // Peaking cut of the audio EQ cookbook with gain -applied dB: A = 10^(-applied / 40).
        const double A = std::exp (-(double) newApplied * (2.302585092994046 / 40.0));
        const double norm = 1.0 / (1.0 + alpha[j] / A);
        target[P::B0] = (1.0 + alpha[j] * A) * norm;
        target[P::B1] = -2.0 * cosOmega[j] * norm;
        target[P::B2] = (1.0 - alpha[j] * A) * norm;
        target[P::A1] = target[P::B1];
        target[P::A2] = (1.0 - alpha[j] / A) * norm;
    }

    for (int c = 0; c < P::numCoefficients; ++c)
    {
        peaking.target[c][b] = target[c];
        peaking.increment[c][b] = (target[c] - peaking.current[c][b]) / glideSamples;
    }

    peaking.glideRemaining = glideSamples;
}

void FilterBankEngine::updateActiveBands()
{
    using P = Kernels::PeakingBank;

    // Glides that ended before this tick leave zero increments behind.
    for (int c = 0; c < P::numCoefficients; ++c)
        for (int j = 0; j < numBands; ++j)
            if (peaking.current[c][j] == peaking.target[c][j])
                peaking.increment[c][j] = 0.0;

    // A band that is an identity now and was one for the whole last period has cleared
    // memories (an identity biquad flushes them in two samples): skipping it changes nothing.
    peaking.numActive = 0;

    for (int b = 0; b < numBands; ++b)
    {
        const auto j = (size_t) b;
        const bool identityNow = peaking.current[P::B0][b] == 1.0 && peaking.target[P::B0][b] == 1.0
                                 && peaking.current[P::B1][b] == 0.0 && peaking.target[P::B1][b] == 0.0
                                 && peaking.current[P::B2][b] == 0.0 && peaking.target[P::B2][b] == 0.0
                                 && peaking.current[P::A1][b] == 0.0 && peaking.target[P::A1][b] == 0.0
                                 && peaking.current[P::A2][b] == 0.0 && peaking.target[P::A2][b] == 0.0;

        if (! (identityNow && restedLastPeriod[j]))
            peaking.activeBands[peaking.numActive++] = b;

        restedLastPeriod[j] = identityNow;
    }
}

void FilterBankEngine::healNonFiniteState() noexcept
{
    // Audio reaching the engine is sanitised by the processor; should a non-finite value still
    // get into a recursive filter it would stay there for good, so such state is cleared.
    for (int b = 0; b < numBands; ++b)
    {
        const auto j = (size_t) b;

        if (! std::isfinite (sidechainEnvelope[j]) || ! std::isfinite (trackEnvelope[j]))
        {
            for (auto* m : { &sidechainMemory[0], &sidechainMemory[1], &trackMemory })
                m->z1[b] = m->z2[b] = 0.0;

            sidechainEnvelope[j] = 0.0f;
            trackEnvelope[j] = 0.0f;
            latestBandPass[0][j] = latestBandPass[1][j] = 0.0f;
        }

        for (int ch = 0; ch < 2; ++ch)
            if (! std::isfinite (cascadeMemory.z1[b][ch]) || ! std::isfinite (cascadeMemory.z2[b][ch]))
                cascadeMemory.z1[b][ch] = cascadeMemory.z2[b][ch] = 0.0;
    }
}

int FilterBankEngine::copyAnalysisData (float* sidechainDb, float* reductionDb, float* conflict, float* trackDb, int maxPoints) const
{
    if (! ready.load (std::memory_order_acquire) || sidechainDb == nullptr || reductionDb == nullptr)
        return 0;

    const int count = std::clamp (maxPoints, 0, numDisplayPoints);

    const auto interpolate = [this, count] (const std::array<std::atomic<float>, numBands>& source, float* dest)
    {
        if (dest == nullptr)
            return;

        float v[numBands];

        for (size_t j = 0; j < (size_t) numBands; ++j)
            v[j] = source[j].load (std::memory_order_relaxed);

        for (int i = 0; i < count; ++i)
        {
            const int b = displayBand[(size_t) i];
            const float t = displayPosition[(size_t) i];
            const float p0 = v[std::max (b - 1, 0)], p1 = v[b], p2 = v[b + 1], p3 = v[std::min (b + 2, numBands - 1)];

            // Below the first and above the last centre the outer bands are shown as they are.
            if (t <= 0.0f || t >= 1.0f)
            {
                dest[i] = t <= 0.0f ? p1 : p2;
                continue;
            }

            // Catmull-Rom through the neighbouring bands, kept between the two it joins.
            const float value = 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t + (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t * t * t);
            dest[i] = std::clamp (value, std::min (p1, p2), std::max (p1, p2));
        }
    };

    interpolate (displaySidechainDb, sidechainDb);
    interpolate (displayReductionDb, reductionDb);
    interpolate (displayConflict, conflict);
    interpolate (displayTrackDb, trackDb);
    return count;
}

float FilterBankEngine::getMaxReductionDb() const
{
    return maxReductionDb.load (std::memory_order_relaxed);
}

FilterBankEngine::BandState FilterBankEngine::getBandState (int band) const noexcept
{
    using P = Kernels::PeakingBank;
    const auto j = (size_t) std::clamp (band, 0, numBands - 1);
    BandState s {};
    s.reductionDb = reduction[j];
    s.appliedDb = applied[j];
    s.activity = activity[j];

    for (int c = 0; c < P::numCoefficients; ++c)
    {
        s.current[(size_t) c] = peaking.current[c][j];
        s.target[(size_t) c] = peaking.target[c][j];
    }

    s.glideRemaining = peaking.current[P::B0][j] == peaking.target[P::B0][j] && peaking.current[P::A2][j] == peaking.target[P::A2][j]
                           ? 0
                           : peaking.glideRemaining;
    return s;
}

FilterBankEngine::FadeState FilterBankEngine::getFadeState() const noexcept
{
    return { targetInEffect, fadeGain, holdCounter, listenMix, fullRangeMix };
}

} // namespace voren
