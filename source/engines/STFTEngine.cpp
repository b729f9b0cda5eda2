#include "STFTEngine.h"

#include "CarvingLaw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace voren
{

namespace
{
    // Levels and gains are computed for every bin of every frame, so they use polynomial log2
    // and exp2 that the compiler vectorises instead of log10f / powf. Their errors (below
    // 5e-5 dB and 1e-6 dB) are far below anything the carving law or the display can show.

    inline std::int32_t bitsOf (float x) noexcept
    {
        std::int32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    inline float floatOf (std::int32_t bits) noexcept
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }

    /** log2 (x) for x >= 0 (0 and denormals give about -127, far below every floor used here).
        Exponent plus a degree-5 fit of log2 (1 + m) on [0, 1), max error 1.5e-5. */
    inline float fastLog2 (float x) noexcept
    {
        const std::int32_t bits = bitsOf (x);
        const auto exponent = (float) ((bits >> 23) - 127); // IEEE 754 single: 8-bit exponent, bias 127
        const float m = floatOf ((bits & 0x007fffff) | 0x3f800000) - 1.0f; // mantissa as 1.m, minus 1

        // Least-squares fit on Chebyshev nodes, reweighted towards equal ripple.
        const float p = 1.44196547f + m * (-0.709661416f + m * (0.417591542f + m * (-0.196264579f + m * 0.0463832799f)));
        return exponent + m * p;
    }

    /** 2^-t for 0 <= t < 126: whole part by the exponent, fraction by a degree-5 fit of
        2^-f - 1 on [0, 1) (max error 6e-8, exact at f = 0, so 2^-0 is exactly 1). */
    inline float fastExp2Negative (float t) noexcept
    {
        const auto whole = (std::int32_t) t;
        const float f = t - (float) whole;
        const float p = -0.693144423f + f * (0.24018671f + f * (-0.0553166876f + f * (0.00922837203f + f * -0.000954031206f)));
        return (1.0f + f * p) * floatOf ((127 - whole) << 23); // 2^-whole built from its biased exponent
    }

    constexpr float dbPerLog2Power = 3.0102999566f; // 10 log10 (2): 10 log10 (p) = this * log2 (p)
    constexpr float log2PerDbGain = 0.16609640474f; // 0.05 log2 (10): 10^(-0.05 G) = 2^(-G * this)
    constexpr float gainCutoffDb = 100.0f; // reductions this deep mute the bin outright
    constexpr float conflictSmoothing = 0.3f; // conflict follows the instant value by 30 % per frame
    constexpr float listenGain = 0.12589255f; // -18 dB: takes the processor's +18 dB sidechain trim off again
    constexpr float twoPi = 6.2831855f; // 2 pi, rounded to single precision
    constexpr double lowestBinHz = 20.0; // bins below the audible range are weighted and released as 20 Hz
    constexpr float overlapAddGain = 2.0f / 3.0f; // the squared Hann window sums to 1.5 at a hop of N/4
    constexpr double levelScale = 4.0; // |X| * 4 / N: a full-scale sine reads 0 dB through the Hann window

    inline float levelDb (float power, float offsetDb) noexcept
    {
        return std::max (dbPerLog2Power * fastLog2 (power) + offsetDb, CarvingLaw::floorDb);
    }

    //==========================================================================
    // The per-bin and per-sample loops of a frame. Each is compiled for baseline x86-64 (SSE2)
    // and again for AVX2, and the loader binds the one the processor runs (a GNU indirect
    // function). FMA contraction is off in ISO C++ mode and nothing is reassociated, so both
    // versions give bit-identical results.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__ELF__) && defined(__GNUC__)
#define VOREN_VECTOR_KERNEL __attribute__ ((target_clones ("avx2", "default"), noinline))
#else
#define VOREN_VECTOR_KERNEL
#endif

    /** dest = the last n samples of a ring of n, oldest first (from position on), times the window. */
    VOREN_VECTOR_KERNEL void windowRing (float* __restrict dest, const float* __restrict ring, int position, const float* __restrict window, int n) noexcept
    {
        const int first = n - position;

        for (int l = 0; l < first; ++l)
            dest[l] = ring[position + l] * window[l];

        for (int l = first; l < n; ++l)
            dest[l] = ring[l - first] * window[l];
    }

    /** Level in dB of every bin of an interleaved spectrum, plus extraDb. */
    VOREN_VECTOR_KERNEL void spectrumLevels (float* __restrict level, const float* __restrict x, int bins, float offsetDb, float extraDb) noexcept
    {
        for (int k = 0; k < bins; ++k)
        {
            const float re = x[2 * k];
            const float im = x[2 * k + 1];
            level[k] = levelDb (re * re + im * im, offsetDb) + extraDb;
        }
    }

    /** Level in dB of the rms of two spectra's magnitudes, bin by bin. */
    VOREN_VECTOR_KERNEL void rmsLevels (float* __restrict level, const float* __restrict x0, const float* __restrict x1, int bins, float offsetDb) noexcept
    {
        for (int k = 0; k < bins; ++k)
        {
            const float p0 = x0[2 * k] * x0[2 * k] + x0[2 * k + 1] * x0[2 * k + 1];
            const float p1 = x1[2 * k] * x1[2 * k] + x1[2 * k + 1] * x1[2 * k + 1];
            level[k] = levelDb (0.5f * (p0 + p1), offsetDb);
        }
    }

    /** Level in dB of 0.5 x0 + s x1, bin by bin, plus extraDb: mid (s = 0.5) or side (-0.5). */
    VOREN_VECTOR_KERNEL void mixLevels (float* __restrict level, const float* __restrict x0, const float* __restrict x1, float s, int bins, float offsetDb, float extraDb) noexcept
    {
        for (int k = 0; k < bins; ++k)
        {
            const float re = 0.5f * x0[2 * k] + s * x1[2 * k];
            const float im = 0.5f * x0[2 * k + 1] + s * x1[2 * k + 1];
            level[k] = levelDb (re * re + im * im, offsetDb) + extraDb;
        }
    }

    /** row[i] = max (below[i], below[i + half]) for i < count. */
    VOREN_VECTOR_KERNEL void maxOfPairs (float* __restrict row, const float* __restrict below, int half, int count) noexcept
    {
        for (int i = 0; i < count; ++i)
            row[i] = std::max (below[i], below[i + half]);
    }

    /** Target reductions of bins lo to hi: the law applied to the maximum of each bin's two
        spreading cells, weighted by psychoScale * weight. */
    VOREN_VECTOR_KERNEL void spreadTargets (float* __restrict target, const float* __restrict table, const int* __restrict cellLow, const int* __restrict cellHigh, const float* __restrict weight, float psychoScale, float amount, int lo, int hi) noexcept
    {
        for (int k = lo; k <= hi; ++k)
            target[k] = std::max (table[cellLow[k]], table[cellHigh[k]]);

        for (int k = lo; k <= hi; ++k)
            target[k] = CarvingLaw::targetReductionDb (target[k] + psychoScale * weight[k], amount);
    }

    /** One ballistics step of every bin towards its target, and its linear gain 10^(-G/20),
        written twice per bin to match the interleaved spectra (0 from 100 dB down). */
    VOREN_VECTOR_KERNEL void followAndGain (float* __restrict reduction, float* __restrict gain, const float* __restrict target, const float* __restrict release, float attack, int bins) noexcept
    {
        for (int k = 0; k < bins; ++k)
        {
            const float g = CarvingLaw::follow (reduction[k], target[k], attack, release[k]);
            // Selecting between two constants keeps the loop free of branches in every build.
            const float t = std::min (std::max (g * log2PerDbGain, 0.0f), gainCutoffDb * log2PerDbGain);
            const float linear = fastExp2Negative (t) * (g < gainCutoffDb ? 1.0f : 0.0f);

            reduction[k] = g;
            gain[2 * k] = linear;
            gain[2 * k + 1] = linear;
        }
    }

    VOREN_VECTOR_KERNEL void multiplyInPlace (float* __restrict x, const float* __restrict g, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
            x[i] *= g[i];
    }

    /** Scales the mid (sign 1) or side (sign -1) component of a channel pair by g and leaves
        the other one unchanged: y0 = a x0 + b x1, y1 = b x0 + a x1, a = (1 + g) / 2,
        b = sign (g - 1) / 2. */
    VOREN_VECTOR_KERNEL void scalePairComponent (float* __restrict x0, float* __restrict x1, const float* __restrict g, float sign, int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            const float a = 0.5f * (1.0f + g[i]);
            const float b = 0.5f * sign * (g[i] - 1.0f);
            const float l = x0[i];
            const float r = x1[i];
            x0[i] = a * l + b * r;
            x1[i] = b * l + a * r;
        }
    }

    /** dest = source times factor on bins lo to hi, 0 elsewhere. */
    VOREN_VECTOR_KERNEL void bandCopy (float* __restrict dest, const float* __restrict source, float factor, int lo, int hi, int bins) noexcept
    {
        for (int i = 0; i < 2 * bins; ++i)
        {
            const int k = i >> 1;
            dest[i] = source[i] * ((k >= lo && k <= hi) ? factor : 0.0f);
        }
    }

    /** out += y * window, over n samples. */
    VOREN_VECTOR_KERNEL void addWindowed (float* __restrict out, const float* __restrict y, const float* __restrict window, int n) noexcept
    {
        for (int l = 0; l < n; ++l)
            out[l] += y[l] * window[l];
    }

    /** Moves every bin's conflict towards the law's instant value by the smoothing factor. */
    VOREN_VECTOR_KERNEL void followConflict (float* __restrict v, const float* __restrict s, const float* __restrict l, int bins) noexcept
    {
        for (int k = 0; k < bins; ++k)
            v[k] += (CarvingLaw::conflict (s[k], l[k]) - v[k]) * conflictSmoothing;
    }

    /** max (0, largest value): non-negative floats order like their bit patterns and negative
        ones fall below 0, so an integer maximum (which vectorises) does it. */
    VOREN_VECTOR_KERNEL float largestPositive (const float* __restrict x, int n) noexcept
    {
        std::int32_t largest = 0;

        for (int i = 0; i < n; ++i)
            largest = std::max (largest, bitsOf (x[i]));

        return floatOf (largest);
    }

    /** The display points when each covers one bin. */
    VOREN_VECTOR_KERNEL void publishBins (float* __restrict sidechainOut, float* __restrict trackOut, float* __restrict conflictOut, float* __restrict reductionOut, const float* __restrict sidechain, const float* __restrict track, const float* __restrict v, const float* __restrict g, float trimDb, float reductionScale, int points) noexcept
    {
        for (int i = 0; i < points; ++i)
        {
            sidechainOut[i] = sidechain[i] - trimDb;
            trackOut[i] = track[i] - trimDb;
            conflictOut[i] = std::max (0.0f, v[i]);
            reductionOut[i] = reductionScale * std::max (0.0f, g[i]);
        }
    }

#undef VOREN_VECTOR_KERNEL
} // namespace

