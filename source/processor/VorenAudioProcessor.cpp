// VorenAudioProcessor's audio path: buses, prepare and reset, and processBlock with the
// sub-block work around the engines (sidechain conditioning, lookahead, dry/wet, delta, output,
// bypass, meters), its kernels in ProcessorKernels.h. Elsewhere: the parameters in
// VorenParameterLayout.cpp, the message-thread side in VorenAudioProcessorSync.cpp, the host's
// programs in VorenAudioProcessorPrograms.cpp, sounds and presets in VorenAudioProcessorPresets.cpp,
// the saved state in VorenAudioProcessorState.cpp.

#include "VorenAudioProcessor.h"
#include "ParameterIds.h"
#include "ProcessorKernels.h"

#include <cmath>
#include <cstring>

namespace ids = voren::ids;
using namespace voren::processorkernels;

namespace
{
constexpr double fullRampSeconds = 0.05;   // amount, trim, mix and output ramps
constexpr double deltaRampSeconds = 0.03;
constexpr double bypassRampSeconds = 0.02;
constexpr double engineFadeSeconds = 0.005;
constexpr double meterSmoothingSeconds = 0.3; // sidechain mean-square one-pole
constexpr double meterPeriodSeconds = 0.04;   // meters publish every 40 ms or more
} // namespace

VorenAudioProcessor::VorenAudioProcessor (EditorFactory factory)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Main", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)
                                .withInput ("Sidechain", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, "PARAMETERS", createParameterLayout())
    , activeEngine (&stftEngine)
    , editorFactory (std::move (factory))
{
    engineParams.amount = 0.0f;
    engineParams.attackMs = voren::defaultAttackMs;
    engineParams.releaseMs = voren::defaultReleaseMs;
    engineParams.tilt = 0.0f;
    engineParams.lowCutHz = 20.0f;
    engineParams.highCutHz = 20000.0f;
    engineParams.target = voren::Target::Stereo;
    engineParams.listen = false;
    engineParams.psycho = false;
    engineParams.focus = false;

    engineValue = parameters.getRawParameterValue (ids::engine);
    intrimValue = parameters.getRawParameterValue (ids::intrim);
    lookaheadValue = parameters.getRawParameterValue (ids::lookahead);
    focusValue = parameters.getRawParameterValue (ids::focus);
    bypassParameter = dynamic_cast<juce::AudioParameterBool*> (parameters.getParameter (ids::bypass));
    jassert (bypassParameter != nullptr);

    // The parameters a program sets are read through values of the processor's own, which a
    // program change off the message thread can set without telling anyone.
    for (size_t k = 0; k < programParameterIds.size(); ++k)
    {
        const auto* id = programParameterIds[k];
        programParameters[k] = parameters.getParameter (id);
        jassert (programParameters[k] != nullptr);
        followedValues[k].parameter = programParameters[k];
        followedValues[k].follow();
        programParameters[k]->addListener (&followedValues[k]);
    }

    const auto followed = [this] (const char* id) -> std::atomic<float>*
    {
        for (size_t k = 0; k < programParameterIds.size(); ++k)
            if (std::strcmp (programParameterIds[k], id) == 0)
                return &followedValues[k].value;

        return parameters.getRawParameterValue (id);
    };

    amountValue = followed (ids::amount);
    attackValue = followed (ids::attack);
    releaseValue = followed (ids::release);
    lowcutValue = followed (ids::lowcut);
    highcutValue = followed (ids::highcut);
    modeValue = followed (ids::mode);
    tiltValue = followed (ids::tilt);
    listenValue = followed (ids::listen);
    mixValue = followed (ids::mix);
    outputValue = followed (ids::output);
    psychoValue = followed (ids::psycho);
    deltaValue = followed (ids::delta);

    parameters.addParameterListener (ids::engine, this);
    parameters.addParameterListener (ids::lookahead, this);

    // The preset list is built here, so that a program change on the audio thread only reads it.
    getFactoryPresets();

    // Programs, engine and lookahead changes made off the message thread are carried out from the
    // timer; its ticks also name the message thread (a plug-in format may move it). Without a
    // message manager every change runs whole where it is made.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
    {
        messageThread.store (mm->getCurrentMessageThread());
        pollingChanges.store (true);
        startTimer (programNoticeMs);
    }
}

