#include "FilterBankEngine.h"

#include "CarvingLaw.h"

#include <algorithm>
#include <cmath>
#include <complex>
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

    // The focused detector. A band's envelope is credited only with what the other bands'
    // envelopes cannot explain as leak through its band-pass's skirts. The direct neighbours
    // (0.31 octave away) are left out of the prediction: their overlap is real content of a
    // broadband key, and a tone between two centres sits in both.
    constexpr int focusNeighbours = 1;
    // The prediction is raised by this much to cover a tone between two band centres (its leak
    // is up to about 1 dB more than the table's, taken at the centres) and the 10 ms envelopes'
    // ripple, whose phase differs between bands (about +-1.5 dB at 60 Hz).
    constexpr double focusMarginDb = 3.0;
    // A broadband key leaks into a band from many bands at once. Its envelopes overlap (each
    // band-pass takes in about 0.7 octave of a smooth spectrum, the bands are 0.31 octave apart),
    // so the sum of the predictions counts such a spectrum about 0.31 / 0.7 = 0.44 times over.
    constexpr float focusSumWeight = 0.44f;
    // A band keeps its whole level while the predicted leak is at most this share of its power,
    // and loses it linearly from there to nothing where the leak explains it all. A tone's own
    // band sees about 2 * 0.11 * 0.11 = 0.025 (the margin times the squared response two bands
    // away, through which the tone reaches that band and is predicted back),
    // a pink key's about 0.2 to 0.4 (measured), a band that only leaks 1 or more.
    constexpr float focusKneeShare = 0.5f;

    /** Listening to a range this wide gives the raw sidechain, not the sum of its bands. */
    bool isFullRange (const EngineParameters& p) noexcept
    {
        return p.highCutHz >= fullRangeHighHz && p.lowCutHz <= fullRangeLowHz;
    }
    constexpr float levelFloorLinear = 1.0e-5f;  // -100 dB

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
        control.centreHz[i] = lowestBandEdgeHz * std::pow (top, ((float) b + 0.5f) / (float) numBands);
        control.weightDb[i] = (float) CarvingLaw::aWeightingDb ((double) control.centreHz[i]);

        const double omega = twoPi * (double) control.centreHz[i] / sampleRate;
        control.cosOmega[i] = std::cos (omega);
        control.alpha[i] = std::sin (omega) / (double) bandwidthDivisor;

        const double norm = 1.0 + control.alpha[i];
        bandPass.b0[b] = control.alpha[i] / norm;
        bandPass.a1[b] = -2.0 * control.cosOmega[i] / norm;
        bandPass.a2[b] = (1.0 - control.alpha[i]) / norm;
    }

    // The leak table: band j's squared response at band i's centre, with the margin; and how
    // fast a leak builds up in band j: with its band-pass's time constant 2 Q / w (Q = 3.2).
    for (int j = 0; j < numBands; ++j)
    {
        const double seconds = (double) bandwidthDivisor / (twoPi * (double) control.centreHz[(size_t) j]);
        control.leakRise[j] = (float) (1.0 - std::exp (-(double) controlInterval / (seconds * sampleRate)));
    }

    const double margin = std::pow (10.0, focusMarginDb / 10.0);

    for (int i = 0; i < numBands; ++i)
    {
        const std::complex<double> z1 = std::polar (1.0, -twoPi * (double) control.centreHz[(size_t) i] / sampleRate);
        const std::complex<double> z2 = z1 * z1;

        for (int j = 0; j < numBands; ++j)
        {
            const auto response = bandPass.b0[j] * (1.0 - z2) / (1.0 + bandPass.a1[j] * z1 + bandPass.a2[j] * z2);
            control.leakPower[i][j] = std::abs (i - j) > focusNeighbours ? (float) (margin * std::norm (response)) : 0.0f;
        }
    }

    for (size_t i = 0; i < displayBand.size(); ++i)
    {
        const float f = std::max ((float) i * (float) (sampleRate / 1024.0), 1.0f);
        int b = 0;

        for (int j = 1; j <= numBands - 2; ++j)
            if (control.centreHz[(size_t) j] <= f)
                b = j;

        const float t = std::log (f / control.centreHz[(size_t) b]) / std::log (control.centreHz[(size_t) b + 1] / control.centreHz[(size_t) b]);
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

    std::fill (std::begin (control.reduction), std::end (control.reduction), 0.0f);
    std::fill (std::begin (control.applied), std::end (control.applied), 0.0f);
    std::fill (std::begin (control.activity), std::end (control.activity), 0.0f);
    std::fill (std::begin (control.conflict), std::end (control.conflict), 0.0f);
    std::fill (std::begin (control.focusGain), std::end (control.focusGain), 1.0f);
    std::fill (std::begin (control.leak), std::end (control.leak), 0.0f);
    std::fill (std::begin (control.predicted), std::end (control.predicted), 0.0f);
    std::fill (std::begin (control.focusedPower), std::end (control.focusedPower), 0.0f);
    std::fill (std::begin (control.listenWeight), std::end (control.listenWeight), 0.0f);
    restedLastPeriod = ~0u;

    // Every band an identity, none of them in the cascade.
    gliding = 0;
    stagedBands = 0;
    stageSlot.fill (-1);
    placeStages (0);
    peaking.glideStep = P::glideLength;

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
        control.releaseCoeff[j] = CarvingLaw::ballisticsCoefficient (CarvingLaw::tiltedReleaseMs (p.releaseMs, p.tilt, control.centreHz[j]), controlRate);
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
                        inRange += latestBandPass[c][j] * control.listenWeight[j];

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

    const float* x[2] = { sc[0] + offset, numSidechainChannels >= 2 ? sc[1] + offset : nullptr };
    kernels->analyse (bandPass, sidechainMemory, numSidechainChannels, trackMemory, x, detector + offset, numSamples, sidechainEnvelope, trackEnvelope, envelopeCoeff, latestBandPass[0], latestBandPass[1]);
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

    Kernels::ControlInputs in;
    in.lowCutHz = p.lowCutHz;
    in.highCutHz = p.highCutHz;
    in.amount = p.amount;
    in.weighting = p.psycho ? 1.0f : 0.0f;
    in.attackCoeff = attackCoeff;
    in.maxDepthDb = CarvingLaw::maxDepthDb;
    in.floorDb = CarvingLaw::floorDb;
    in.levelScale = levelScale;
    in.trackLevelScale = levelScale * CarvingLaw::trackConflictGain;
    in.activitySmoothing = activitySmoothing;
    in.conflictSmoothing = conflictSmoothing;
    in.redesignThresholdDb = redesignThresholdDb;
    in.restThresholdDb = restThresholdDb;
    in.focus = p.focus ? 1 : 0;
    in.focusSumWeight = focusSumWeight;
    in.focusKnee = 1.0f / (1.0f - focusKneeShare);

    unsigned moved = 0, identityNow = 0;
    kernels->control (control, sidechainEnvelope, trackEnvelope, in, &moved, &identityNow);

    // A band that is an identity now and was one for the whole last period has cleared
    // memories (an identity biquad flushes them in two samples): leaving it out of the cascade
    // changes nothing.
    const std::uint32_t inCascade = ~(identityNow & restedLastPeriod);
    restedLastPeriod = identityNow;

    if (inCascade != stagedBands)
        placeStages (inCascade);

    // The stages of the bands that moved take their new cuts (a band that moved is always in the
    // cascade); the others stop where they arrived.
    alignas (64) float cutDb[numBands] {};
    unsigned movedStages = 0;

    for (std::uint32_t staged = stagedBands; staged != 0; staged &= staged - 1)
    {
        const int b = __builtin_ctz (staged);
        const int slot = stageSlot[(size_t) b];
        cutDb[slot] = control.applied[b];
        movedStages |= ((moved >> b) & 1u) << slot;
    }

    kernels->designCuts (peaking, cutDb, movedStages);

    if (moved != 0)
        peaking.glideStep = 0;

    gliding = moved;

    float largest = 0.0f;

    for (int j = 0; j < numBands; ++j)
    {
        const auto i = (size_t) j;
        displaySidechainDb[i].store (control.sidechainDb[j] - CarvingLaw::sidechainTrimDb, std::memory_order_relaxed);
        displayReductionDb[i].store (-control.reduction[j], std::memory_order_relaxed);
        displayConflict[i].store (control.conflict[j], std::memory_order_relaxed);
        displayTrackDb[i].store (control.trackDb[j] - CarvingLaw::sidechainTrimDb, std::memory_order_relaxed);
        largest = std::max (largest, control.reduction[j]);
    }

    maxReductionDb.store (largest, std::memory_order_relaxed);
    ready.store (true, std::memory_order_release);
}