STFTEngine::STFTEngine()
{
    std::fill (std::begin (window), std::end (window), 0.0f);
    std::fill (std::begin (synthesisWindow), std::end (synthesisWindow), 0.0f);
    std::fill (&mainRing[0][0], &mainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&sidechainRing[0][0], &sidechainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&outputRing[0][0], &outputRing[0][0] + maxChannels * 2 * maxSize, 0.0f);
    std::fill (std::begin (timeFrame), std::end (timeFrame), 0.0f);
    std::fill (&sidechainSpectrum[0][0], &sidechainSpectrum[0][0] + maxChannels * spectrumStride, 0.0f);
    std::fill (&trackSpectrum[0][0], &trackSpectrum[0][0] + maxChannels * spectrumStride, 0.0f);
    std::fill (&spreadTable[0][0], &spreadTable[0][0] + maxSpreadLevels * binStride, CarvingLaw::floorDb);
    std::fill (std::begin (spreadCellLow), std::end (spreadCellLow), 0);
    std::fill (std::begin (spreadCellHigh), std::end (spreadCellHigh), 0);
    std::fill (std::begin (trackLevelDb), std::end (trackLevelDb), CarvingLaw::floorDb + CarvingLaw::sidechainTrimDb);
    std::fill (std::begin (targetDb), std::end (targetDb), 0.0f);
    std::fill (std::begin (reductionDb), std::end (reductionDb), 0.0f);
    std::fill (std::begin (gain), std::end (gain), 1.0f);
    std::fill (std::begin (conflict), std::end (conflict), 0.0f);
    std::fill (std::begin (releaseCoeff), std::end (releaseCoeff), 0.0f);
    std::fill (std::begin (weightDb), std::end (weightDb), 0.0f);

    for (auto& frame : displayFrames)
    {
        std::fill (std::begin (frame.sidechainDb), std::end (frame.sidechainDb), CarvingLaw::floorDb - CarvingLaw::sidechainTrimDb);
        std::fill (std::begin (frame.reductionDb), std::end (frame.reductionDb), 0.0f);
        std::fill (std::begin (frame.conflict), std::end (frame.conflict), 0.0f);
        std::fill (std::begin (frame.trackDb), std::end (frame.trackDb), CarvingLaw::floorDb);
    }
}

