#include "VorenAudioProcessor.h"

#include <cmath>

namespace
{
constexpr double fullRampSeconds = 0.05;   // amount, trim, mix and output ramps
constexpr double deltaRampSeconds = 0.03;
constexpr double bypassRampSeconds = 0.02;
constexpr double engineFadeSeconds = 0.005;
constexpr double meterSmoothingSeconds = 0.3; // sidechain mean-square one-pole
constexpr double meterPeriodSeconds = 0.04;   // meters publish every 40 ms or more
constexpr juce::uint32 idleMs = 200;          // no block for longer: switch engines at once

inline float sanitise (float x) noexcept
{
    if (std::isnan (x))
        return 0.0f;

    return juce::jlimit (-VorenAudioProcessor::sanitiseLimit, VorenAudioProcessor::sanitiseLimit, x);
}

/** Sanitises samples in place and returns their largest magnitude. */
float sanitise (float* samples, int count) noexcept
{
    float peak = 0.0f;

    for (int i = 0; i < count; ++i)
    {
        samples[i] = sanitise (samples[i]);
        peak = std::max (peak, std::abs (samples[i]));
    }

    return peak;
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
    bypassParameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter ("bypass"));
    jassert (bypassParameter != nullptr);

    parameters.addParameterListener ("engine", this);
}

VorenAudioProcessor::~VorenAudioProcessor()
{
    parameters.removeParameterListener ("engine", this);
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

    const int index = engineValue->load() >= 0.5f ? 1 : 0;
    engineIndex.store (index);
    engine (index).reset();
    activeEngine.store (&engine (index));

    cancelPendingUpdate();
    engineRequest.store (-1);
    resetPending.store (false);

    setLatencySamples (engine (index).getLatencySamples());

    const auto samples = [this] (double seconds) { return (int) std::floor (seconds * sampleRate); };
    trimSmoother.reset (samples (fullRampSeconds));
    amountSmoother.reset (samples (fullRampSeconds));
    mixSmoother.reset (samples (fullRampSeconds));
    outputSmoother.reset (samples (fullRampSeconds));
    deltaSmoother.reset (samples (deltaRampSeconds));
    bypassSmoother.reset (samples (bypassRampSeconds));
    engineFade.reset (samples (engineFadeSeconds));

    meterCoefficient = (float) (1.0 - std::exp (-1.0 / (meterSmoothingSeconds * sampleRate)));

    resetToPrepared();
}

void VorenAudioProcessor::resetToPrepared()
{
    stftEngine.reset();
    filterBankEngine.reset();

    amountSmoother.setCurrentAndTargetValue (amountValue->load() / 100.0f);
    trimSmoother.setCurrentAndTargetValue (sidechainGain());
    mixSmoother.setCurrentAndTargetValue (mixValue->load() / 100.0f);
    outputSmoother.setCurrentAndTargetValue (outputGain());
    deltaSmoother.setCurrentAndTargetValue (deltaValue->load() > 0.5f ? 1.0f : 0.0f);
    bypassSmoother.setCurrentAndTargetValue (bypassParameter->get() ? 0.0f : 1.0f);

    engineFade.setCurrentAndTargetValue (1.0f);
    queuedEngine = -1;
    holdSamples = 0;
    subBlockPhase = 0;

    for (auto& ring : dryDelay)
        ring.fill (0.0f);

    dryWritePos = 0;
    peakAccum[0] = peakAccum[1] = 0.0f;
    sumSquares[0] = sumSquares[1] = 0.0;
    meterSamples = 0;
}

void VorenAudioProcessor::reset()
{
    if (preparedBlockSize > 0)
        resetPending.store (true);
}

double VorenAudioProcessor::getTailLengthSeconds() const
{
    return activeEngine.load()->getLatencySamples() / std::max (sampleRate, 1.0) + 0.01;
}

