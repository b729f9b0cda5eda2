#include "VorenAudioProcessor.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr double fullRampSeconds = 0.05;   // amount, trim, mix and output ramps
constexpr double deltaRampSeconds = 0.03;
constexpr double bypassRampSeconds = 0.02;
constexpr double engineFadeSeconds = 0.005;
constexpr double meterSmoothingSeconds = 0.3; // sidechain mean-square one-pole
constexpr double meterPeriodSeconds = 0.04;   // meters publish every 40 ms or more
constexpr juce::uint32 idleMs = 200;          // no block for longer: switch engines at once

/** Replaces NaN by 0 and limits everything else to +-10000, in place. */
void sanitise (float* samples, int count) noexcept
{
    constexpr float limit = VorenAudioProcessor::sanitiseLimit;

    for (int i = 0; i < count; ++i)
    {
        const float x = samples[i];
        const float finiteOrZero = x == x ? x : 0.0f;
        samples[i] = finiteOrZero < -limit ? -limit : (finiteOrZero > limit ? limit : finiteOrZero);
    }
}

/** The largest magnitude of count samples. */
float peakOf (const float* samples, int count) noexcept
{
    const auto range = juce::FloatVectorOperations::findMinAndMax (samples, count);
    return std::max (-range.getStart(), range.getEnd());
}

/** The sum of the squares of count samples, in double precision. */
double sumOfSquares (const float* samples, int count) noexcept
{
    double partial[4] = {};
    int i = 0;

    for (; i + 4 <= count; i += 4)
        for (int lane = 0; lane < 4; ++lane)
            partial[lane] += (double) samples[i + lane] * (double) samples[i + lane];

    for (; i < count; ++i)
        partial[0] += (double) samples[i] * (double) samples[i];

    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

/** The ramp's values for the next count samples: a constant while it rests. */
void nextValues (juce::SmoothedValue<float>& ramp, float* values, int count) noexcept
{
    if (! ramp.isSmoothing())
    {
        std::fill (values, values + count, ramp.getTargetValue());
        return;
    }

    for (int i = 0; i < count; ++i)
        values[i] = ramp.getNextValue();
}
} // namespace

VorenAudioProcessor::VorenAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Main", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, "PARAMETERS", createParameterLayout())
    , activeEngine (&stftEngine)
{
    engineParams.amount = 0.0f;
    engineParams.attackMs = 5.0f;
    engineParams.releaseMs = 150.0f;
    engineParams.tilt = 0.0f;
    engineParams.lowCutHz = 20.0f;
    engineParams.highCutHz = 20000.0f;
    engineParams.target = voren::Target::Stereo;
    engineParams.listen = false;
    engineParams.psycho = false;

    amountValue = parameters.getRawParameterValue ("amount");
    attackValue = parameters.getRawParameterValue ("attack");
    releaseValue = parameters.getRawParameterValue ("release");
    lowcutValue = parameters.getRawParameterValue ("lowcut");
    highcutValue = parameters.getRawParameterValue ("highcut");
    modeValue = parameters.getRawParameterValue ("mode");
    tiltValue = parameters.getRawParameterValue ("tilt");
    listenValue = parameters.getRawParameterValue ("listen");
    engineValue = parameters.getRawParameterValue ("engine");
    mixValue = parameters.getRawParameterValue ("mix");
    outputValue = parameters.getRawParameterValue ("output");
    psychoValue = parameters.getRawParameterValue ("psycho");
    deltaValue = parameters.getRawParameterValue ("delta");
    intrimValue = parameters.getRawParameterValue ("intrim");
    lookaheadValue = parameters.getRawParameterValue ("lookahead");
    bypassParameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter ("bypass"));
    jassert (bypassParameter != nullptr);

    parameters.addParameterListener ("engine", this);
    parameters.addParameterListener ("lookahead", this);
}

VorenAudioProcessor::~VorenAudioProcessor()
{
    parameters.removeParameterListener ("engine", this);
    parameters.removeParameterListener ("lookahead", this);
    cancelPendingUpdate();
}

voren::SpectralEngine& VorenAudioProcessor::engine (int index) noexcept
{
    if (index == 0)
        return filterBankEngine;

    return stftEngine;
}

