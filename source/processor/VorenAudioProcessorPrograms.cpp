// VorenAudioProcessor's programs: the factory presets as the host's program list, and a program
// change from any thread. On the message thread it is applied at once; on any other thread (a
// host's audio thread among them) the parameters take the values without notifying anyone, the
// audio thread hears them at its next control period, and the message thread's timer completes
// the change for the tree, the editor and the host (completeProgramChange).

#include "VorenAudioProcessor.h"

int VorenAudioProcessor::getNumPrograms()
{
    return (int) getFactoryPresets().size();
}

const juce::String VorenAudioProcessor::getProgramName (int index)
{
    const auto& presets = getFactoryPresets();
    return juce::isPositiveAndBelow (index, (int) presets.size()) ? juce::String (presets[(size_t) index].name) : juce::String();
}

std::array<float, VorenAudioProcessor::programParameterIds.size()> VorenAudioProcessor::programValues (const FactoryPreset& preset) noexcept
{
    // amount, attack, release, tilt, lowcut, highcut, mode, mix, output, psycho, listen, delta
    return { preset.amount, preset.attack, preset.release, preset.tilt, preset.lowcut, preset.highcut, (float) preset.mode, preset.mix, preset.output, preset.psycho ? 1.0f : 0.0f, 0.0f, 0.0f };
}

void VorenAudioProcessor::applyPreset (int index)
{
    const int count = (int) getFactoryPresets().size();
    const int i = ((index % count) + count) % count;

    // Without a message manager there is no other thread to hand anything to.
    const bool offMessageThread = juce::MessageManager::getInstanceWithoutCreating() != nullptr
                                  && juce::Thread::getCurrentThreadId() != messageThread.load();

    if (offMessageThread)
        applyPresetInPlace (i);
    else
        applyPresetHere (i);
}

void VorenAudioProcessor::applyPresetHere (int i)
{
    // This program supersedes one chosen earlier off the message thread.
    programToComplete.store (-1);

    const auto& preset = getFactoryPresets()[(size_t) i];
    const auto values = programValues (preset);

    for (size_t k = 0; k < values.size(); ++k)
        setPlainValue (programParameterIds[k], values[k]);

    currentProgram.store (i);

    {
        const juce::ScopedLock sl (presetLock);
        presetName = preset.name;
        userPresetActive = false;
    }

    // Every parameter above may have reached the host only as a value change of the processor's,
    // which some hosts do not show (JUCE's VST3 client sends it as an output parameter change when
    // it runs off its message thread, as for a program the host chose). A program change makes
    // JUCE's VST3 client ask the host to read every parameter again (restartComponent with
    // kParamValuesChanged), and the new preset name marks the project as changed.
    updateHostDisplay (ChangeDetails().withProgramChanged (true).withNonParameterStateChanged (true));
}

void VorenAudioProcessor::applyPresetInPlace (int index) noexcept
{
    // The parameters take the values without notifying anyone: their listeners lock, and the
    // plug-in formats' answers may allocate. The audio thread reads the followed values at its
    // next control period; the tree, the editor and the host hear of the program when the message
    // thread completes it.
    //
    // The program is marked pending before any parameter moves, so that a state that finds
    // nothing pending read every value from before it (it saves a pending program whole), and
    // again once they have moved, so that the message thread completes it after them.
    programToComplete.store (index);

    const auto values = programValues (getFactoryPresets()[(size_t) index]);

    for (size_t k = 0; k < values.size(); ++k)
    {
        juce::AudioProcessorParameter& parameter = *programParameters[k];
        parameter.setValue (programParameters[k]->convertTo0to1 (values[k]));
        followedValues[k].follow();
    }

    currentProgram.store (index);
    programToComplete.store (index);
}

void VorenAudioProcessor::completeProgramChange()
{
    // The program's values, not the parameters' present ones: a host that reports what it was
    // told echoes the values from before the program back at the audio thread (JUCE's VST3 hosting
    // does, in the next block), which must not undo it.
    const int index = programToComplete.exchange (-1);

    if (index >= 0)
        applyPresetHere (index);
}