float VorenAudioProcessor::sidechainGain() const noexcept
{
    return juce::Decibels::decibelsToGain (intrimValue->load(), -1000.0f) * sidechainBoost;
}

float VorenAudioProcessor::outputGain() const noexcept
{
    return juce::Decibels::decibelsToGain (outputValue->load(), -1000.0f);
}

//==============================================================================
void VorenAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID != "engine")
        return;

    auto* mm = juce::MessageManager::getInstanceWithoutCreating();

    if (mm != nullptr && mm->isThisTheMessageThread())
        requestEngineChange (restoringState.load());
    else
        triggerAsyncUpdate();
}

void VorenAudioProcessor::handleAsyncUpdate()
{
    requestEngineChange (false);
}

void VorenAudioProcessor::requestEngineChange (bool immediate)
{
    if (preparedBlockSize == 0)
        return;

    const int requested = engineValue->load() >= 0.5f ? 1 : 0;
    setLatencySamples (engine (requested).getLatencySamples());

    const bool idle = juce::Time::getMillisecondCounter() - lastBlockMs.load() > idleMs;
    switchNow.store (immediate || idle);
    engineRequest.store (requested);
}

void VorenAudioProcessor::switchEngineTo (int index) noexcept
{
    engineIndex.store (index);
    engine (index).reset();
    activeEngine.store (&engine (index));
}

