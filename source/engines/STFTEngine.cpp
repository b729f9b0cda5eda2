/*
 * Carves a track in overlapping FFT frames steered by a sidechain and publishes the measured
 * levels for a display. Audio goes through input rings into windowed frames; every quarter frame
 * process() runs carvingFrame(), which turns sidechain levels into reductions and a filter,
 * applies it to the track spectra and overlap-adds the result into an output ring. feedAnalysis()
 * advances the same input rings but runs analyzeFrame(), which stops at levels and conflict.
 * prepare() must come first, since both entry points return at once without a planned FFT. The
 * frame steps share scratch buffers and spectra, so their order matters. Results reach the reader
 * through three display frames swapped by an atomic index.
 */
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
    constexpr float listenGain = 0.12589255f; // -18 dB: takes the processor's +18 dB sidechain trim off again
    constexpr float twoPi = 6.2831855f; // 2 pi, rounded to single precision
    constexpr double lowestBinHz = 20.0; // bins below the audible range are weighted and released as 20 Hz
    constexpr float overlapAddGain = 2.0f / 3.0f; // the squared Hann window sums to 1.5 at a hop of N/4
    constexpr double levelScale = 4.0; // |X| * 4 / N: a full-scale sine reads 0 dB through the Hann window
} // namespace

STFTEngine::STFTEngine()
{
    std::fill (std::begin (window), std::end (window), 0.0f);
    std::fill (std::begin (synthesisWindow), std::end (synthesisWindow), 0.0f);
    std::fill (std::begin (pairSynthesisWindow), std::end (pairSynthesisWindow), 0.0f);
    std::fill (std::begin (pairFrame), std::end (pairFrame), 0.0f);
    std::fill (std::begin (sidechainPacked), std::end (sidechainPacked), 0.0f);
    std::fill (std::begin (trackPacked), std::end (trackPacked), 0.0f);
    std::fill (&mainRing[0][0], &mainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&sidechainRing[0][0], &sidechainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&outputRing[0][0], &outputRing[0][0] + maxChannels * 2 * maxSize, 0.0f);
    std::fill (std::begin (timeFrame), std::end (timeFrame), 0.0f);
    std::fill (&sidechainSpectrum[0][0], &sidechainSpectrum[0][0] + maxChannels * spectrumStride, 0.0f);
    std::fill (&trackSpectrum[0][0], &trackSpectrum[0][0] + maxChannels * spectrumStride, 0.0f);
    // Row 0 of this table is also sidechainLevelDb, so this sets the sidechain levels to the floor
    // as well.
    std::fill (&spreadTable[0][0], &spreadTable[0][0] + maxSpreadLevels * binStride, CarvingLaw::floorDb);
    std::fill (std::begin (spreadCellLow), std::end (spreadCellLow), 0);
    std::fill (std::begin (spreadCellHigh), std::end (spreadCellHigh), 0);
    // Track levels are held with the sidechain trim added, so their floor sits higher by the same
    // amount.
    std::fill (std::begin (trackLevelDb), std::end (trackLevelDb), CarvingLaw::floorDb + CarvingLaw::sidechainTrimDb);
    std::fill (std::begin (targetDb), std::end (targetDb), 0.0f);
    std::fill (std::begin (reductionDb), std::end (reductionDb), 0.0f);
    std::fill (std::begin (smoothedDb), std::end (smoothedDb), 0.0f);
    std::fill (std::begin (twiddleCos), std::end (twiddleCos), 0.0f);
    std::fill (std::begin (twiddleSin), std::end (twiddleSin), 0.0f);
    std::fill (std::begin (responseSpectrum), std::end (responseSpectrum), 0.0f);
    std::fill (std::begin (response), std::end (response), 0.0f);
    std::fill (std::begin (conflict), std::end (conflict), 0.0f);
    std::fill (std::begin (releaseCoeff), std::end (releaseCoeff), 0.0f);
    std::fill (std::begin (weightDb), std::end (weightDb), 0.0f);

    for (auto& frame : displayFrames)
    {
        // Published sidechain levels have the trim taken off again, so silence here is the floor
        // minus the trim, just as publishDisplay() would write it.
        std::fill (std::begin (frame.sidechainDb), std::end (frame.sidechainDb), CarvingLaw::floorDb - CarvingLaw::sidechainTrimDb);
        std::fill (std::begin (frame.reductionDb), std::end (frame.reductionDb), 0.0f);
        std::fill (std::begin (frame.conflict), std::end (frame.conflict), 0.0f);
        std::fill (std::begin (frame.trackDb), std::end (frame.trackDb), CarvingLaw::floorDb);
    }
}

