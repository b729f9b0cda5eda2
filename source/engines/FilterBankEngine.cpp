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

    /** Listening to a range this wide gives the raw sidechain, not the sum of its bands. */
    bool isFullRange (const EngineParameters& p) noexcept
    {
        return p.highCutHz >= fullRangeHighHz && p.lowCutHz <= fullRangeLowHz;
    }
    constexpr float levelFloorLinear = 1.0e-5f;  // -100 dB

    typedef float Float4 __attribute__ ((vector_size (16)));
    typedef std::int32_t Int4 __attribute__ ((vector_size (16)));

    /** Levels in dB of scale * linear[j] for all bands, floored at -100 dB (also for 0).
        log2 comes from the exponent bits and the atanh series of the mantissa folded into
        [sqrt(1/2), sqrt(2)), accurate to a few 1e-8: far below what the law can see. */
    void levelsDb (const float* linear, float scale, float* db, int count) noexcept
    {
        constexpr float c1 = 2.8853900817779268f; // 2 / ln 2
        const Float4 floor = { levelFloorLinear, levelFloorLinear, levelFloorLinear, levelFloorLinear };

        for (int j = 0; j < count; j += 4)
        {
            Float4 x;
            std::memcpy (&x, linear + j, sizeof (x));
            x *= scale;

            Int4 bits;
            std::memcpy (&bits, &x, sizeof (bits));
            Int4 exponent = ((bits >> 23) & 255) - 127;
            bits = (bits & 0x007fffff) | 0x3f800000;
            Float4 m;
            std::memcpy (&m, &bits, sizeof (m));

            const Int4 fold = m > 1.41421356f; // -1 where the mantissa folds down
            m = (Float4) (((Int4) (m * 0.5f) & fold) | ((Int4) m & ~fold));
            exponent -= fold;

            const Float4 t = (m - 1.0f) / (m + 1.0f);
            const Float4 t2 = t * t;
            const Float4 log2x = __builtin_convertvector (exponent, Float4) + t * (c1 + t2 * (c1 / 3.0f + t2 * (c1 / 5.0f + t2 * (c1 / 7.0f))));
            const Int4 loud = x > floor;
            const Float4 level = dbPerLog2 * log2x;
            const Float4 silent = { CarvingLaw::floorDb, CarvingLaw::floorDb, CarvingLaw::floorDb, CarvingLaw::floorDb };
            const Float4 result = (Float4) (((Int4) level & loud) | ((Int4) silent & ~loud));
            std::memcpy (db + j, &result, sizeof (result));
        }
    }

    /** 2^x for |x| < 1000, to about 1e-13 relative: a power of two times the Taylor series of
        e^(f ln 2) for |f| <= 0.5. Written so that a loop over bands vectorises. */
    inline double exp2Fast (double x) noexcept
    {
        constexpr double roundingMagic = 6755399441055744.0; // 2^52 + 2^51: adding it rounds to an integer
        const double shifted = x + roundingMagic;
        const double n = shifted - roundingMagic;
        const double y = (x - n) * 0.6931471805599453; // ln 2
        // 1 / k! for k = 10 down to 0
        const double e = ((((((((((2.755731922398589e-7 * y + 2.755731922398589e-6) * y + 2.48015873015873e-5) * y
                                  + 1.984126984126984e-4) * y + 1.388888888888889e-3) * y + 8.333333333333333e-3) * y
                               + 4.166666666666667e-2) * y + 0.1666666666666667) * y + 0.5) * y + 1.0) * y + 1.0);
        std::uint64_t shiftedBits, magicBits;
        std::memcpy (&shiftedBits, &shifted, sizeof (shiftedBits));
        std::memcpy (&magicBits, &roundingMagic, sizeof (magicBits));
        const std::uint64_t scaleBits = (shiftedBits - magicBits + 1023) << 52;
        double scale;
        std::memcpy (&scale, &scaleBits, sizeof (scale));
        return e * scale;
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
    useKernels (shouldUseBaseline ? Kernels::baseline() : Kernels::select());
}

