#include <editor/VorenAudioProcessorEditor.h>
#include <processor/VorenAudioProcessor.h>

// The plug-in client's factory: one processor per plug-in instance, showing the product's window.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VorenAudioProcessor (createVorenEditor);
}