//==============================================================================
void STFTEngine::prepare (double newSampleRate, int /*maximumBlockSize*/, int newNumChannels)
{
    sampleRate = newSampleRate;
    numChannels = juce::jlimit (0, maxChannels, newNumChannels);

    // The frame keeps about 21 ms at every rate: 1024 points up to 50 kHz, 2048 up to 100 kHz.
    fftOrder = newSampleRate > 100000.0 ? maxOrder : (newSampleRate > 50000.0 ? maxOrder - 1 : maxOrder - 2);
    fftSize = 1 << fftOrder;
    hopSize = fftSize / 4; // 75 % overlap
    numBins = fftSize / 2 + 1;
    displayStep = fftSize / (2 * (numDisplayPoints - 1));

    fft.prepare (fftOrder);

    for (int k = 0; k < fftSize; ++k)
    {
        window[k] = (1.0f - std::cos ((float) k * twoPi / (float) fftSize)) * 0.5f;
        synthesisWindow[k] = window[k] * overlapAddGain;
    }

    levelOffsetDb = (float) (20.0 * std::log10 (levelScale / fftSize));

    for (int k = 0; k < numBins; ++k)
        weightDb[k] = (float) CarvingLaw::aWeightingDb (std::max (k * newSampleRate / fftSize, lowestBinHz));

    // Spreading window of bin k: bins k - r to k + r, r = max (1, k / 4) (about +-25 % of its
    // frequency, at least one bin), clipped to the spectrum. Its maximum is that of the two
    // table cells of the largest power of two that fits, one from each end.
    numSpreadLevels = 1;

    for (int k = 0; k < numBins; ++k)
    {
        const int r = std::max (1, k / 4);
        const int left = std::max (k - r, 0);
        const int right = std::min (k + r, numBins - 1);
        int level = 0;

        while ((2 << level) <= right - left + 1)
            ++level;

        spreadCellLow[k] = level * binStride + left;
        spreadCellHigh[k] = level * binStride + right - (1 << level) + 1;
        numSpreadLevels = std::max (numSpreadLevels, level + 1);
    }

    jassert (numSpreadLevels <= maxSpreadLevels);

    cachedAttackMs = -1.0f;
    cachedReleaseMs = -1.0f;

    reset();
}