void FilterBankEngine::useKernels (const FilterBankKernels& k) noexcept
{
    // The cascade's stage order depends on the kernel's lanes: lay the stages out anew.
    kernels = &k;
    placeStages (stagedBands);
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

    for (int c = 0; c < P::numCoefficients; ++c)
    {
        for (int j = 0; j < numBands; ++j)
        {
            bandTarget[c][j] = c == P::B0 ? 1.0 : 0.0;
            bandIncrement[c][j] = 0.0;
        }
    }

    gliding.fill (false);
    stagedBands = 0;
    stageSlot.fill (-1);
    peaking.glideStep = P::glideLength;
    peaking.numStages = 0;

    fadeGain = 1.0f;
    holdCounter = 0;
    listenMix = 0.0f;
    fullRangeMix = 1.0f;
    controlCounter = 0;
}

void FilterBankEngine::startOn (const EngineParameters& p) noexcept
{
    targetInEffect = p.target;
    fadeGain = 1.0f;
    holdCounter = 0;
    listenMix = p.listen ? 1.0f : 0.0f;
    fullRangeMix = isFullRange (p) ? 1.0f : 0.0f;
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
                fullRangeMix += ((isFullRange (p) ? 1.0f : 0.0f) - fullRangeMix) * listenCoeff;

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
    alignas (64) double x[2][controlInterval], y[2][controlInterval];
    const bool full = g == 1.0f;
    const double gain = (double) g;

    const auto carveOne = [&] (float* ch, int memoryChannel)
    {
        for (int i = 0; i < numSamples; ++i)
            y[0][i] = x[0][i] = (double) ch[i];

        kernels->cascadeMono (peaking, cascadeMemory, memoryChannel, y[0], numSamples);

        for (int i = 0; i < numSamples; ++i)
            ch[i] = full ? (float) y[0][i] : (float) (x[0][i] + (y[0][i] - x[0][i]) * gain);
    };

    // An identity cascade would change nothing: the track passes as it is.
    if (peaking.numStages == 0)
        numChannels = 0;

    const Target t = targetInEffect;

    if (numChannels == 2 && (t == Target::Mid || t == Target::Side))
    {
        const double s = t == Target::Mid ? 1.0 : -1.0;

        for (int i = 0; i < numSamples; ++i)
            y[0][i] = x[0][i] = ((double) left[i] + s * (double) right[i]) * 0.5;

        kernels->cascadeMono (peaking, cascadeMemory, 0, y[0], numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            const double d = y[0][i] - x[0][i];
            left[i] = full ? (float) ((double) left[i] + d) : (float) ((double) left[i] + d * gain);
            right[i] = full ? (float) ((double) right[i] + s * d) : (float) ((double) right[i] + s * d * gain);
        }
    }
    else if (numChannels == 2 && t == Target::Stereo)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            y[0][i] = x[0][i] = (double) left[i];
            y[1][i] = x[1][i] = (double) right[i];
        }

        kernels->cascadeStereo (peaking, cascadeMemory, y[0], y[1], numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = full ? (float) y[0][i] : (float) (x[0][i] + (y[0][i] - x[0][i]) * gain);
            right[i] = full ? (float) y[1][i] : (float) (x[1][i] + (y[1][i] - x[1][i]) * gain);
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

    peaking.glideStep = std::min (peaking.glideStep + numSamples, (int) P::glideLength);
}