void STFTEngine::useBaselineKernels (bool shouldUseBaseline) noexcept
{
    // Only the table of loops changes; rings, levels and coefficients stay, so the next frame
    // carries on from the same state.
    kernels = shouldUseBaseline ? &STFTKernels::baseline() : &STFTKernels::select();
}

//==============================================================================
void STFTEngine::prepare (double newSampleRate, int /*maximumBlockSize*/, int newNumChannels)
{
    sampleRate = newSampleRate;
    numChannels = juce::jlimit (0, maxChannels, newNumChannels);

    // The frame keeps about 21 ms at every rate: 1024 points up to 50 kHz, 2048 up to 100 kHz.
    fftOrder = newSampleRate > 100000.0 ? maxOrder : (newSampleRate > 50000.0 ? maxOrder - 1 : maxOrder - 2);
    // At 48 kHz the order is 10: N = 1024, a hop of 256 samples and 513 bins, 46.875 Hz apart.
    fftSize = 1 << fftOrder;
    hopSize = fftSize / 4; // 75 % overlap
    numBins = fftSize / 2 + 1;
    // Bins per display point. The points span bins 0 to N/2 with both ends included, hence the
    // minus 1, and the step grows with N so that they cover the same range at every size.
    displayStep = fftSize / (2 * (numDisplayPoints - 1));

    fft.prepare (fftOrder);
    // Has to follow prepare(), which drops the pair plans. The same holds for halfFft below.
    fft.preparePairs();
    halfFft.prepare (fftOrder - 1);
    halfFft.preparePairs();

    for (int k = 0; k < numBins; ++k)
    {
        // The angle divides by N, not N/2, although halfFft uses these tables: splitting a
        // half-size complex transform back into the spectrum of N real points needs the N-point
        // twiddles.
        const double angle = 2.0 * juce::MathConstants<double>::pi * k / fftSize;
        twiddleCos[k] = (float) std::cos (angle);
        twiddleSin[k] = (float) std::sin (angle);
    }

    for (int k = 0; k < fftSize; ++k)
    {
        // Dividing by N rather than N - 1 makes the window periodic: it is 0 at k = 0 and 1 at
        // N/2, and its copies a hop apart add up to a constant. Analysis and synthesis both apply
        // it, so the square is what has to sum evenly: four overlapping copies with a mean of 3/8
        // give 1.5.
        window[k] = (1.0f - std::cos ((float) k * twoPi / (float) fftSize)) * 0.5f;
        synthesisWindow[k] = window[k] * overlapAddGain;
        pairSynthesisWindow[k] = synthesisWindow[k] / (float) fftSize; // the pair's inverse is unscaled
    }

    // A full-scale sine peaks at N/4 in the spectrum: half its amplitude falls in each of two
    // mirrored bins and the Hann window averages 0.5. For N = 1024 the offset is 20 log10 (4 /
    // 1024), about -48.2 dB.
    levelOffsetDb = (float) (20.0 * std::log10 (levelScale / fftSize));

    // Bin 0 lies at 0 Hz, where the weighting has no finite value in dB, so the lower limit is
    // needed and not just a matter of taste. At 48 kHz it affects bin 0 alone.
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

        // Finds the largest 2^level that fits the window. For k = 100 away from the top, r = 25
        // gives bins 75 to 125, 51 of them, so level ends at 5 (32 bins). The low cell then covers
        // 75 to 106 and the high cell 94 to 125; their overlap does no harm to a maximum.
        while ((2 << level) <= right - left + 1)
            ++level;

        // Both cells are flat indices into spreadTable, row times stride plus first bin, so the
        // per-frame loop needs no row lookup.
        spreadCellLow[k] = level * binStride + left;
        spreadCellHigh[k] = level * binStride + right - (1 << level) + 1;
        // Limits the rows computeGains() builds each frame to those some window reads. At N = 1024
        // the widest clipped window is 205 bins, which needs rows up to 128 bins, 8 in all.
        numSpreadLevels = std::max (numSpreadLevels, level + 1);
    }

    jassert (numSpreadLevels <= maxSpreadLevels);

    // The coefficients depend on the sample rate and the hop as well as on the settings.
    // Forgetting the cached settings makes the next carving frame compute them again even if the
    // user changed nothing.
    cachedAttackMs = -1.0f;
    cachedReleaseMs = -1.0f;

    // Comes last because the starting overlap position is taken from the new fftSize.
    reset();
}

