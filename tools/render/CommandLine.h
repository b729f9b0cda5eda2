#pragma once

#include "RenderSettings.h"

/** Reads voren-render's arguments into RenderSettings. */
class CommandLine
{
public:
    /** Parses the arguments (without the program name); relative paths are taken from the
        working directory. Throws RenderError (usage) for anything it cannot understand. */
    static RenderSettings parse (const juce::StringArray& arguments);

    /** What --version prints: "voren-render" and the product's version, on one line. */
    static juce::String versionText();

    /** The help text that --help prints. */
    static juce::String usage();
};
