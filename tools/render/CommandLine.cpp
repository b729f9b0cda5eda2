/*
 * Turns the argument list into RenderSettings in one pass from left to right, then checks whether
 * the collected settings fit together. Preset names, --set assignments and the engine name are
 * passed on as plain text, so a wrong one is not noticed here. Every refusal goes through fail(),
 * whose exception carries the usage status that main() returns. The closing checks go from the
 * information options to the demo to a normal render, and the first that applies decides what else
 * is required.
 */
#include "CommandLine.h"

#include "RenderError.h"

#include <VorenVersion.h>

namespace
{
juce::File fileFrom (const juce::String& path)
{
    // getChildFile() returns an absolute path unchanged, so both kinds of path can go through
    // here.
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

// Being noreturn, it can end a branch of the value lambda that has no string to return.
[[noreturn]] void fail (const juce::String& message)
{
    throw RenderError (RenderError::usage, message + " (try --help)");
}
} // namespace

RenderSettings CommandLine::parse (const juce::StringArray& arguments)
{
    RenderSettings settings;
    juce::StringArray positional;
    bool optionsEnded = false;

    for (int i = 0; i < arguments.size(); ++i)
    {
        auto argument = arguments[i];

        // A lone "-" counts as a file name, and after "--" so does a name such as "-take.wav".
        if (optionsEnded || ! argument.startsWith ("-") || argument == "-")
        {
            positional.add (argument);
            continue;
        }

        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }

        // "--name=value" and "--name value" are the same; short options take the next argument.
        juce::String name = argument, inlineValue;
        // Only long options are split at "=": "-o=x.wav" stays whole, matches no name below and
        // ends as an unknown option.
        const bool hasInlineValue = argument.startsWith ("--") && argument.containsChar ('=');

        if (hasInlineValue)
        {
            // Splits at the first "=" only, so "--set=amount=60" becomes the name "--set" and the
            // value "amount=60".
            name = argument.upToFirstOccurrenceOf ("=", false, false);
            inlineValue = argument.fromFirstOccurrenceOf ("=", false, false);
        }

        // Has a side effect: without an inline value it advances i, so the loop does not read the
        // value again as an option or file name. It must therefore run once per option, and only
        // in the branch of an option that takes a value. The next argument is taken whatever it
        // looks like: "--preset --quiet" asks for a preset called "--quiet".
        const auto value = [&]() -> juce::String
        {
            if (hasInlineValue)
                return inlineValue;

            if (i + 1 >= arguments.size())
                fail (name + " needs a value");

            return arguments[++i];
        };

        // A repeated option replaces its earlier value, except --set, which collects its values in
        // command-line order.
        if (name == "-o" || name == "--output")
            settings.output = fileFrom (value());
        else if (name == "--preset")
            settings.preset = value();
        else if (name == "--state")
            settings.state = fileFrom (value());
        else if (name == "--set")
            settings.settings.add (value());
        else if (name == "--engine")
            settings.engine = value();
        else if (name == "--plot")
            settings.plot = fileFrom (value());
        else if (name == "--demo")
            settings.demoFolder = fileFrom (value());
        else if (name == "--float" || name == "--no-tail" || name == "-q" || name == "--quiet"
                 || name == "-h" || name == "--help" || name == "--list" || name == "--version")
        {
            if (hasInlineValue)
                fail (name + " takes no value");

            // One branch serves all the flags, so each line keeps what an earlier argument set:
            // with "--float -q", the pass for "-q" leaves floatOutput true.
            settings.floatOutput = settings.floatOutput || name == "--float";
            settings.keepTail = settings.keepTail && name != "--no-tail";
            settings.quiet = settings.quiet || name == "-q" || name == "--quiet";
            settings.showHelp = settings.showHelp || name == "-h" || name == "--help";
            settings.showList = settings.showList || name == "--list";
            settings.showVersion = settings.showVersion || name == "--version";
        }
        else
            fail ("unknown option " + name);
    }

    // Returns before the file checks, so "--help" works without TRACK, KEY or OUT. The loop has
    // already read the whole line by then, so an unknown option beside it still fails.
    if (settings.showHelp || settings.showList || settings.showVersion)
        return settings;

    // A default-constructed File marks an option that was not given; the output check below relies
    // on the same convention.
    if (settings.demoFolder != juce::File())
    {
        if (! positional.isEmpty())
            fail ("--demo takes no TRACK or KEY");

        return settings;
    }

    // Guarantees that both positional entries read below exist.
    if (positional.size() != 2)
        fail ("expected TRACK and KEY, got " + juce::String (positional.size()) + " file name(s)");

    if (settings.output == juce::File())
        fail ("no output file: give it with -o OUT");

    settings.track = fileFrom (positional[0]);
    settings.key = fileFrom (positional[1]);
    return settings;
}

juce::String CommandLine::versionText()
{
    // Adjacent literals are joined at compile time, so VOREN_VERSION_STRING has to expand to a
    // string literal.
    return "voren-render " VOREN_VERSION_STRING "\n";
}

juce::String CommandLine::usage()
{
    // Kept by hand apart from the name tests in parse(): a new option has to be added in both
    // places.
    return "usage: voren-render TRACK KEY -o OUT [options]\n"
           "       voren-render --demo DIR\n"
           "       voren-render --list\n"
           "\n"
           "Carves TRACK wherever KEY (fed to Voren's sidechain) carries energy, and writes the\n"
           "result as a WAV file OUT at TRACK's sample rate and bit depth, lined up with TRACK\n"
           "sample for sample. KEY is padded with silence or cut to TRACK's length, and resampled\n"
           "when its sample rate differs. Reads WAV and AIFF.\n"
           "\n"
           "options, applied in this order whatever their order on the line:\n"
           "  --state FILE        start from a state saved by a host\n"
           "  --preset NAME       a factory preset by name or index (see --list), a user preset\n"
           "                      by name, or a .voren preset file\n"
           "  --set ID=VALUE      set one parameter, in its own units (amount=60, release=250,\n"
           "                      mode=mid, psycho=on); may be repeated\n"
           "  --engine live|mix   the carving engine (the same as --set engine=...)\n"
           "                      (LIVE carves only where the key sounds with focus=on, the\n"
           "                      default; --set focus=off carves as LIVE did before Focus)\n"
           "other options:\n"
           "  -o, --output OUT    the result; never one of the inputs; replaced only when complete\n"
           "  --plot PNG          also draw the reduction over time and frequency as a picture\n"
           "  --float             write 32-bit float (also when TRACK is float)\n"
           "  --no-tail           cut OUT to TRACK's length (by default the engine's tail follows)\n"
           "  -q, --quiet         print errors only\n"
           "  --list              list the parameters with their ranges, and the presets\n"
           "  --demo DIR          write a demo pair: DIR/bass.wav (TRACK) and DIR/kick.wav (KEY)\n"
           "  --version           print the version and stop\n"
           "  -h, --help          this text\n"
           "\n"
           "exit status: 0 done, 1 reading or writing failed, 2 bad command line, parameter or\n"
           "preset, 3 an input is missing or unreadable, 4 OUT (or the plot) is not writable or\n"
           "is an input, 130 interrupted.\n";
}