void STFTEngine::reset()
{
    std::fill (&mainRing[0][0], &mainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&sidechainRing[0][0], &sidechainRing[0][0] + maxChannels * maxSize, 0.0f);
    std::fill (&outputRing[0][0], &outputRing[0][0] + maxChannels * 2 * maxSize, 0.0f);
    std::fill (std::begin (reductionDb), std::end (reductionDb), 0.0f);
    std::fill (std::begin (conflict), std::end (conflict), 0.0f);
    std::fill (std::begin (smoothedDb), std::end (smoothedDb), 0.0f);
    carving = false;

    writePosition = 0;
    readPosition = 0;
    // This start sets the latency. The first frame is due after one hop and ends with the newest
    // sample, so its first sample belongs to time N/4 - N, yet it is read at position N: a delay
    // of 2N - N/4 samples. Moving it means changing getLatencySamples() too.
    overlapPosition = fftSize;
    hopCounter = 0;
}

//==============================================================================
void STFTEngine::process (juce::AudioBuffer<float>& main,
                          const juce::AudioBuffer<float>& sidechain,
                          const EngineParameters& newParameters)
{
    jassert (fft.isPrepared());

    // Without a plan the call leaves main as it came in.
    if (! fft.isPrepared())
        return;

    const juce::ScopedNoDenormals noDenormals;

    parameters = newParameters;
    // At least 1 even when the sidechain has no channels; writeInputs() then supplies silence in
    // ring 0.
    numSidechainChannels = sidechain.getNumChannels() >= 2 ? 2 : 1;

    const int numMainChannels = std::min (numChannels, main.getNumChannels());
    const int numSamples = main.getNumSamples();
    jassert (sidechain.getNumSamples() >= numSamples);

    // With N = 1024 a first block of 480 samples runs as 256, where a frame falls due, and then
    // 224. The next block starts with a piece of 32 to complete that hop, so frames do not depend
    // on the block size.
    for (int start = 0; start < numSamples;)
    {
        // Runs up to the next frame, never across the end of a ring.
        const int length = std::min ({ numSamples - start,
                                       hopSize - hopCounter,
                                       fftSize - writePosition,
                                       2 * fftSize - readPosition });

        // The input has to be saved first: main is processed in place and the loop below
        // overwrites the same samples with output.
        writeInputs (main, numMainChannels, sidechain, start, length);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            // Frames are added into this ring, so each stretch is zeroed once read; otherwise the
            // next lap would add to old output.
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

        // Zero means a hop has just been completed, not that nothing has arrived, because every
        // piece is at least one sample long. The frame runs after this hop's output was read and
        // adds only to positions still to come.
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
        // The output ring takes no part here, so only the next frame and the end of the input
        // rings limit a piece.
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

    // measureSidechain() reads ring 0 in any case. Without this silence a missing sidechain would
    // leave old samples there and keep carving with them.
    if (sidechain.getNumChannels() == 0)
        std::fill (sidechainRing[0] + writePosition, sidechainRing[0] + writePosition + length, 0.0f);

    for (int c = 0; c < std::min (numSidechainChannels, sidechain.getNumChannels()); ++c)
        std::memcpy (sidechainRing[c] + writePosition, sidechain.getReadPointer (c, start), bytes);

    for (int ch = 0; ch < numMainChannels; ++ch)
        std::memcpy (mainRing[ch] + writePosition, main.getReadPointer (ch, start), bytes);
}

// Relies on the callers limiting length to the rest of the hop and of the ring, so both positions
// land exactly on their ends and a test for equality is enough. As N is four hops and both start
// at 0, each frame begins with writePosition on a multiple of the hop.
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
    // The ballistics advance once per frame, not per sample: at 48 kHz with a hop of 256 that is
    // 187.5 times a second.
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
    // After a full hop writePosition is where the next sample will go, which is also where the
    // oldest of the last N lies, so the frame is unrolled from there.
    kernels->windowRing (dest, ring, writePosition, window, fftSize);
}

