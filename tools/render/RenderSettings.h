#pragma once

#include <juce_core/juce_core.h>

/** What the command line asked voren-render to do. Files are absolute; options that were not
    given are empty or false. */
struct RenderSettings
{
    juce::File track; // the track that makes room
    juce::File key; // the track that should win, fed to the sidechain
    juce::File output; // OUT, a WAV file
    juce::File plot; // --plot: PNG picture of the reduction, or none
    juce::File state; // --state: a state blob saved by a host, or none
    juce::File demoFolder; // --demo: write the demo pair here instead of rendering
    juce::String preset; // --preset: factory name or index, or user preset name
    juce::StringArray settings; // --set: "id=value" in command-line order
    juce::String engine; // --engine: "live" or "mix", or empty to keep the state's
    bool floatOutput = false; // --float: 32-bit float OUT whatever TRACK's format
    bool keepTail = true; // false with --no-tail: OUT is exactly TRACK's length
    bool quiet = false; // --quiet: errors only
    bool showHelp = false; // --help
    bool showList = false; // --list: parameters and presets
    bool showVersion = false; // --version
};
