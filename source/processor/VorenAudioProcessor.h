#pragma once

#include <engines/FilterBankEngine.h>
#include <engines/STFTEngine.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

/** Voren's audio processor: fifteen parameters, a main bus and a sidechain, and the two carving
    engines behind them. The audio thread runs processBlock only; everything shared with the
    message thread is an atomic or guarded by presetLock. */
class VorenAudioProcessor final : public juce::AudioProcessor,
                                  private juce::AsyncUpdater,
                                  private juce::AudioProcessorValueTreeState::Listener
{
public:
    static constexpr int controlPeriod = 32;      // samples between parameter reads
    static constexpr int dryRingSize = 16384;     // dry delay per channel, a power of two
    static constexpr float sanitiseLimit = 10000.0f;
    static constexpr float sidechainBoost = 7.943282f; // +18 dB on the sidechain
    static constexpr float presenceThreshold = 0.00001f; // -100 dBFS

    VorenAudioProcessor();
    ~VorenAudioProcessor() override;

    /** The fifteen parameters in host order. */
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
    juce::AudioProcessorParameter* getBypassParameter() const override { return bypassParameter; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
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

    /** Engine by index: 0 LIVE, 1 MIX. */
    voren::SpectralEngine& engine (int index) noexcept;
    voren::STFTEngine& getMixEngine() noexcept { return stftEngine; }
    voren::FilterBankEngine& getLiveEngine() noexcept { return filterBankEngine; }

    /** Samples per host block the processor was prepared for (at least 32), 0 before. */
    int getPreparedBlockSize() const noexcept { return preparedBlockSize; }

    /** Flags a saved state being applied, so that an engine change during it switches at once. */
    std::atomic<bool> restoringState { false };

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void handleAsyncUpdate() override;
    void requestEngineChange (bool immediate);
    void resetToPrepared();
    void switchEngineTo (int index) noexcept;
    void processSubBlock (juce::AudioBuffer<float>& buffer, int position, int length);
    void updateControls() noexcept;

    float sidechainGain() const noexcept;
    float outputGain() const noexcept;

    voren::EngineParameters engineParams;
    int subBlockPhase = 0;
    float meterCoefficient = 0.0f;
    std::atomic<int> engineRequest { -1 };
    std::atomic<bool> switchNow { false };
    std::atomic<bool> resetPending { false };
    std::atomic<juce::uint32> lastBlockMs { 0 };
    int queuedEngine = -1;
    int holdSamples = 0;
    juce::SmoothedValue<float> engineFade { 0.0f };

    voren::STFTEngine stftEngine;
    voren::FilterBankEngine filterBankEngine;

    juce::SmoothedValue<float> trimSmoother { 0.0f };
    juce::AudioBuffer<float> sidechainBuffer;
    int preparedBlockSize = 0;
    double sampleRate = 44100.0;
    juce::AudioParameterBool* bypassParameter = nullptr;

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

    juce::SmoothedValue<float> amountSmoother { 0.0f }, mixSmoother { 0.0f }, outputSmoother { 0.0f },
        deltaSmoother { 0.0f }, bypassSmoother { 0.0f };

    std::array<std::array<float, dryRingSize>, 2> dryDelay {};
    int dryWritePos = 0;
    float peakAccum[2] {};
    double sumSquares[2] {};
    int meterSamples = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorenAudioProcessor)
};