void FilterBankEngine::controlTick (const EngineParameters& p)
{
    healNonFiniteState();

    // Every glide has ended by now (each lasts one control period): the filters sit on their
    // targets.
    peaking.glideStep = P::glideLength;

    // The law for all bands at once, in loops the compiler vectorises.
    alignas (64) float sidechainDb[numBands], trackDb[numBands], inRange[numBands], weighted[numBands];

    for (size_t j = 0; j < (size_t) numBands; ++j)
        inRange[j] = (p.lowCutHz <= centreHz[j] && centreHz[j] <= p.highCutHz) ? 1.0f : 0.0f;

    for (size_t j = 0; j < (size_t) numBands; ++j)
        activity[j] += (inRange[j] - activity[j]) * activitySmoothing;

    levelsDb (sidechainEnvelope, levelScale, sidechainDb, numBands);
    levelsDb (trackEnvelope, levelScale * CarvingLaw::trackConflictGain, trackDb, numBands);

    const float psychoOn = p.psycho ? 1.0f : 0.0f;

    for (size_t j = 0; j < (size_t) numBands; ++j)
        weighted[j] = sidechainDb[j] + psychoOn * weightDb[j];

    for (size_t j = 0; j < (size_t) numBands; ++j)
    {
        const float target = inRange[j] * CarvingLaw::targetReductionDb (weighted[j], p.amount);
        reduction[j] = CarvingLaw::follow (reduction[j], target, attackCoeff, releaseCoeff[j]);
    }

    for (size_t j = 0; j < (size_t) numBands; ++j)
        conflictIndex[j] += (CarvingLaw::conflict (sidechainDb[j], trackDb[j]) - conflictIndex[j]) * conflictSmoothing;

    // Only bands whose reduction moved by more than the threshold get a new cut; a band that
    // glided in the last period stops where it arrived.
    int redesigned[numBands];
    int numRedesigned = 0;
    std::uint32_t inCascade = 0;
    float largest = 0.0f;

    for (int b = 0; b < numBands; ++b)
    {
        const auto j = (size_t) b;
        const float g = reduction[j];
        const bool wasIdentity = applied[j] == 0.0f;

        if (std::abs (g - applied[j]) > redesignThresholdDb || (g < restThresholdDb && applied[j] != 0.0f))
        {
            applied[j] = g < restThresholdDb ? 0.0f : g;
            redesigned[numRedesigned++] = b;
        }
        else if (gliding[j])
        {
            for (int c = 0; c < P::numCoefficients; ++c)
                bandIncrement[c][b] = 0.0;

            gliding[j] = false;
            writeStage (b);
        }

        // A band that is an identity now and was one for the whole last period has cleared
        // memories (an identity biquad flushes them in two samples): leaving it out of the
        // cascade changes nothing.
        const bool identityNow = wasIdentity && applied[j] == 0.0f;

        if (! (identityNow && restedLastPeriod[j]))
            inCascade |= 1u << b;

        restedLastPeriod[j] = identityNow;
        largest = std::max (largest, g);
    }

    redesignCuts (redesigned, numRedesigned);

    if (numRedesigned > 0)
        peaking.glideStep = 0;

    if (inCascade != stagedBands)
        placeStages (inCascade);
    else
        for (int k = 0; k < numRedesigned; ++k)
            writeStage (redesigned[k]);

    for (size_t j = 0; j < (size_t) numBands; ++j)
    {
        displaySidechainDb[j].store (sidechainDb[j] - CarvingLaw::sidechainTrimDb, std::memory_order_relaxed);
        displayReductionDb[j].store (-reduction[j], std::memory_order_relaxed);
        displayConflict[j].store (conflictIndex[j], std::memory_order_relaxed);
        displayTrackDb[j].store (trackDb[j] - CarvingLaw::sidechainTrimDb, std::memory_order_relaxed);
    }

    maxReductionDb.store (largest, std::memory_order_relaxed);
    ready.store (true, std::memory_order_release);
}

void FilterBankEngine::redesignCuts (const int* bands, int count) noexcept
{
    // Peaking cuts of the audio EQ cookbook with gain -applied dB, A = 10^(-applied / 40), for
    // the listed bands only, gathered so the design runs in vectors; each new cut becomes the
    // target its band glides to from where it is, over one control period.
    alignas (64) double cutDb[numBands] {}, bandAlpha[numBands] {}, bandCos[numBands] {};
    alignas (64) double design[P::numCoefficients][numBands];

    for (int k = 0; k < count; ++k)
    {
        const auto j = (size_t) bands[k];
        cutDb[k] = (double) applied[j];
        bandAlpha[k] = alpha[j];
        bandCos[k] = cosOmega[j];
    }

    const int padded = (count + 3) & ~3; // whole vectors; the padding designs a harmless 0 dB cut

    for (int k = 0; k < padded; ++k)
    {
        const double A = exp2Fast (-cutDb[k] * (3.321928094887362 / 40.0)); // log2 (10) / 40
        const double norm = 1.0 / (1.0 + bandAlpha[k] / A);
        design[P::B0][k] = (1.0 + bandAlpha[k] * A) * norm;
        design[P::B2][k] = (1.0 - bandAlpha[k] * A) * norm;
        design[P::A1][k] = -2.0 * bandCos[k] * norm;
        design[P::A2][k] = (1.0 - bandAlpha[k] / A) * norm;
    }

    for (int k = 0; k < count; ++k)
    {
        const int b = bands[k];
        const bool identity = applied[(size_t) b] == 0.0f;

        for (int c = 0; c < P::numCoefficients; ++c)
        {
            const double target = identity ? (c == P::B0 ? 1.0 : 0.0) : design[c][k];
            bandIncrement[c][b] = (target - bandTarget[c][b]) / P::glideLength;
            bandTarget[c][b] = target;
        }

        gliding[(size_t) b] = true;
    }
}