//==============================================================================
void VorenAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    if (numSamples == 0 || preparedBlockSize == 0)
        return;

    lastBlockMs.store (juce::Time::getMillisecondCounter());

    if (resetPending.exchange (false))
        resetToPrepared();

    const int request = engineRequest.exchange (-1);

    if (request >= 0)
    {
        if (request == engineIndex.load())
        {
            queuedEngine = -1;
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

void VorenAudioProcessor::updateControls() noexcept
{
    if (queuedEngine >= 0 && ! engineFade.isSmoothing() && engineFade.getCurrentValue() <= 0.0f)
    {
        switchEngineTo (queuedEngine);
        holdSamples = engine (queuedEngine).getLatencySamples() + controlPeriod;
        queuedEngine = -1;
    }

    if (holdSamples > 0)
    {
        const int held = holdSamples;
        holdSamples = held - controlPeriod;

        if (held <= controlPeriod)
            engineFade.setTargetValue (1.0f);
    }

    const bool listen = listenValue->load() > 0.5f;

    amountSmoother.setTargetValue (amountValue->load() / 100.0f);
    trimSmoother.setTargetValue (sidechainGain());
    engineParams.amount = amountSmoother.skip (controlPeriod);
    engineParams.target = (voren::Target) juce::jlimit (0, 4, (int) std::lround (modeValue->load()));
    engineParams.attackMs = attackValue->load();
    engineParams.releaseMs = releaseValue->load();
    engineParams.tilt = tiltValue->load() / 100.0f;
    engineParams.listen = listen;
    engineParams.psycho = psychoValue->load() > 0.5f;
    engineParams.lowCutHz = lowcutValue->load();
    engineParams.highCutHz = std::max (lowcutValue->load(), highcutValue->load());

    mixSmoother.setTargetValue (listen ? 1.0f : mixValue->load() / 100.0f);
    outputSmoother.setTargetValue (outputGain());
    deltaSmoother.setTargetValue (listen ? 0.0f : (deltaValue->load() > 0.5f ? 1.0f : 0.0f));
    bypassSmoother.setTargetValue (bypassParameter->get() ? 0.0f : 1.0f);
}

void VorenAudioProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int position, int length)
{
    if (subBlockPhase == 0)
        updateControls();

    // The main bus's channels are the first of the host buffer; the sidechain's follow them.
    const int mainChannels = std::min (getBusCount (true) > 0 ? getChannelCountOfBus (true, 0) : 0, buffer.getNumChannels());
    const int k = std::min (mainChannels, 2);
    juce::AudioBuffer<float> mainView (buffer.getArrayOfWritePointers(), mainChannels, position, length);

    auto* sidechainBus = getBusCount (true) > 1 ? getBus (true, 1) : nullptr;
    const int sidechainFirst = mainChannels;
    const int sidechainBusChannels = sidechainBus != nullptr && sidechainBus->isEnabled() ? sidechainBus->getNumberOfChannels() : 0;
    const int sidechainAvailable = std::max (0, std::min (sidechainBusChannels, buffer.getNumChannels() - sidechainFirst));
    const bool connected = sidechainBus != nullptr && ! sidechainBus->getCurrentLayout().isDisabled() && sidechainAvailable > 0;
    sidechainConnected.store (connected, std::memory_order_relaxed);

    for (int c = 0; c < k; ++c)
        sanitise (mainView.getWritePointer (c), length);

    for (int c = 0; c < k; ++c)
    {
        const float* in = mainView.getReadPointer (c);
        auto& ring = dryDelay[(size_t) c];

        for (int i = 0; i < length; ++i)
            ring[(size_t) ((dryWritePos + i) & (dryRingSize - 1))] = in[i];
    }

    const int s = connected ? std::min (sidechainAvailable, 2) : 1;
    float sidechainPeak = 0.0f;

    for (int c = 0; c < s; ++c)
    {
        float* dest = sidechainBuffer.getWritePointer (c);

        if (connected)
            juce::FloatVectorOperations::copy (dest, buffer.getReadPointer (sidechainFirst + c, position), length);
        else
            juce::FloatVectorOperations::clear (dest, length);

        sidechainPeak = std::max (sidechainPeak, sanitise (dest, length));
    }

    if (sidechainPeak > presenceThreshold)
        sidechainSeen.store (true, std::memory_order_relaxed);

    float meanSquare = sidechainMeanSquare.load (std::memory_order_relaxed);

    for (int i = 0; i < length; ++i)
    {
        const float g = trimSmoother.getNextValue();

        for (int c = 0; c < s; ++c)
            sidechainBuffer.getWritePointer (c)[i] *= g;

        const float x = sidechainBuffer.getReadPointer (0)[i];
        meanSquare += (x * x - meanSquare) * meterCoefficient;
    }

    sidechainMeanSquare.store (meanSquare, std::memory_order_relaxed);

    juce::AudioBuffer<float> sidechainView (sidechainBuffer.getArrayOfWritePointers(), s, 0, length);
    auto* active = activeEngine.load();

    if (active == &filterBankEngine)
        stftEngine.feedAnalysis (mainView, sidechainView, engineParams.target);

    active->process (mainView, sidechainView, engineParams);
    const int latency = active->getLatencySamples();

    for (int i = 0; i < length; ++i)
    {
        const float w = mixSmoother.getNextValue();
        const float o = outputSmoother.getNextValue();
        const float d = deltaSmoother.getNextValue();
        const float b = bypassSmoother.getNextValue();
        const float f = engineFade.getNextValue();

        for (int c = 0; c < k; ++c)
        {
            float* out = mainView.getWritePointer (c);
            const float dry = dryDelay[(size_t) c][(size_t) ((dryWritePos + i - latency) & (dryRingSize - 1))];
            const float wet = out[i];
            const float mixed = dry + (wet - dry) * w;
            float y = mixed + ((dry - mixed) - mixed) * d;
            y *= o;
            y = dry + (y - dry) * b;
            y *= f;
            out[i] = y;

            const float magnitude = std::abs (y);
            peakAccum[c] = std::max (peakAccum[c], magnitude);
            sumSquares[c] += (double) y * (double) y;

            if (magnitude > 1.0f)
                clipFlag.store (true, std::memory_order_relaxed);
        }
    }

    dryWritePos = (dryWritePos + length) & (dryRingSize - 1);
    subBlockPhase = (subBlockPhase + length) % controlPeriod;
}

//==============================================================================
juce::AudioProcessorEditor* VorenAudioProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}
