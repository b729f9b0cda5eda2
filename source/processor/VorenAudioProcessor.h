#pragma once

#include "ParameterIds.h"

#include <engines/FilterBankEngine.h>
#include <engines/STFTEngine.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <limits>
#include <vector>

/** Voren's audio processor: seventeen parameters, a main bus and a sidechain, and the two carving
    engines behind them. The audio thread runs processBlock only; everything shared with the
    message thread is an atomic or guarded by presetLock. */
class VorenAudioProcessor final : public juce::AudioProcessor,
                                  private juce::Timer,
                                  private juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int controlPeriod = 32;      // samples between parameter reads
    static constexpr int dryRingSize = 16384;     // dry delay per channel, a power of two
    static constexpr float sanitiseLimit = 10000.0f;
    static constexpr float sidechainBoost = 7.943282f; // +18 dB on the sidechain
    static constexpr float presenceThreshold = 0.00001f; // -100 dBFS
    static constexpr float maximumLookaheadMs = 50.0f;   // the range of the lookahead parameter

    /** Makes the plug-in window for a processor; the caller owns it. */
    using EditorFactory = std::function<juce::AudioProcessorEditor* (VorenAudioProcessor&)>;

    /** editorFactory makes what createEditor returns: the plug-in gives the product's window.
        Without one the processor shows the framework's generic editor, so that the processor
        library links and is tested without the window. */
    explicit VorenAudioProcessor (EditorFactory editorFactory = {});
    ~VorenAudioProcessor() override;

    /** The seventeen parameters in host order. */
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    const juce::String getName() const override { return "Voren"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    void reset() override;

    /** The switch a host bypasses with: the product's Bypass parameter, except through LV2, where
        it is the host's own flag (hostBypass below). */
    juce::AudioProcessorParameter* getBypassParameter() const override
    {
        if (hostBypass != nullptr)
            return hostBypass.get();

        return bypassParameter;
    }

    /** The product's own Bypass parameter, in every format: the one the editor's power switch
        shows and drives, and the one presets, projects and automation keep. */
    juce::AudioParameterBool& getProductBypass() const noexcept { return *bypassParameter; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override { return currentProgram.load(); }

    /** The host's program change: applyPreset, from any thread (see there). */
    void setCurrentProgram (int index) override { applyPreset (index); }
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;

    bool isBusesLayoutSupported (const BusesLayout&) const override;

    juce::AudioProcessorValueTreeState parameters;

    // Published for the editor and the display; written by the audio thread only (but clipFlag,
    // which the editor clears, and editorWidth, which the editor writes).
    std::atomic<int> editorWidth { 0 };
    std::atomic<float> meterRmsL { 0.0f }, meterRmsR { 0.0f };
    std::atomic<float> meterPeakL { 0.0f }, meterPeakR { 0.0f };
    std::atomic<bool> clipFlag { false };
    std::atomic<float> sidechainMeanSquare { 0.0f };
    std::atomic<bool> sidechainConnected { false };
    std::atomic<bool> sidechainSeen { false };
    std::atomic<int> engineIndex { 1 }; // 0 LIVE, 1 MIX
    std::atomic<voren::SpectralEngine*> activeEngine;

    //==============================================================================
    // Sounds and A/B comparison (message thread)

    /** True for the thirteen parameters that make up a sound (not listen, engine, delta, bypass). */
    static bool isSoundParameter (const juce::String& parameterID);

    /** The plain value that a state or sound saved before parameterID existed means: 0 (no
        lookahead, no focus) for the parameters added after the first release, so that such a
        project sounds as it did; the parameter's own default for every other one. */
    static float valueBeforeItExisted (const juce::RangedAudioParameter& parameter);

    /** sound as it was meant when it was saved: one saved before the lookahead or the focus
        existed carves without them (lookahead 0, focus off). */
    static juce::ValueTree withLaterParameters (const juce::ValueTree& sound);

    /** A "SOUND" tree with the sound parameters' plain values, in parameter order. */
    juce::ValueTree captureSound() const;

    /** Sets every sound parameter the tree names, each as one change gesture; the tree's type and
        any other properties are ignored. */
    void applySound (const juce::ValueTree& sound);

    /** Switches the comparison to slot A (0) or B (1, any other value means A). */
    void selectSoundSlot (int slot);

    /** false while slot A is live, true while B is. */
    std::atomic<bool> activeSlot { false };

    //==============================================================================
    // Factory presets (message thread)

    struct FactoryPreset
    {
        const char* name;
        float amount, attack, release, tilt, lowcut, highcut; // %, ms, ms, %, Hz, Hz
        int mode;
        float mix, output; // %, dB
        bool psycho;
        const char* trackLabel;     // where to insert the plug-in
        const char* sidechainLabel; // what to route into its sidechain
    };

    static const std::vector<FactoryPreset>& getFactoryPresets();

    /** Applies factory preset index (wrapped into the list). On the message thread it sets each
        value as a change gesture, names the preset and tells the host, all at once. On any other
        thread (a host's program change on the audio thread, or on a thread of the plug-in
        format's own) it neither allocates nor locks: the values take effect at the audio
        thread's next control period, and the message thread completes the change within
        programNoticeMs, as if it had been made there: the program's values as change gestures
        (over whatever reached the parameters meanwhile), its name and the host's notification. */
    void applyPreset (int index);

    /** How long after a program change off the message thread the message thread completes it at
        most (the timer's period; it also carries out engine and lookahead changes that a host
        delivers on the audio thread). */
    static constexpr int programNoticeMs = 10;

    /** With no block for longer than this (ms), an engine change is made at once, without a fade. */
    static constexpr juce::uint32 idleMs = 200;

    /** The parameters a factory preset sets, in the order it sets them. */
    static constexpr std::array<const char*, 12> programParameterIds {
        voren::ids::amount,
        voren::ids::attack,
        voren::ids::release,
        voren::ids::tilt,
        voren::ids::lowcut,
        voren::ids::highcut,
        voren::ids::mode,
        voren::ids::mix,
        voren::ids::output,
        voren::ids::psycho,
        voren::ids::listen,
        voren::ids::delta
    };

    /** Moves to the previous (-1) or next (+1) preset across factory and user presets. */
    void stepPreset (int delta);

    /** "INSERT ON: ...  ·  SIDECHAIN: ..." for the current factory preset, empty for a user preset. */
    juce::String getPresetRoutingHint() const;

    /** The name shown for the current preset, and whether it is a user preset. */
    juce::String getPresetName() const;
    bool isUserPresetActive() const;

    //==============================================================================
    // User presets (message thread)

    static constexpr const char* presetExtension = ".voren";

    /** The per-user preset folder, "Lorvane DSP/Voren/Presets" in the application-data folder. */
    static juce::File getPresetFolder();

    /** The preset files, in natural order of their names, ignoring case. */
    juce::Array<juce::File> userPresets() const;

    /** Loads a preset file; unreadable or foreign files change nothing. */
    void loadUserPreset (const juce::File& file);

    /** The name under which a preset is saved; empty when the name is not usable. */
    static juce::String legalPresetName (const juce::String& name);

    /** The preset file of this name (without extension) was removed. */
    void userPresetDeleted (const juce::String& name);

    /** Saves the live sound as a user preset; an existing file of that name is replaced only once
        the new one is completely written. Returns false (and changes nothing) when the name is not
        usable or the folder or file cannot be written. */
    bool saveUserPreset (const juce::String& name);

    /** Engine by index: 0 LIVE, 1 MIX. */
    voren::SpectralEngine& engine (int index) noexcept;
    voren::STFTEngine& getMixEngine() noexcept { return stftEngine; }
    voren::FilterBankEngine& getLiveEngine() noexcept { return filterBankEngine; }

    /** A lookahead time in milliseconds as whole samples at the prepared rate, within what the
        lookahead line holds. */
    int lookaheadSamplesFor (float lookaheadMs) const noexcept;

    /** The lookahead in samples that the audio thread applies now (read it on that thread). */
    int getAppliedLookahead() const noexcept { return appliedLookahead; }

    /** The settings the audio thread handed the engine at its last control period (read them on
        that thread, or while it is stopped). */
    const voren::EngineParameters& getEngineParameters() const noexcept { return engineParams; }

    /** While the LIVE engine carves, the MIX engine's fine spectra are computed only for those who
        show them: a display (or a tool) adds itself while it is open and removes itself after.
        Any thread. */
    void addAnalysisViewer() noexcept { analysisViewers.fetch_add (1); }
    void removeAnalysisViewer() noexcept { analysisViewers.fetch_sub (1); }

    /** Samples per host block the processor was prepared for (at least 32), 0 before. */
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    /** Flags a saved state being applied, so that an engine change during it switches at once. */
    std::atomic<bool> restoringState { false };

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback() override;

    /** A factory preset's plain values in the order of programParameterIds. */
    static std::array<float, programParameterIds.size()> programValues (const FactoryPreset& preset) noexcept;

    /** The off-message-thread half of applyPreset: values only, no allocation, no lock. */
    void applyPresetInPlace (int index) noexcept;

    /** The message-thread half: applies a program chosen off the message thread and not yet
        completed, as the message thread applies one. Everything that sets parameters or names a
        preset on the message thread calls it first, so that the program cannot come back over
        it. */
    void completeProgramChange();

    /** applyPreset's message-thread work for preset i. */
    void applyPresetHere (int i);
    void requestEngineChange (bool immediate);
    void updateReportedLatency();
    void resetToPrepared();
    void startOnCurrentValues() noexcept;
    void readEngineParameters() noexcept;
    void switchEngineTo (int index) noexcept;
    void processSubBlock (juce::AudioBuffer<float>& buffer, int position, int length);
    void updateControls() noexcept;
    void setPlainValue (const juce::String& parameterID, float value);

    /** Linear gains of the sidechain trim (with its fixed +18 dB) and of the output; called only
        where the audio thread is not running or by the audio thread itself. */
    float sidechainGain() noexcept;
    float outputGain() noexcept;

    struct GainCache
    {
        float lastDecibels = std::numeric_limits<float>::quiet_NaN();
        float gain = 1.0f;

        /** decibels to a linear gain, recomputed only when the value changes. */
        float gainFor (float decibels) noexcept;
    };

    GainCache trimGainCache, outputGainCache;

    voren::EngineParameters engineParams;
    int subBlockPhase = 0;
    float meterCoefficient = 0.0f;
    std::array<float, controlPeriod> meanSquareWeights {};  // [31 - j] = coefficient * (1 - coefficient)^j
    std::array<float, controlPeriod + 1> meanSquareDecay {}; // (1 - coefficient)^j

    struct BlockLayout
    {
        int mainChannels = 0, sidechainChannels = 0;
        bool sidechainConnected = false;
    } blockLayout;
    std::atomic<int> engineRequest { -1 };
    std::atomic<bool> switchNow { false };
    // An engine or lookahead change that arrived on another thread than the message thread (the
    // host's audio thread, delivering automation), for the message thread's timer to carry out:
    // posting a message from the audio thread would lock and allocate.
    std::atomic<bool> engineChangeQueued { false };
    std::atomic<bool> latencyUpdateQueued { false };
    std::atomic<bool> pollingChanges { false }; // the timer has been started
    std::atomic<bool> resetPending { false };
    std::atomic<juce::uint32> lastBlockMs { 0 };
    int queuedEngine = -1;
    int queuedLookahead = -1; // lookahead waiting for the fade-out, in samples
    int holdSamples = 0;
    bool freshStart = true;   // the next block is the first since prepare or reset
    std::atomic<int> analysisViewers { 0 };
    bool feedingAnalysis = false; // the MIX engine was fed at the last sub-block
    juce::SmoothedValue<float> engineFade { 0.0f };

    voren::STFTEngine stftEngine;
    voren::FilterBankEngine filterBankEngine;

    juce::SmoothedValue<float> trimSmoother { 0.0f };
    juce::AudioBuffer<float> sidechainBuffer;
    int preparedBlockSize = 0;
    double sampleRate = 44100.0;
    juce::AudioParameterBool* bypassParameter = nullptr;

    // JUCE 7.0.5's LV2 client copies the host's lv2:enabled port into getBypassParameter() before
    // every run(): were that the product's Bypass, the host would overwrite it at every block and
    // neither Bypass nor the editor's power switch would do anything. Through LV2 the host's
    // switch therefore gets a flag of its own, kept out of the parameter tree so that the
    // parameters hosts see (and the plug-in's LV2 description) stay exactly as they were; the
    // processor bypasses while either is on. Null in every other format, where the host's bypass
    // is the product's parameter.
    static std::unique_ptr<juce::AudioParameterBool> makeHostBypass (WrapperType format)
    {
        if (format != wrapperType_LV2)
            return nullptr;

        return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { "hostbypass", 1 }, "Host Bypass", false);
    }

    const std::unique_ptr<juce::AudioParameterBool> hostBypass { makeHostBypass (wrapperType) };

    /** Either bypass is on: the product's or the host's (audio thread; both are atomics). */
    bool isBypassed() const noexcept { return bypassParameter->get() || (hostBypass != nullptr && hostBypass->get()); }

    std::atomic<float>* amountValue = nullptr;
    std::atomic<float>* attackValue = nullptr;
    std::atomic<float>* releaseValue = nullptr;
    std::atomic<float>* lowcutValue = nullptr;
    std::atomic<float>* highcutValue = nullptr;
    std::atomic<float>* modeValue = nullptr;
    std::atomic<float>* tiltValue = nullptr;
    std::atomic<float>* listenValue = nullptr;
    std::atomic<float>* engineValue = nullptr;
    std::atomic<float>* mixValue = nullptr;
    std::atomic<float>* outputValue = nullptr;
    std::atomic<float>* psychoValue = nullptr;
    std::atomic<float>* deltaValue = nullptr;
    std::atomic<float>* intrimValue = nullptr;
    std::atomic<float>* lookaheadValue = nullptr;
    std::atomic<float>* focusValue = nullptr;

    juce::SmoothedValue<float> amountSmoother { 0.0f }, mixSmoother { 0.0f }, outputSmoother { 0.0f },
        deltaSmoother { 0.0f }, bypassSmoother { 0.0f };

    std::atomic<int> currentProgram { 0 };

    /** What the audio thread reads of a parameter that a program sets: the parameter's own plain
        value, kept by listening to the parameter itself (so it follows every change, from any
        thread), and set at once by a program change off the message thread, which changes the
        parameter without telling anyone. */
    struct FollowedValue final : juce::AudioProcessorParameter::Listener
    {
        juce::RangedAudioParameter* parameter = nullptr;
        std::atomic<float> value { 0.0f };

        /** The parameter's value as the tree keeps it (snapped to its steps). */
        void follow() noexcept { value.store (parameter->convertFrom0to1 (parameter->getValue())); }

        void parameterValueChanged (int, float) override { follow(); }
        void parameterGestureChanged (int, bool) override {}
    };

    std::array<juce::RangedAudioParameter*, programParameterIds.size()> programParameters {};
    std::array<FollowedValue, programParameterIds.size()> followedValues;

    // A program chosen off the message thread that the message thread has yet to complete (its
    // index), or -1.
    std::atomic<int> programToComplete { -1 };

    // The message thread as the processor last saw it (the timer runs there), so that a program,
    // engine or lookahead change can tell where it runs without the message manager's own test,
    // which locks.
    std::atomic<juce::Thread::ThreadID> messageThread { nullptr };

    juce::CriticalSection presetLock;
    juce::String presetName { "Default" };
    bool userPresetActive = false;
    juce::ValueTree soundSlots[2];

    std::array<std::array<float, dryRingSize>, 2> dryDelay {};
    int dryWritePos = 0;

    // The track's delay ahead of the engine, so that the detector hears the key early: sized in
    // prepareToPlay for the longest lookahead at the prepared rate, a power of two per channel.
    std::vector<float> lookaheadLine;
    int lookaheadSize = 0;
    int lookaheadWritePos = 0;
    int appliedLookahead = 0;
    float peakAccum[2] {};
    double sumSquares[2] {};
    int meterSamples = 0;

    EditorFactory editorFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorenAudioProcessor)
};