void FilterBankEngine::placeStages (std::uint32_t bands) noexcept
{
    // The filters and memories by band, from where they sit now; a band that joins is an
    // identity at rest.
    double z1[2][numBands] {}, z2[2][numBands] {}, target[P::numCoefficients][numBands], increment[P::numCoefficients][numBands] {};

    for (int b = 0; b < numBands; ++b)
    {
        const int s = stageSlot[(size_t) b];

        for (int c = 0; c < P::numCoefficients; ++c)
        {
            target[c][b] = s >= 0 ? peaking.target[c][s] : (c == P::B0 ? 1.0 : 0.0);
            increment[c][b] = s >= 0 ? peaking.increment[c][s] : 0.0;
        }

        if (s >= 0)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                z1[ch][b] = cascadeMemory.z1[ch][s];
                z2[ch][b] = cascadeMemory.z2[ch][s];
            }
        }
    }

    const int count = __builtin_popcount (bands);

    const int lanes = kernels->lanes;
    const int numStages = (count + lanes - 1) / lanes * lanes;

    // Identity stages with cleared memories everywhere, then the bands in band order.
    std::memset (&cascadeMemory, 0, sizeof (cascadeMemory));

    for (int s = 0; s < numBands; ++s)
    {
        for (int c = 0; c < P::numCoefficients; ++c)
        {
            peaking.target[c][s] = c == P::B0 ? 1.0 : 0.0;
            peaking.increment[c][s] = 0.0;
        }

        peaking.alpha[s] = 0.0;
        peaking.cosOmega[s] = 0.0;
    }

    stageSlot.fill (-1);

    for (int b = 0, stage = 0; b < numBands; ++b)
    {
        if (((bands >> b) & 1u) == 0)
            continue;

        const int s = Kernels::slotOf (stage++, numStages, lanes);
        stageSlot[(size_t) b] = s;
        peaking.alpha[s] = control.alpha[b];
        peaking.cosOmega[s] = control.cosOmega[b];

        for (int c = 0; c < P::numCoefficients; ++c)
        {
            peaking.target[c][s] = target[c][b];
            peaking.increment[c][s] = increment[c][b];
        }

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
    // Sums in independent lanes (a single running sum would chain every addition): any
    // non-finite value makes its lane's sum non-finite.
    constexpr int sumLanes = 8;
    float envelopeSums[sumLanes] {};
    double memorySums[sumLanes] {};

    for (int j = 0; j < numBands; j += sumLanes)
    {
        for (int k = 0; k < sumLanes; ++k)
        {
            envelopeSums[k] += sidechainEnvelope[j + k] + trackEnvelope[j + k];
            memorySums[k] += (cascadeMemory.z1[0][j + k] + cascadeMemory.z1[1][j + k]) + (cascadeMemory.z2[0][j + k] + cascadeMemory.z2[1][j + k]);
        }
    }

    bool finite = true;

    for (int k = 0; k < sumLanes; ++k)
        finite = finite && std::isfinite (envelopeSums[k]) && std::isfinite (memorySums[k]);

    if (finite)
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
    s.reductionDb = control.reduction[j];
    s.appliedDb = control.applied[j];
    s.activity = control.activity[j];
    s.sidechainDb = control.sidechainDb[j];

    // b0, b1, b2, a1, a2 from the four stored coefficients (b1 is a1).
    const int stored[] = { P::B0, P::A1, P::B2, P::A1, P::A2 };
    const double remaining = (double) (P::glideLength - peaking.glideStep);

    const int slot = stageSlot[j];

    for (size_t c = 0; c < 5; ++c)
    {
        // A band outside the cascade is an identity at rest.
        const double target = slot >= 0 ? peaking.target[stored[c]][slot] : (stored[c] == P::B0 ? 1.0 : 0.0);
        const double increment = slot >= 0 ? peaking.increment[stored[c]][slot] : 0.0;
        s.target[c] = target;
        s.current[c] = target - increment * remaining;
    }

    s.glideRemaining = ((gliding >> b) & 1u) != 0 ? P::glideLength - peaking.glideStep : 0;
    return s;
}

FilterBankEngine::FadeState FilterBankEngine::getFadeState() const noexcept
{
    return { targetInEffect, fadeGain, holdCounter, listenMix, fullRangeMix };
}

} // namespace voren