void STFTEngine::reset()
{
    std::fill (&mainRing[0][0], &mainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&sidechainRing[0][0], &sidechainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&outputRing[0][0], &outputRing[0][0] + maxChannels * 2 * maxSize, 0.0f);
    std::fill (std::begin (reductionDb), std::end (reductionDb), 0.0f);
    std::fill (std::begin (conflict), std::end (conflict), 0.0f);
    std::fill (std::begin (gain), std::end (gain), 1.0f);

    writePosition = 0;
    readPosition = 0;
    overlapPosition = fftSize;
    hopCounter = 0;
}

//==============================================================================
void STFTEngine::process (juce::AudioBuffer<float>& main,
                          const juce::AudioBuffer<float>& sidechain,
                          const EngineParameters& newParameters)
{
    jassert (fft.isPrepared());

    if (! fft.isPrepared())
        return;

    const juce::ScopedNoDenormals noDenormals;

    parameters = newParameters;
    numSidechainChannels = sidechain.getNumChannels() >= 2 ? 2 : 1;

    const int numMainChannels = std::min (numChannels, main.getNumChannels());
    const int numSamples = main.getNumSamples();
    jassert (sidechain.getNumSamples() >= numSamples);

    for (int start = 0; start < numSamples;)
    {
        // Runs up to the next frame, never across the end of a ring.
        const int length = std::min ({ numSamples - start,
                                       hopSize - hopCounter,
                                       fftSize - writePosition,
                                       2 * fftSize - readPosition });

        writeInputs (main, numMainChannels, sidechain, start, length);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float* ring = outputRing[ch] + readPosition;

            if (ch < numMainChannels)
                std::memcpy (main.getWritePointer (ch, start), ring, (size_t) length * sizeof (float));

            // Channels the caller did not pass are cleared too, so nothing piles up in their ring.
            std::fill (ring, ring + length, 0.0f);
        }

        readPosition += length;

        if (readPosition == 2 * fftSize)
            readPosition = 0;

        start += length;
        advanceInput (length);

        if (hopCounter == 0)
            carvingFrame();
    }
}