bool VorenAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto isMonoOrStereo = [] (const juce::AudioChannelSet& set)
    { return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo(); };

    const auto mainOut = layouts.getMainOutputChannelSet();

    if (! isMonoOrStereo (mainOut) || layouts.getMainInputChannelSet() != mainOut)
        return false;

    if (layouts.inputBuses.size() > 1)
    {
        const auto& sidechain = layouts.inputBuses.getReference (1);

        if (! sidechain.isDisabled() && ! isMonoOrStereo (sidechain))
            return false;
    }

    return true;
}

void VorenAudioProcessor::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    preparedBlockSize = std::max (samplesPerBlock, controlPeriod);

    const int mainChannels = getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0;
    stftEngine.prepare (sampleRate, samplesPerBlock, mainChannels);
    filterBankEngine.prepare (sampleRate, samplesPerBlock, mainChannels);

    if (sidechainBuffer.getNumChannels() != 2 || sidechainBuffer.getNumSamples() != controlPeriod)
        sidechainBuffer.setSize (2, controlPeriod);

    sidechainBuffer.clear();

    // The longest lookahead plus one sub-block, so that a sub-block never reads what it overwrites.
    const int lookaheadCapacity = juce::nextPowerOfTwo ((int) std::ceil (maximumLookaheadMs * 0.001 * sampleRate) + controlPeriod);

    if (lookaheadSize != lookaheadCapacity)
    {
        lookaheadLine.assign ((size_t) (2 * lookaheadCapacity), 0.0f);
        lookaheadSize = lookaheadCapacity;
    }

    const int index = engineValue->load() >= 0.5f ? 1 : 0;
    engineIndex.store (index);
    engine (index).reset();
    activeEngine.store (&engine (index));

    cancelPendingUpdate();
    engineRequest.store (-1);
    resetPending.store (false);

    setLatencySamples (engine (index).getLatencySamples() + lookaheadSamplesFor (lookaheadValue->load()));

    const auto samples = [this] (double seconds) { return (int) std::floor (seconds * sampleRate); };
    trimSmoother.reset (samples (fullRampSeconds));
    amountSmoother.reset (samples (fullRampSeconds));
    mixSmoother.reset (samples (fullRampSeconds));
    outputSmoother.reset (samples (fullRampSeconds));
    deltaSmoother.reset (samples (deltaRampSeconds));
    bypassSmoother.reset (samples (bypassRampSeconds));
    engineFade.reset (samples (engineFadeSeconds));

    meterCoefficient = (float) (1.0 - std::exp (-1.0 / (meterSmoothingSeconds * sampleRate)));

    for (size_t j = 0; j <= (size_t) controlPeriod; ++j)
    {
        const double decay = std::pow (1.0 - (double) meterCoefficient, (double) j);
        meanSquareDecay[j] = (float) decay;

        if (j < (size_t) controlPeriod)
            meanSquareWeights[(size_t) controlPeriod - 1 - j] = (float) (decay * (double) meterCoefficient);
    }

    resetToPrepared();
}

void VorenAudioProcessor::resetToPrepared()
{
    stftEngine.reset();
    filterBankEngine.reset();

    engineFade.setCurrentAndTargetValue (1.0f);
    queuedEngine = -1;
    queuedLookahead = -1;
    holdSamples = 0;
    subBlockPhase = 0;

    for (auto& ring : dryDelay)
        ring.fill (0.0f);

    dryWritePos = 0;
    std::fill (lookaheadLine.begin(), lookaheadLine.end(), 0.0f);
    lookaheadWritePos = 0;

    startOnCurrentValues();
    freshStart = true;
    peakAccum[0] = peakAccum[1] = 0.0f;
    sumSquares[0] = sumSquares[1] = 0.0;
    meterSamples = 0;
}