// The levels go into row 0 of the spreading table, so this must run before computeGains() builds
// the other rows from it.
void STFTEngine::measureSidechain() noexcept
{
    if (numSidechainChannels == 1)
    {
        windowFromRing (sidechainRing[0], timeFrame);
        fft.forward (timeFrame, sidechainSpectrum[0]);
        // No trim is added because the sidechain arrives already boosted; measureTrack() raises
        // the track to match.
        kernels->spectrumLevels (sidechainLevelDb, sidechainSpectrum[0], numBins, levelOffsetDb, 0.0f);
        return;
    }

    // Both channels through one complex transform; their own spectra are unpacked only when
    // listening needs them.
    kernels->windowRingPair (pairFrame, sidechainRing[0], sidechainRing[1], writePosition, window, fftSize);
    fft.forwardPair (pairFrame, sidechainPacked);
    kernels->packedRmsLevels (sidechainLevelDb, timeFrame, sidechainPacked, numBins, levelOffsetDb);
}

void STFTEngine::transformTrack (int channel) noexcept
{
    windowFromRing (mainRing[channel], timeFrame);
    fft.forward (timeFrame, trackSpectrum[channel]);
}

void STFTEngine::transformTracks (bool bothSpectra) noexcept
{
    if (numChannels != 2)
    {
        if (numChannels == 1)
            transformTrack (0);

        return;
    }

    kernels->windowRingPair (pairFrame, mainRing[0], mainRing[1], writePosition, window, fftSize);
    fft.forwardPair (pairFrame, trackPacked);

    // When only the first is unpacked, trackSpectrum[1] keeps the data of an earlier frame. That
    // is enough for the Stereo target, whose level is read from the left channel and whose audio
    // goes back through trackPacked.
    if (bothSpectra)
        kernels->unpackPair (trackSpectrum[0], trackSpectrum[1], trackPacked, numBins);
    else
        kernels->unpackFirst (trackSpectrum[0], trackPacked, numBins);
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
        kernels->mixLevels (trackLevelDb, trackSpectrum[0], trackSpectrum[1], s, numBins, levelOffsetDb, trim);
        return;
    }

    // Only the Right target of a pair reads channel 1. Stereo and Left read channel 0, and so does
    // every target when there is a single channel. analyzeFrame() makes the same choice when it
    // transforms just one.
    kernels->spectrumLevels (trackLevelDb, trackSpectrum[pair && target == Target::Right ? 1 : 0], numBins, levelOffsetDb, trim);
}