void STFTEngine::feedAnalysis (const juce::AudioBuffer<float>& main,
                               const juce::AudioBuffer<float>& sidechain,
                               Target target)
{
    jassert (fft.isPrepared());

    if (! fft.isPrepared())
        return;

    const juce::ScopedNoDenormals noDenormals;

    numSidechainChannels = sidechain.getNumChannels() >= 2 ? 2 : 1;

    const int numMainChannels = std::min (numChannels, main.getNumChannels());
    const int numSamples = main.getNumSamples();
    jassert (sidechain.getNumSamples() >= numSamples);

    for (int start = 0; start < numSamples;)
    {
        const int length = std::min ({ numSamples - start, hopSize - hopCounter, fftSize - writePosition });

        writeInputs (main, numMainChannels, sidechain, start, length);
        start += length;
        advanceInput (length);

        if (hopCounter == 0)
            analyzeFrame (target);
    }
}

void STFTEngine::writeInputs (const juce::AudioBuffer<float>& main,
                              int numMainChannels,
                              const juce::AudioBuffer<float>& sidechain,
                              int start,
                              int length) noexcept
{
    const auto bytes = (size_t) length * sizeof (float);

    if (sidechain.getNumChannels() == 0)
        std::fill (sidechainRing[0] + writePosition, sidechainRing[0] + writePosition + length, 0.0f);

    for (int c = 0; c < std::min (numSidechainChannels, sidechain.getNumChannels()); ++c)
        std::memcpy (sidechainRing[c] + writePosition, sidechain.getReadPointer (c, start), bytes);

    for (int ch = 0; ch < numMainChannels; ++ch)
        std::memcpy (mainRing[ch] + writePosition, main.getReadPointer (ch, start), bytes);
}

void STFTEngine::advanceInput (int length) noexcept
{
    writePosition += length;

    if (writePosition == fftSize)
        writePosition = 0;

    hopCounter += length;

    if (hopCounter == hopSize)
        hopCounter = 0;
}

//==============================================================================
void STFTEngine::updateCoefficients() noexcept
{
    const double controlRate = sampleRate / hopSize;

    attackCoeff = CarvingLaw::ballisticsCoefficient (parameters.attackMs, controlRate);

    for (int k = 0; k < numBins; ++k)
    {
        const auto frequency = (float) std::max (k * sampleRate / fftSize, lowestBinHz);
        const float releaseMs = CarvingLaw::tiltedReleaseMs (parameters.releaseMs, parameters.tilt, frequency);
        releaseCoeff[k] = CarvingLaw::ballisticsCoefficient (releaseMs, controlRate);
    }

    cachedAttackMs = parameters.attackMs;
    cachedReleaseMs = parameters.releaseMs;
    cachedTilt = parameters.tilt;
}

void STFTEngine::windowFromRing (const float* ring, float* dest) const noexcept
{
    windowRing (dest, ring, writePosition, window, fftSize);
}

void STFTEngine::measureSidechain() noexcept
{
    for (int c = 0; c < numSidechainChannels; ++c)
    {
        windowFromRing (sidechainRing[c], timeFrame);
        fft.forward (timeFrame, sidechainSpectrum[c]);
    }

    if (numSidechainChannels == 1)
        spectrumLevels (sidechainLevelDb, sidechainSpectrum[0], numBins, levelOffsetDb, 0.0f);
    else
        rmsLevels (sidechainLevelDb, sidechainSpectrum[0], sidechainSpectrum[1], numBins, levelOffsetDb);
}

void STFTEngine::transformTrack (int channel) noexcept
{
    windowFromRing (mainRing[channel], timeFrame);
    fft.forward (timeFrame, trackSpectrum[channel]);
}