void VorenAudioProcessor::startOnCurrentValues() noexcept
{
    // Ramps and the engine's cross-fades are for changes while playing: the first sample after a
    // preparation or reset is already processed as set.
    const bool listen = listenValue->load() > 0.5f;
    amountSmoother.setCurrentAndTargetValue (amountValue->load() / 100.0f);
    trimSmoother.setCurrentAndTargetValue (sidechainGain());
    mixSmoother.setCurrentAndTargetValue (listen ? 1.0f : mixValue->load() / 100.0f);
    outputSmoother.setCurrentAndTargetValue (outputGain());
    deltaSmoother.setCurrentAndTargetValue (! listen && deltaValue->load() > 0.5f ? 1.0f : 0.0f);
    bypassSmoother.setCurrentAndTargetValue (isBypassed() ? 0.0f : 1.0f);

    readEngineParameters();
    engineParams.amount = amountSmoother.getTargetValue();
    filterBankEngine.startOn (engineParams);
    appliedLookahead = lookaheadSamplesFor (lookaheadValue->load());
}

int VorenAudioProcessor::lookaheadSamplesFor (float lookaheadMs) const noexcept
{
    const auto samples = (int) std::lround (juce::jlimit (0.0f, maximumLookaheadMs, lookaheadMs) * 0.001 * sampleRate);
    return juce::jlimit (0, std::max (0, lookaheadSize - controlPeriod), samples);
}

void VorenAudioProcessor::reset()
{
    if (preparedBlockSize > 0)
        resetPending.store (true);
}

double VorenAudioProcessor::getTailLengthSeconds() const
{
    const int delay = activeEngine.load()->getLatencySamples() + lookaheadSamplesFor (lookaheadValue->load());
    return delay / std::max (sampleRate, 1.0) + 0.01;
}

float VorenAudioProcessor::GainCache::gainFor (float decibels) noexcept
{
    // The conversion costs a pow; parameters rarely move, so it runs only when one does.
    if (decibels != lastDecibels)
    {
        lastDecibels = decibels;
        gain = juce::Decibels::decibelsToGain (decibels, -1000.0f);
    }

    return gain;
}

float VorenAudioProcessor::sidechainGain() noexcept
{
    return trimGainCache.gainFor (intrimValue->load()) * sidechainBoost;
}

float VorenAudioProcessor::outputGain() noexcept
{
    return outputGainCache.gainFor (outputValue->load());
}

//==============================================================================
void VorenAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    const bool engineChanged = parameterID == "engine";

    if (! engineChanged && parameterID != "lookahead")
        return;

    auto* mm = juce::MessageManager::getInstanceWithoutCreating();

    if (mm != nullptr && mm->isThisTheMessageThread())
    {
        if (engineChanged)
            requestEngineChange (restoringState.load());
        else
            updateReportedLatency();
    }
    else
    {
        if (engineChanged)
            engineChangeQueued.store (true);

        triggerAsyncUpdate();
    }
}

void VorenAudioProcessor::handleAsyncUpdate()
{
    if (engineChangeQueued.exchange (false))
        requestEngineChange (false);
    else
        updateReportedLatency();
}

void VorenAudioProcessor::updateReportedLatency()
{
    // The audio thread applies a new lookahead at its next control period; the host hears of it
    // now, as of an engine change.
    if (preparedBlockSize == 0)
        return;

    const int requested = engineValue->load() >= 0.5f ? 1 : 0;
    setLatencySamples (engine (requested).getLatencySamples() + lookaheadSamplesFor (lookaheadValue->load()));
}

void VorenAudioProcessor::requestEngineChange (bool immediate)
{
    if (preparedBlockSize == 0)
        return;

    const int requested = engineValue->load() >= 0.5f ? 1 : 0;
    updateReportedLatency();

    const bool idle = juce::Time::getMillisecondCounter() - lastBlockMs.load() > idleMs;
    switchNow.store (immediate || idle);
    engineRequest.store (requested);
}

void VorenAudioProcessor::switchEngineTo (int index) noexcept
{
    engineIndex.store (index);
    engine (index).reset();

    if (index == 0)
        filterBankEngine.startOn (engineParams);

    activeEngine.store (&engine (index));
}

