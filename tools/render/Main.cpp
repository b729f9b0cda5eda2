// voren-render: carves audio files offline with Voren's processor, for editors and batch work
// where no host can route a sidechain. See CommandLine::usage() for what it takes.

#include "CommandLine.h"
#include "DemoGenerator.h"
#include "ProcessorSetup.h"
#include "RenderError.h"
#include "RenderJob.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <cstdio>

namespace
{
std::atomic<bool> interruptRequested { false };
static_assert (std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void requestInterrupt (int)
{
    interruptRequested.store (true);
}

int runProgram (const juce::StringArray& arguments)
{
    const auto settings = CommandLine::parse (arguments);

    if (settings.showHelp)
    {
        std::fputs (CommandLine::usage().toRawUTF8(), stdout);
        return 0;
    }

    if (settings.showVersion)
    {
        std::fputs (CommandLine::versionText().toRawUTF8(), stdout);
        return 0;
    }

    if (settings.showList)
    {
        VorenAudioProcessor processor;
        std::fputs (ProcessorSetup (processor).describe().toRawUTF8(), stdout);
        return 0;
    }

    if (settings.demoFolder != juce::File())
    {
        DemoGenerator::write (settings.demoFolder);

        if (! settings.quiet)
            std::printf ("demo TRACK: %s\ndemo KEY:   %s\n",
                         DemoGenerator::trackFile (settings.demoFolder).getFullPathName().toRawUTF8(),
                         DemoGenerator::keyFile (settings.demoFolder).getFullPathName().toRawUTF8());

        return 0;
    }

    RenderJob (settings).run (interruptRequested);
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    // The processor's parameter tree and the plot's fonts expect JUCE's message thread; no
    // window is ever opened.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // Ctrl-C stops the render between blocks, so the temporary file is removed, not left behind.
    std::signal (SIGINT, requestInterrupt);
    std::signal (SIGTERM, requestInterrupt);

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String (juce::CharPointer_UTF8 (argv[i])));

    try
    {
        return runProgram (arguments);
    }
    catch (const RenderError& error)
    {
        std::fprintf (stderr, "voren-render: %s\n", error.what());
        return error.status;
    }
}