//==============================================================================
void STFTEngine::carvingFrame() noexcept
{
    if (parameters.attackMs != cachedAttackMs || parameters.releaseMs != cachedReleaseMs || parameters.tilt != cachedTilt)
        updateCoefficients();

    measureSidechain();

    // Carve range in bins. Written so that NaN or huge cut-offs cannot reach an int conversion.
    const auto binWidth = (float) (sampleRate / fftSize);
    // Rounds inwards so that only bins inside the cut-offs are carved. At 48 kHz and N = 1024,
    // cut-offs of 100 and 1000 Hz give ceil (2.13) = 3 and floor (21.33) = 21.
    const float loBin = std::ceil (parameters.lowCutHz / binWidth);
    const float hiBin = std::floor (parameters.highCutHz / binWidth);
    // A NaN fails every comparison, so it yields lo = 0 or hi = -1. Huge values end at numBins and
    // numBins - 1. Whenever lo exceeds hi the range is empty and every bin releases.
    const int lo = loBin > 0.0f ? (loBin < (float) numBins ? (int) loBin : numBins) : 0;
    const int hi = hiBin >= 0.0f ? (hiBin < (float) (numBins - 1) ? (int) hiBin : numBins - 1) : -1;

    // Must be finished before the track is transformed: computeResponse() uses timeFrame and
    // pairFrame as scratch, and the track's frames are built in the same buffers.
    computeGains (lo, hi);

    // A stereo pair carved alike is filtered and transformed back packed, as one complex
    // spectrum, and only the left channel's spectrum is unpacked, for the track level; every
    // other case goes through the channels' own spectra.
    resynthesisePacked = numChannels == 2 && ! parameters.listen && parameters.target == Target::Stereo;
    transformTracks (! resynthesisePacked);
    // Has to come before the gains or the listen signal are applied, so that the track level and
    // conflict describe the uncarved track. The inverse transform also destroys the channels' own
    // spectra.
    measureTrack (parameters.target);

    if (parameters.listen)
        applyListen (lo, hi);
    else if (resynthesisePacked)
        applyPackedGains();
    else
        applyGains (parameters.target);

    // Needs resynthesisePacked to match the branch just taken, since it decides which spectrum is
    // transformed back.
    resynthesise();
    computeConflictAndUi (true);

    // Moves on by the same hop the reader has just advanced, which keeps the distance between
    // reading and adding constant.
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
            // Cell k of this row covers 2 * half bins from k on, so it joins cells k and k + half
            // of the row above. The count stops where that span would pass the last bin: with 513
            // bins and half = 4, cells 0 to 505 are filled. The windows from prepare() are clipped
            // to the spectrum and never point beyond.
            const int half = 1 << (level - 1);
            kernels->maxOfPairs (spreadTable[level], spreadTable[level - 1], half, numBins - 2 * half + 1);
        }

        kernels->spreadTargets (targetDb,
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
    // With the fill before it this clears everything outside lo to hi, for an empty range too: lo
    // = 30 and hi = 10 clear bins 0 to 10 there and the rest here, while hi = -1 leaves all bins
    // to this fill.
    std::fill (targetDb + std::max (hi + 1, 0), targetDb + numBins, 0.0f);

    // Runs over all bins, not just lo to hi, so reductions outside a narrowed range fade at their
    // release rate instead of jumping. Attack is shared, release differs per bin.
    kernels->follow (reductionDb, targetDb, releaseCoeff, attackCoeff, numBins);
    computeResponse();
}

void STFTEngine::computeResponse() noexcept
{
    // The carve is applied as the minimum-phase filter of the smoothed reductions: whatever it
    // takes from a transient or adds to it comes after the transient, never before it. The
    // smoothing keeps the filter's response short (no edge sharper than a few bins), so that
    // little of it wraps around the frame.
    kernels->smoothAcrossBins (smoothedDb, targetDb, reductionDb, numBins);
    // When nothing is reduced, response is left as the last carving frame set it. Whatever applies
    // it has to check carving first.
    carving = kernels->largestPositive (smoothedDb, numBins) > 0.0f;

    if (! carving)
        return;

    // Real cepstrum of the log magnitude, folded onto positive quefrencies; the imaginary part
    // of its transform is the minimum phase.
    // Both transforms are of real sequences: each goes through a complex transform of half the
    // size over its pairs of points (pairFrame is free here: scratch for the mirrored points).
    kernels->evenLogMagnitude (timeFrame, smoothedDb, numBins);
    // A forward transform serves for the way to the cepstrum too: the log magnitude is real and
    // even, and for such a sequence forward and inverse differ only in scale. The factor 1/N
    // passed to foldCepstrum() makes up for that. The N floats of timeFrame are read as N/2
    // complex points.
    halfFft.forwardPair (timeFrame, responseSpectrum);
    kernels->foldCepstrum (timeFrame, pairFrame, responseSpectrum, twiddleCos, twiddleSin, 1.0f / (float) fftSize, numBins);
    halfFft.forwardPair (timeFrame, responseSpectrum);
    kernels->minimumPhaseResponse (response, pairFrame, smoothedDb, responseSpectrum, twiddleCos, twiddleSin, numBins);
}