//==============================================================================
void VorenAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    if (numSamples == 0 || preparedBlockSize == 0)
        return;

    const auto now = juce::Time::getMillisecondCounter();
    const bool resumedAfterIdle = now - lastBlockMs.load() > idleMs;
    lastBlockMs.store (now);

    if (resetPending.exchange (false))
        resetToPrepared();

    const int request = engineRequest.exchange (-1);

    if (request >= 0)
    {
        if (request == engineIndex.load())
        {
            queuedEngine = -1;

            if (queuedLookahead < 0)
                engineFade.setTargetValue (1.0f);
        }
        else if (switchNow.load())
        {
            switchEngineTo (request);
            queuedEngine = -1;
            engineFade.setCurrentAndTargetValue (1.0f);
        }
        else
        {
            queuedEngine = request;
            engineFade.setTargetValue (0.0f);
        }
    }

    // The first block since preparation or a reset starts on the current values; so does a
    // lookahead changed while the stream was stopped.
    if (freshStart)
    {
        freshStart = false;
        startOnCurrentValues();
    }
    else if (resumedAfterIdle && queuedLookahead < 0 && holdSamples <= 0)
    {
        appliedLookahead = lookaheadSamplesFor (lookaheadValue->load());
    }

    // Where the buses sit in the host's buffer, once per block: the main bus's channels come
    // first, the sidechain's follow them.
    {
        const int mainChannels = std::min (getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0, buffer.getNumChannels());
        auto* sidechainBus = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
        const int busChannels = sidechainBus != nullptr && sidechainBus->isEnabled() ? sidechainBus->getNumberOfChannels() : 0;
        const int available = std::max (0, std::min (busChannels, buffer.getNumChannels() - mainChannels));
        blockLayout.mainChannels = mainChannels;
        blockLayout.sidechainChannels = available;
        blockLayout.sidechainConnected = sidechainBus != nullptr && ! sidechainBus->getCurrentLayout().isDisabled() && available > 0;
        sidechainConnected.store (blockLayout.sidechainConnected, std::memory_order_relaxed);
    }

    for (int position = 0; position < numSamples;)
    {
        const int length = std::min (numSamples - position, controlPeriod - subBlockPhase);
        processSubBlock (buffer, position, length);
        position += length;
    }

    meterSamples += numSamples;

    if (meterSamples >= (int) (sampleRate * meterPeriodSeconds))
    {
        const int outputs = getBusCount (false) > 0 ? getChannelCountOfBus (false, 0) : 0;
        const int last = juce::jlimit (0, 1, std::min (outputs, 2) - 1);
        meterPeakL.store (peakAccum[0]);
        meterRmsL.store ((float) std::sqrt (sumSquares[0] / meterSamples));
        meterPeakR.store (peakAccum[last]);
        meterRmsR.store ((float) std::sqrt (sumSquares[last] / meterSamples));
        peakAccum[0] = peakAccum[1] = 0.0f;
        sumSquares[0] = sumSquares[1] = 0.0;
        meterSamples = 0;
    }
}

void VorenAudioProcessor::readEngineParameters() noexcept
{
    engineParams.target = (voren::Target) juce::jlimit (0, 4, (int) std::lround (modeValue->load()));
    engineParams.attackMs = attackValue->load();
    engineParams.releaseMs = releaseValue->load();
    engineParams.tilt = tiltValue->load() / 100.0f;
    engineParams.listen = listenValue->load() > 0.5f;
    engineParams.psycho = psychoValue->load() > 0.5f;
    engineParams.lowCutHz = lowcutValue->load();
    engineParams.highCutHz = std::max (lowcutValue->load(), highcutValue->load());
}

