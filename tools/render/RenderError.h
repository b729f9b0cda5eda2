#pragma once

#include <juce_core/juce_core.h>

#include <stdexcept>

/** A failure that ends voren-render: what to tell the user on standard error, and the program's
    exit status. Everything the renderer checks throws one of these before a file is written. */
class RenderError : public std::runtime_error
{
public:
    /** Exit statuses, listed in the program's help text. */
    enum Status
    {
        failed = 1, // reading or writing broke off during the render
        usage = 2, // bad command line: option, parameter, value or preset
        badInput = 3, // TRACK, KEY or a state file missing or unreadable
        badOutput = 4, // OUT or the plot refers to an input, or its folder is not writable
        interrupted = 130 // 128 + SIGINT, the shell's convention for a program stopped by Ctrl-C
    };

    RenderError (Status exitStatus, const juce::String& message)
        : std::runtime_error (message.toStdString())
        , status (exitStatus)
    {
    }

    Status status;
};