void STFTEngine::applyGains (Target target) noexcept
{
    // Nothing carved: the spectra pass as they are.
    if (! carving)
        return;

    const bool pair = numChannels == 2;

    switch (target)
    {
        case Target::Stereo:
            // carvingFrame() sends a stereo pair with this target through applyPackedGains(), so
            // the loop here serves the single channel.
            for (int ch = 0; ch < numChannels; ++ch)
                kernels->multiplyComplexInPlace (trackSpectrum[ch], response, numBins);
            break;

        case Target::Left:
            if (numChannels > 0)
                kernels->multiplyComplexInPlace (trackSpectrum[0], response, numBins);
            break;

        case Target::Right:
            // A single channel has no right side, so it passes uncarved.
            if (pair)
                kernels->multiplyComplexInPlace (trackSpectrum[1], response, numBins);
            break;

        case Target::Mid:
        case Target::Side:
            // A lone channel counts as pure mid: Mid filters it whole and Side leaves it alone.
            if (pair)
                kernels->filterPairComponent (trackSpectrum[0], trackSpectrum[1], response, target == Target::Mid ? 1.0f : -1.0f, numBins);
            else if (target == Target::Mid && numChannels == 1)
                kernels->multiplyComplexInPlace (trackSpectrum[0], response, numBins);
            break;

        default:
            break;
    }
}

void STFTEngine::applyPackedGains() noexcept
{
    // One response can filter both channels at once because filtering is linear: H (X0 + i X1) = H
    // X0 + i H X1. This works only while both channels get the same carve, hence the condition on
    // the Stereo target.
    if (carving)
        kernels->multiplyPacked (trackPacked, response, numBins);
}

void STFTEngine::applyListen (int lo, int hi) noexcept
{
    // measureSidechain() leaves a stereo sidechain packed, so its channels are separated only
    // here. A mono one already has its own spectrum.
    if (numSidechainChannels == 2)
        kernels->unpackPair (sidechainSpectrum[0], sidechainSpectrum[1], sidechainPacked, numBins);

    // Replaces the track's spectrum by the sidechain's. A mono sidechain feeds every output
    // channel; a single output channel hears only the first sidechain channel.
    for (int ch = 0; ch < numChannels; ++ch)
        kernels->bandCopy (trackSpectrum[ch], sidechainSpectrum[std::min (ch, numSidechainChannels - 1)], listenGain, lo, hi, numBins);
}

void STFTEngine::resynthesise() noexcept
{
    // The part of the frame that fits before the end of the ring. With N = 1024 and
    // overlapPosition = 1792 it is 256 samples, and the other 768 go to the start of the ring. Up
    // to position N the whole frame fits and the second add has length 0.
    const int first = std::min (fftSize, 2 * fftSize - overlapPosition);

    if (resynthesisePacked)
    {
        fft.inversePair (trackPacked, pairFrame);
        kernels->addWindowedPair (outputRing[0] + overlapPosition, outputRing[1] + overlapPosition, pairFrame, pairSynthesisWindow, first);
        // The frame is interleaved, two floats per sample, so it is offset by 2 * first while the
        // window is offset by first.
        kernels->addWindowedPair (outputRing[0], outputRing[1], pairFrame + 2 * first, pairSynthesisWindow + first, fftSize - first);
        return;
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        fft.inverse (trackSpectrum[ch], timeFrame);

        float* out = outputRing[ch];
        kernels->addWindowed (out + overlapPosition, timeFrame, synthesisWindow, first);
        kernels->addWindowed (out, timeFrame + first, synthesisWindow + first, fftSize - first);
    }
}