void FilterBankEngine::writeStage (int band) noexcept
{
    const int s = stageSlot[(size_t) band];

    if (s < 0)
        return;

    for (int c = 0; c < P::numCoefficients; ++c)
    {
        peaking.target[c][s] = bandTarget[c][band];
        peaking.increment[c][s] = bandIncrement[c][band];
    }
}

void FilterBankEngine::placeStages (std::uint32_t bands) noexcept
{
    // The memories by band, from where they sit now; a band that joins starts from rest.
    double z1[2][numBands] {}, z2[2][numBands] {};

    for (int b = 0; b < numBands; ++b)
    {
        if (const int s = stageSlot[(size_t) b]; s >= 0)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                z1[ch][b] = cascadeMemory.z1[ch][s];
                z2[ch][b] = cascadeMemory.z2[ch][s];
            }
        }
    }

    int count = 0;

    for (int b = 0; b < numBands; ++b)
        count += (bands >> b) & 1u;

    const int lanes = kernels->lanes;
    const int numStages = (count + lanes - 1) / lanes * lanes;

    // Identity stages with cleared memories everywhere, then the bands in band order.
    std::memset (&cascadeMemory, 0, sizeof (cascadeMemory));

    for (int c = 0; c < P::numCoefficients; ++c)
    {
        for (int s = 0; s < numBands; ++s)
        {
            peaking.target[c][s] = c == P::B0 ? 1.0 : 0.0;
            peaking.increment[c][s] = 0.0;
        }
    }

    stageSlot.fill (-1);

    for (int b = 0, stage = 0; b < numBands; ++b)
    {
        if (((bands >> b) & 1u) == 0)
            continue;

        const int s = Kernels::slotOf (stage++, numStages, lanes);
        stageSlot[(size_t) b] = s;
        writeStage (b);

        for (int ch = 0; ch < 2; ++ch)
        {
            cascadeMemory.z1[ch][s] = z1[ch][b];
            cascadeMemory.z2[ch][s] = z2[ch][b];
        }
    }

    peaking.numStages = numStages;
    stagedBands = bands;
}

void FilterBankEngine::healNonFiniteState() noexcept
{
    // Audio reaching the engine is sanitised by the processor; should a non-finite value still
    // get into a recursive filter it would stay there for good, so such state is cleared.
    float envelopeSum = 0.0f;
    double memorySum = 0.0;

    for (size_t j = 0; j < (size_t) numBands; ++j)
        envelopeSum += sidechainEnvelope[j] + trackEnvelope[j];

    for (int s = 0; s < numBands; ++s)
        memorySum += (cascadeMemory.z1[0][s] + cascadeMemory.z1[1][s]) + (cascadeMemory.z2[0][s] + cascadeMemory.z2[1][s]);

    if (std::isfinite (envelopeSum) && std::isfinite (memorySum))
        return;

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
            if (! std::isfinite (cascadeMemory.z1[ch][b]) || ! std::isfinite (cascadeMemory.z2[ch][b]))
                cascadeMemory.z1[ch][b] = cascadeMemory.z2[ch][b] = 0.0; // b as a stage slot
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
    const int b = std::clamp (band, 0, numBands - 1);
    const auto j = (size_t) b;
    BandState s {};
    s.reductionDb = reduction[j];
    s.appliedDb = applied[j];
    s.activity = activity[j];

    // b0, b1, b2, a1, a2 from the four stored coefficients (b1 is a1).
    const int stored[] = { P::B0, P::A1, P::B2, P::A1, P::A2 };
    const double remaining = (double) (P::glideLength - peaking.glideStep);

    for (size_t c = 0; c < 5; ++c)
    {
        s.target[c] = bandTarget[stored[c]][b];
        s.current[c] = bandTarget[stored[c]][b] - bandIncrement[stored[c]][b] * remaining;
    }

    s.glideRemaining = gliding[j] ? P::glideLength - peaking.glideStep : 0;
    return s;
}

FilterBankEngine::FadeState FilterBankEngine::getFadeState() const noexcept
{
    return { targetInEffect, fadeGain, holdCounter, listenMix, fullRangeMix };
}

} // namespace voren
