#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host's scan lists of a plug-in, through JUCE's hosting: the descriptions a host would
    offer the user and load the plug-in from. */
namespace pluginscan
{
/** The plug-ins in the VST3 bundle at bundlePath. */
inline juce::OwnedArray<juce::PluginDescription> scanVst3 (juce::AudioPluginFormat& vst3, const juce::String& bundlePath)
{
    juce::OwnedArray<juce::PluginDescription> found;
    vst3.findAllTypesForFile (found, bundlePath);
    return found;
}

/** The plug-ins with the given URI once folder has been searched, as a host searches LV2_PATH
    (JUCE's LV2 hosting knows plug-ins by URI only after that); none when the search does not
    find the URI. */
inline juce::OwnedArray<juce::PluginDescription> scanLv2 (juce::AudioPluginFormat& lv2, const juce::File& folder, const juce::String& uri)
{
    juce::OwnedArray<juce::PluginDescription> found;

    if (lv2.searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), false, false).contains (uri))
        lv2.findAllTypesForFile (found, uri);

    return found;
}
} // namespace pluginscan