//==============================================================================
void STFTEngine::analyzeFrame (Target target) noexcept
{
    measureSidechain();

    // Only the channels the analysed signal is made of.
    const bool pair = numChannels == 2;

    if (pair && (target == Target::Mid || target == Target::Side))
        transformTracks (true);
    else if (numChannels > 0)
    {
        // Stereo is analysed by its left channel, as in a carving frame, so one real transform is
        // enough.
        transformTrack (pair && target == Target::Right ? 1 : 0);
    }

    measureTrack (target);
    computeConflictAndUi (false);
}

void STFTEngine::computeConflictAndUi (bool fromProcess) noexcept
{
    kernels->followConflict (conflict, sidechainLevelDb, trackLevelDb, numBins);

    // Analysis frames do not move the reductions, so the maximum of the last carving frame stays
    // in place.
    if (fromProcess)
        maxReductionDb.store (kernels->largestPositive (reductionDb, numBins), std::memory_order_relaxed);

    publishDisplay (fromProcess);
    // Set after the frame was published, with release order, so a reader that sees ready also
    // finds a complete frame to take.
    ready.store (true, std::memory_order_release);
}

void STFTEngine::publishDisplay (bool fromProcess) noexcept
{
    auto& frame = displayFrames[writerFrame];
    const float trim = CarvingLaw::sidechainTrimDb;
    // Reductions are kept as positive dB but shown as negative ones: 6 dB of carving is published
    // as -6. An analysis frame multiplies by 0, which hides reductions still held from earlier
    // carving.
    const float reductionScale = fromProcess ? -1.0f : 0.0f;

    if (displayStep == 1)
    {
        kernels->publishBins (frame.sidechainDb,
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
            // With a step of 2, point 3 covers bins 6 and 7. The limit keeps the last point, which
            // can start on the very last bin, from reading past the spectrum.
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

    // Hands over the filled frame with the fresh flag set and takes back the spare one. From
    // writer 0 and spare 2, the spare becomes 0 | 4 and the writer goes on with frame 2. If nobody
    // has read by the next frame, the writer gets 0 back and overwrites it, so the reader finds
    // only the newest. The acquire half ensures the reader is done with a frame it returned.
    writerFrame = spareFrame.exchange (writerFrame | freshFlag, std::memory_order_acq_rel) & ~freshFlag;
}

int STFTEngine::copyAnalysisData (float* sidechainDb,
                                  float* reductionDbOut,
                                  float* conflictOut,
                                  float* trackDb,
                                  int maxPoints) const
{
    // Until the first frame is published the caller's arrays are left untouched and the count is
    // 0.
    if (! ready.load (std::memory_order_acquire))
        return 0;

    // Takes the newest published frame, if one came since the last call, in exchange for ours.
    if ((spareFrame.load (std::memory_order_acquire) & freshFlag) != 0)
        readerFrame = spareFrame.exchange (readerFrame, std::memory_order_acq_rel) & ~freshFlag;

    // This frame belongs to the reader until its next swap, so copying needs no lock and calls
    // without new data return the same values. It goes back without the fresh flag, so it is never
    // mistaken for a new one.
    const auto& frame = displayFrames[readerFrame];
    const int count = juce::jlimit (0, displayPoints, maxPoints);
    const auto bytes = (size_t) count * sizeof (float);

    std::memcpy (sidechainDb, frame.sidechainDb, bytes);
    std::memcpy (reductionDbOut, frame.reductionDb, bytes);

    // Conflict and track levels are optional; the two arrays copied above are not and must hold
    // count floats each.
    if (conflictOut != nullptr)
        std::memcpy (conflictOut, frame.conflict, bytes);

    if (trackDb != nullptr)
        std::memcpy (trackDb, frame.trackDb, bytes);

    return count;
}

} // namespace voren