VorenAudioProcessor::~VorenAudioProcessor()
{
    stopTimer();

    for (size_t k = 0; k < programParameters.size(); ++k)
        programParameters[k]->removeListener (&followedValues[k]);

    parameters.removeParameterListener (ids::engine, this);
    parameters.removeParameterListener (ids::lookahead, this);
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

    engineChangeQueued.store (false);
    latencyUpdateQueued.store (false);
    engineRequest.store (-1);
    resetPending.store (false);

    updateReportedLatency();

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

    freshStart = true; // the next block starts on the values as they are then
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
    engineParams.focus = focusValue->load() > 0.5f;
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

    // The track: sanitised in place and written into the lookahead line, which the track waits in
    // while the key goes straight to the detector; then, delayed or not, into the dry ring. The
    // line is always written, so that a new lookahead finds the track's past in it. Sub-blocks
    // never cross a control period and the rings' sizes are multiples of it, so writes never
    // wrap inside a sub-block.
    jassert (dryWritePos + length <= dryRingSize && (lookaheadSize == 0 || lookaheadWritePos + length <= lookaheadSize));

    for (int c = 0; c < k; ++c)
    {
        float* samples = mainView.getWritePointer (c);
        float* ring = dryDelay[(size_t) c].data() + dryWritePos;

        if (lookaheadSize == 0)
        {
            sanitiseAndCopy (samples, ring, length);
            continue;
        }

        float* line = lookaheadLine.data() + (size_t) c * (size_t) lookaheadSize;

        if (appliedLookahead == 0)
        {
            sanitiseAndCopy (samples, ring, length);
            std::copy (samples, samples + length, line + lookaheadWritePos);
            continue;
        }

        sanitiseAndCopy (samples, line + lookaheadWritePos, length);

        const int readPos = (lookaheadWritePos - appliedLookahead) & (lookaheadSize - 1);
        const int readFirst = std::min (length, lookaheadSize - readPos);
        std::copy (line + readPos, line + readPos + readFirst, samples);
        std::copy (line, line + (length - readFirst), samples + readFirst);
        std::copy (samples, samples + length, ring);
    }

    if (lookaheadSize > 0)
        lookaheadWritePos = (lookaheadWritePos + length) & (lookaheadSize - 1);

    // The key: sanitised, measured and trimmed in one pass per channel.
    const int s = connected ? std::min (blockLayout.sidechainChannels, 2) : 1;
    float trimStorage[controlPeriod];
    const auto trim = nextValues (trimSmoother, trimStorage, length);
    float sidechainPeak = 0.0f;

    for (int c = 0; c < s; ++c)
    {
        const float* source = connected ? buffer.getReadPointer (sidechainFirst + c, position) : nullptr;
        sidechainPeak = std::max (sidechainPeak, conditionSidechain (source, sidechainBuffer.getWritePointer (c), length, trim.values, trim.resting));
    }

    if (sidechainPeak > presenceThreshold)
        sidechainSeen.store (true, std::memory_order_relaxed);

    float meanSquare = sidechainMeanSquare.load (std::memory_order_relaxed);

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

    // The display's fine spectra while LIVE carves, when something shows them. Fed again after a
    // pause, the analysis starts afresh rather than from the audio of long ago.
    const bool feed = active == &filterBankEngine && analysisViewers.load (std::memory_order_relaxed) > 0;

    if (feed && ! feedingAnalysis)
        stftEngine.reset();

    feedingAnalysis = feed;

    if (feed)
        stftEngine.feedAnalysis (mainView, sidechainView, engineParams.target);

    active->process (mainView, sidechainView, engineParams);
    const int latency = active->getLatencySamples();

    // Every ramp advances once per sample, even without channels to mix.
    float wStorage[controlPeriod], oStorage[controlPeriod], dStorage[controlPeriod], bStorage[controlPeriod], fStorage[controlPeriod];
    const auto w = nextValues (mixSmoother, wStorage, length);
    const auto o = nextValues (outputSmoother, oStorage, length);
    const auto d = nextValues (deltaSmoother, dStorage, length);
    const auto b = nextValues (bypassSmoother, bStorage, length);
    const auto f = nextValues (engineFade, fStorage, length);

    const int readPos = (dryWritePos - latency) & (dryRingSize - 1);
    const int firstRead = std::min (length, dryRingSize - readPos);

    for (int c = 0; c < k; ++c)
    {
        // The input delayed by the engine's latency, read in place when it does not wrap.
        float gathered[controlPeriod];
        const float* ring = dryDelay[(size_t) c].data();
        const float* dry = ring + readPos;

        if (firstRead < length)
        {
            std::copy (ring + readPos, ring + readPos + firstRead, gathered);
            std::copy (ring, ring + (length - firstRead), gathered + firstRead);
            dry = gathered;
        }

        const float peak = mixChannel (dry, mainView.getWritePointer (c), length, w, o, d, b, f, sumSquares[c]);
        peakAccum[c] = std::max (peakAccum[c], peak);

        if (peak > 1.0f)
            clipFlag.store (true, std::memory_order_relaxed);
    }

    dryWritePos = (dryWritePos + length) & (dryRingSize - 1);
    subBlockPhase = (subBlockPhase + length) % controlPeriod;
}

//==============================================================================
juce::AudioProcessorEditor* VorenAudioProcessor::createEditor()
{
    if (editorFactory)
        return editorFactory (*this);

    return new juce::GenericAudioProcessorEditor (*this);
}
