#pragma once

#include <processor/VorenAudioProcessor.h>

/** Puts a processor into the sound the command line asks for, before it is prepared: a saved
    state, a preset, single parameters and the engine. Every change is a complete change gesture,
    as a host would make it. Anything it cannot apply throws RenderError and leaves the command
    line's later steps undone. */
class ProcessorSetup
{
public:
    explicit ProcessorSetup (VorenAudioProcessor& processorToSetUp);

    /** Restores a state blob as a host saved it (getStateInformation). Throws badInput when the
        file cannot be read and usage when it holds no Voren state. */
    void loadState (const juce::File& stateFile);

    /** Applies a factory preset by name (any case) or index, a user preset by the name of its
        file without extension, or a .voren file by path. Throws usage when there is none such. */
    void applyPreset (const juce::String& nameOrIndex);

    /** Sets one parameter from "id=value": plain values in the parameter's unit (an optional
        unit suffix such as "ms" is accepted), choices and switches by name or index. Throws usage
        for an unknown id, a value that is not understood or one outside the parameter's range. */
    void assign (const juce::String& assignment);

    /** The parameters with their ranges and units, and the presets, for --list. */
    juce::String describe() const;

    /** The name of the factory or user preset that was applied, or empty. */
    juce::String getPresetName() const { return presetName; }

private:
    float parseValue (juce::RangedAudioParameter& parameter, const juce::String& text) const;
    static void setPlain (juce::RangedAudioParameter& parameter, float plain);
    static juce::String rangeText (juce::RangedAudioParameter& parameter);
    void loadPresetFile (const juce::File& file, const juce::String& name);

    VorenAudioProcessor& processor;
    juce::String presetName;
};