void VorenAudioProcessor::updateControls() noexcept
{
    // A new lookahead moves the track against the key: like an engine switch it fades out, takes
    // effect in silence, waits for the engine's latency and fades back in.
    const int wantedLookahead = lookaheadSamplesFor (lookaheadValue->load());

    if (wantedLookahead != appliedLookahead)
    {
        queuedLookahead = wantedLookahead;
        engineFade.setTargetValue (0.0f);
    }
    else if (queuedLookahead >= 0)
    {
        queuedLookahead = -1; // changed back before it took effect

        if (queuedEngine < 0 && holdSamples <= 0)
            engineFade.setTargetValue (1.0f);
    }

    if ((queuedEngine >= 0 || queuedLookahead >= 0) && ! engineFade.isSmoothing() && engineFade.getCurrentValue() <= 0.0f)
    {
        if (queuedEngine >= 0)
            switchEngineTo (queuedEngine);

        if (queuedLookahead >= 0)
            appliedLookahead = queuedLookahead;

        holdSamples = activeEngine.load()->getLatencySamples() + controlPeriod;
        queuedEngine = -1;
        queuedLookahead = -1;
    }

    if (holdSamples > 0)
    {
        const int held = holdSamples;
        holdSamples = held - controlPeriod;

        if (held <= controlPeriod)
            engineFade.setTargetValue (1.0f);
    }

    amountSmoother.setTargetValue (amountValue->load() / 100.0f);
    trimSmoother.setTargetValue (sidechainGain());
    engineParams.amount = amountSmoother.skip (controlPeriod);
    readEngineParameters();
    const bool listen = engineParams.listen;

    mixSmoother.setTargetValue (listen ? 1.0f : mixValue->load() / 100.0f);
    outputSmoother.setTargetValue (outputGain());
    deltaSmoother.setTargetValue (listen ? 0.0f : (deltaValue->load() > 0.5f ? 1.0f : 0.0f));
    bypassSmoother.setTargetValue (isBypassed() ? 0.0f : 1.0f);
}

void VorenAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int position, int length)
{
    if (subBlockPhase == 0)
        updateControls();

    const int mainChannels = blockLayout.mainChannels;
    const int k = std::min (mainChannels, 2);
    juce::AudioBuffer<float> mainView (buffer.getArrayOfWritePointers(), mainChannels, position, length);
    const bool connected = blockLayout.sidechainConnected;
    const int sidechainFirst = mainChannels;

    for (int c = 0; c < k; ++c)
        sanitise (mainView.getWritePointer (c), length);

    // The track waits in the lookahead line while the key goes straight to the detector. The line
    // is always written, so that a new lookahead finds the track's past in it.
    if (lookaheadSize > 0)
    {
        const int mask = lookaheadSize - 1;
        const int writeFirst = std::min (length, lookaheadSize - lookaheadWritePos);
        const int readPos = (lookaheadWritePos - appliedLookahead) & mask;
        const int readFirst = std::min (length, lookaheadSize - readPos);

        for (int c = 0; c < k; ++c)
        {
            float* samples = mainView.getWritePointer (c);
            float* line = lookaheadLine.data() + (size_t) c * (size_t) lookaheadSize;
            std::copy (samples, samples + writeFirst, line + lookaheadWritePos);
            std::copy (samples + writeFirst, samples + length, line);

            if (appliedLookahead > 0)
            {
                std::copy (line + readPos, line + readPos + readFirst, samples);
                std::copy (line, line + (length - readFirst), samples + readFirst);
            }
        }

        lookaheadWritePos = (lookaheadWritePos + length) & mask;
    }

    // Into the dry ring, in at most two contiguous pieces.
    const int firstPiece = std::min (length, dryRingSize - dryWritePos);

    for (int c = 0; c < k; ++c)
    {
        const float* in = mainView.getReadPointer (c);
        float* ring = dryDelay[(size_t) c].data();
        std::copy (in, in + firstPiece, ring + dryWritePos);
        std::copy (in + firstPiece, in + length, ring);
    }

    const int s = connected ? std::min (blockLayout.sidechainChannels, 2) : 1;
    float sidechainPeak = 0.0f;

    for (int c = 0; c < s; ++c)
    {
        float* dest = sidechainBuffer.getWritePointer (c);

        if (connected)
            juce::FloatVectorOperations::copy (dest, buffer.getReadPointer (sidechainFirst + c, position), length);
        else
            juce::FloatVectorOperations::clear (dest, length);

        sanitise (dest, length);
        sidechainPeak = std::max (sidechainPeak, peakOf (dest, length));
    }

    if (sidechainPeak > presenceThreshold)
        sidechainSeen.store (true, std::memory_order_relaxed);

    float meanSquare = sidechainMeanSquare.load (std::memory_order_relaxed);

    float trim[controlPeriod];
    nextValues (trimSmoother, trim, length);

    for (int c = 0; c < s; ++c)
        juce::FloatVectorOperations::multiply (sidechainBuffer.getWritePointer (c), trim, length);

    // The one-pole over the sub-block in closed form: the old value decayed by length samples plus
    // the squares weighted by how far each lies from the end. A sum instead of a chain of
    // dependent steps.
    const float* trimmed = sidechainBuffer.getReadPointer (0);
    const float* weights = meanSquareWeights.data() + (controlPeriod - length); // the last sample weighs most
    float a0 = 0.0f, a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    int n = 0;

    for (; n + 4 <= length; n += 4)
    {
        a0 += trimmed[n] * trimmed[n] * weights[n];
        a1 += trimmed[n + 1] * trimmed[n + 1] * weights[n + 1];
        a2 += trimmed[n + 2] * trimmed[n + 2] * weights[n + 2];
        a3 += trimmed[n + 3] * trimmed[n + 3] * weights[n + 3];
    }

    for (; n < length; ++n)
        a0 += trimmed[n] * trimmed[n] * weights[n];

    meanSquare = meanSquare * meanSquareDecay[(size_t) length] + ((a0 + a1) + (a2 + a3));

    sidechainMeanSquare.store (meanSquare, std::memory_order_relaxed);

    juce::AudioBuffer<float> sidechainView (sidechainBuffer.getArrayOfWritePointers(), s, 0, length);
    auto* active = activeEngine.load();

    if (active == &filterBankEngine)
        stftEngine.feedAnalysis (mainView, sidechainView, engineParams.target);

    active->process (mainView, sidechainView, engineParams);
    const int latency = active->getLatencySamples();

    // Every ramp advances once per sample, even without channels to mix.
    float w[controlPeriod], o[controlPeriod], d[controlPeriod], b[controlPeriod], f[controlPeriod];
    nextValues (mixSmoother, w, length);
    nextValues (outputSmoother, o, length);
    nextValues (deltaSmoother, d, length);
    nextValues (bypassSmoother, b, length);
    nextValues (engineFade, f, length);

    const int readPos = (dryWritePos - latency) & (dryRingSize - 1);
    const int firstRead = std::min (length, dryRingSize - readPos);

    for (int c = 0; c < k; ++c)
    {
        // The input delayed by the engine's latency, gathered from the ring.
        float dry[controlPeriod];
        const float* ring = dryDelay[(size_t) c].data();
        std::copy (ring + readPos, ring + readPos + firstRead, dry);
        std::copy (ring, ring + (length - firstRead), dry + firstRead);

        float* out = mainView.getWritePointer (c);
        std::uint32_t peakBits = 0; // |y| as bits: for finite floats the integer order is the order

        for (int i = 0; i < length; ++i)
        {
            const float wet = out[i];
            const float mixed = dry[i] + (wet - dry[i]) * w[i];
            float y = mixed + ((dry[i] - mixed) - mixed) * d[i]; // d = 1: what the carve removed
            y *= o[i];
            y = dry[i] + (y - dry[i]) * b[i]; // b = 0: the aligned dry signal
            y *= f[i];
            out[i] = y;

            std::uint32_t bits;
            std::memcpy (&bits, &y, sizeof (bits));
            bits &= 0x7fffffffu;
            peakBits = bits > peakBits ? bits : peakBits;
        }

        float peak;
        std::memcpy (&peak, &peakBits, sizeof (peak));
        peakAccum[c] = std::max (peakAccum[c], peak);
        sumSquares[c] += sumOfSquares (out, length);

        if (peak > 1.0f)
            clipFlag.store (true, std::memory_order_relaxed);
    }

    dryWritePos = (dryWritePos + length) & (dryRingSize - 1);
    subBlockPhase = (subBlockPhase + length) % controlPeriod;
}

//==============================================================================
juce::AudioProcessorEditor* VorenAudioProcessor::createEditor()
{
    return createVorenEditor (*this);
}

// Replaced by the editor library's definition wherever that is linked.
__attribute__ ((weak)) juce::AudioProcessorEditor* createVorenEditor (VorenAudioProcessor& p)
{
    return new juce::GenericAudioProcessorEditor (p);
}