void STFTEngine::measureTrack (Target target) noexcept
{
    const float trim = CarvingLaw::sidechainTrimDb;

    if (numChannels == 0)
    {
        std::fill (trackLevelDb, trackLevelDb + numBins, CarvingLaw::floorDb + trim);
        return;
    }

    const bool pair = numChannels == 2;

    if (pair && (target == Target::Mid || target == Target::Side))
    {
        // Mid (L + R) / 2 or side (L - R) / 2, bin by bin.
        const float s = target == Target::Mid ? 0.5f : -0.5f;
        mixLevels (trackLevelDb, trackSpectrum[0], trackSpectrum[1], s, numBins, levelOffsetDb, trim);
        return;
    }

    spectrumLevels (trackLevelDb, trackSpectrum[pair && target == Target::Right ? 1 : 0], numBins, levelOffsetDb, trim);
}

//==============================================================================
void STFTEngine::carvingFrame() noexcept
{
    if (parameters.attackMs != cachedAttackMs || parameters.releaseMs != cachedReleaseMs || parameters.tilt != cachedTilt)
        updateCoefficients();

    measureSidechain();

    // Carve range in bins. Written so that NaN or huge cut-offs cannot reach an int conversion.
    const auto binWidth = (float) (sampleRate / fftSize);
    const float loBin = std::ceil (parameters.lowCutHz / binWidth);
    const float hiBin = std::floor (parameters.highCutHz / binWidth);
    const int lo = loBin > 0.0f ? (loBin < (float) numBins ? (int) loBin : numBins) : 0;
    const int hi = hiBin >= 0.0f ? (hiBin < (float) (numBins - 1) ? (int) hiBin : numBins - 1) : -1;

    computeGains (lo, hi);

    for (int ch = 0; ch < numChannels; ++ch)
        transformTrack (ch);

    measureTrack (parameters.target);

    if (parameters.listen)
        applyListen (lo, hi);
    else
        applyGains (parameters.target);

    resynthesise();
    computeConflictAndUi (true);

    overlapPosition += hopSize;

    if (overlapPosition >= 2 * fftSize)
        overlapPosition -= 2 * fftSize;
}

void STFTEngine::computeGains (int lo, int hi) noexcept
{
    if (lo <= hi)
    {
        // The spreading table, row by row: row j is the maximum of two cells of row j - 1.
        for (int level = 1; level < numSpreadLevels; ++level)
        {
            const int half = 1 << (level - 1);
            maxOfPairs (spreadTable[level], spreadTable[level - 1], half, numBins - 2 * half + 1);
        }

        spreadTargets (targetDb,
                       &spreadTable[0][0],
                       spreadCellLow,
                       spreadCellHigh,
                       weightDb,
                       parameters.psycho ? 1.0f : 0.0f,
                       parameters.amount,
                       lo,
                       hi);
    }

    // Out of range the target is 0 dB: those bins release.
    std::fill (targetDb, targetDb + std::max (0, std::min (lo, hi + 1)), 0.0f);
    std::fill (targetDb + std::max (hi + 1, 0), targetDb + numBins, 0.0f);

    followAndGain (reductionDb, gain, targetDb, releaseCoeff, attackCoeff, numBins);
}

void STFTEngine::applyGains (Target target) noexcept
{
    // The gains are stored twice per bin, so real and imaginary parts are scaled alike.
    const int floats = 2 * numBins;
    const bool pair = numChannels == 2;

    switch (target)
    {
        case Target::Stereo:
            for (int ch = 0; ch < numChannels; ++ch)
                multiplyInPlace (trackSpectrum[ch], gain, floats);
            break;

        case Target::Left:
            if (numChannels > 0)
                multiplyInPlace (trackSpectrum[0], gain, floats);
            break;

        case Target::Right:
            if (pair)
                multiplyInPlace (trackSpectrum[1], gain, floats);
            break;

        case Target::Mid:
        case Target::Side:
            if (pair)
                scalePairComponent (trackSpectrum[0], trackSpectrum[1], gain, target == Target::Mid ? 1.0f : -1.0f, floats);
            else if (target == Target::Mid && numChannels == 1)
                multiplyInPlace (trackSpectrum[0], gain, floats);
            break;

        default:
            break;
    }
}

void STFTEngine::applyListen (int lo, int hi) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
        bandCopy (trackSpectrum[ch], sidechainSpectrum[std::min (ch, numSidechainChannels - 1)], listenGain, lo, hi, numBins);
}

void STFTEngine::resynthesise() noexcept
{
    const int first = std::min (fftSize, 2 * fftSize - overlapPosition);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        fft.inverse (trackSpectrum[ch], timeFrame);

        float* out = outputRing[ch];
        addWindowed (out + overlapPosition, timeFrame, synthesisWindow, first);
        addWindowed (out, timeFrame + first, synthesisWindow + first, fftSize - first);
    }
}

//==============================================================================
void STFTEngine::analyzeFrame (Target target) noexcept
{
    measureSidechain();

    // Only the channels the analysed signal is made of.
    const bool pair = numChannels == 2;

    if (pair && (target == Target::Mid || target == Target::Side))
    {
        transformTrack (0);
        transformTrack (1);
    }
    else if (numChannels > 0)
    {
        transformTrack (pair && target == Target::Right ? 1 : 0);
    }

    measureTrack (target);
    computeConflictAndUi (false);
}

void STFTEngine::computeConflictAndUi (bool fromProcess) noexcept
{
    followConflict (conflict, sidechainLevelDb, trackLevelDb, numBins);

    if (fromProcess)
        maxReductionDb.store (largestPositive (reductionDb, numBins), std::memory_order_relaxed);

    publishDisplay (fromProcess);
    ready.store (true, std::memory_order_release);
}

void STFTEngine::publishDisplay (bool fromProcess) noexcept
{
    auto& frame = displayFrames[writerFrame];
    const float trim = CarvingLaw::sidechainTrimDb;
    const float reductionScale = fromProcess ? -1.0f : 0.0f;

    if (displayStep == 1)
    {
        publishBins (frame.sidechainDb,
                     frame.trackDb,
                     frame.conflict,
                     frame.reductionDb,
                     sidechainLevelDb,
                     trackLevelDb,
                     conflict,
                     reductionDb,
                     trim,
                     reductionScale,
                     displayPoints);
    }
    else
    {
        // Each point shows the largest value of the bins it covers.
        for (int i = 0; i < displayPoints; ++i)
        {
            const int begin = i * displayStep;
            const int end = std::min (begin + displayStep, numBins);
            float side = sidechainLevelDb[begin];
            float track = trackLevelDb[begin];
            float both = conflict[begin];
            float reduction = reductionDb[begin];

            for (int k = begin + 1; k < end; ++k)
            {
                side = std::max (side, sidechainLevelDb[k]);
                track = std::max (track, trackLevelDb[k]);
                both = std::max (both, conflict[k]);
                reduction = std::max (reduction, reductionDb[k]);
            }

            frame.sidechainDb[i] = side - trim;
            frame.trackDb[i] = track - trim;
            frame.conflict[i] = std::max (0.0f, both);
            frame.reductionDb[i] = reductionScale * std::max (0.0f, reduction);
        }
    }

    writerFrame = spareFrame.exchange (writerFrame | freshFlag, std::memory_order_acq_rel) & ~freshFlag;
}

int STFTEngine::copyAnalysisData (float* sidechainDb,
                                  float* reductionDbOut,
                                  float* conflictOut,
                                  float* trackDb,
                                  int maxPoints) const
{
    if (! ready.load (std::memory_order_acquire))
        return 0;

    // Takes the newest published frame, if one came since the last call, in exchange for ours.
    if ((spareFrame.load (std::memory_order_acquire) & freshFlag) != 0)
        readerFrame = spareFrame.exchange (readerFrame, std::memory_order_acq_rel) & ~freshFlag;

    const auto& frame = displayFrames[readerFrame];
    const int count = juce::jlimit (0, displayPoints, maxPoints);
    const auto bytes = (size_t) count * sizeof (float);

    std::memcpy (sidechainDb, frame.sidechainDb, bytes);
    std::memcpy (reductionDbOut, frame.reductionDb, bytes);

    if (conflictOut != nullptr)
        std::memcpy (conflictOut, frame.conflict, bytes);

    if (trackDb != nullptr)
        std::memcpy (trackDb, frame.trackDb, bytes);

    return count;
}

} // namespace voren
