/*
 * Carries out one command-line render from checking the files to the summary line. run opens the
 * inputs and tests the outputs, sets the processor up, renders through OfflineRenderer, then
 * writes the plot if one is wanted and reports. Problems leave as a RenderError with the exit
 * status to use, and no part of this code catches one. Notes go to standard error and the summary
 * to standard output, both silenced by the quiet setting. The history is the link between render
 * and plot: it is filled during the first and drawn by the second.
 */
#include "RenderJob.h"

#include "FileIdentity.h"
#include "OfflineRenderer.h"
#include "ProcessorSetup.h"
#include "ReductionPlot.h"
#include "RenderError.h"

#include <processor/ParameterIds.h>

#include <cstdio>
#include <unistd.h>

namespace ids = voren::ids;

namespace
{
constexpr double progressMinimumSeconds = 5.0; // shorter renders finish before a bar helps
constexpr int floatBits = 32; // OUT's bits per sample when it is float
} // namespace

RenderJob::RenderJob (const RenderSettings& settingsToUse)
    : settings (settingsToUse)
{
    // Needed before openInput, since the manager finds a reader only among registered formats; the
    // list in its error message comes from there too.
    formats.registerBasicFormats();
}

void RenderJob::note (const juce::String& message) const
{
    // Standard error keeps these lines apart from the summary, so a script can read standard
    // output alone.
    if (! settings.quiet)
        std::fprintf (stderr, "voren-render: %s\n", message.toRawUTF8());
}

// Goes from the plain causes to the special ones, so the message names the first thing that is
// wrong: a missing file is not reported as an unknown format. The caller owns the reader returned,
// which is never null.
std::unique_ptr<juce::AudioFormatReader> RenderJob::openInput (const juce::File& file, const juce::String& role)
{
    const auto path = file.getFullPathName();

    if (! file.exists())
        throw RenderError (RenderError::badInput, role + " not found: " + path);

    if (file.isDirectory())
        throw RenderError (RenderError::badInput, role + " is a folder, not an audio file: " + path);

    // The permission bits alone do not settle it, so the file is also opened once as a trial.
    if (! file.hasReadAccess() || juce::FileInputStream (file).failedToOpen())
        throw RenderError (RenderError::badInput, role + " cannot be read (permissions?): " + path);

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

    if (reader == nullptr)
        throw RenderError (RenderError::badInput, role + " is not an audio file this build reads (" + formats.getWildcardForAllFormats() + "): " + path);

    // Later code divides by the sample rate, so a reader without one must not get through.
    if (reader->sampleRate <= 0.0 || reader->numChannels == 0)
        throw RenderError (RenderError::badInput, role + " has no audio: " + path);

    if (reader->numChannels > 2)
        throw RenderError (RenderError::badInput, role + " has " + juce::String (reader->numChannels) + " channels; Voren takes mono or stereo: " + path);

    return reader;
}

void RenderJob::checkOutput (const juce::File& file, const juce::String& role) const
{
    const auto path = file.getFullPathName();

    // Either match is enough to refuse: the same file reached by another name, or two paths that
    // resolve to one.
    for (const auto& [input, name] : { std::pair<juce::File, const char*> { settings.track, "TRACK" },
                                       std::pair<juce::File, const char*> { settings.key, "KEY" } })
        if (FileIdentity::isSameFile (file, input) || FileIdentity::canonicalPath (file) == FileIdentity::canonicalPath (input))
            throw RenderError (RenderError::badOutput, role + " is the same file as " + name + " (" + path + "); an input is never overwritten");

    if (file.isDirectory())
        throw RenderError (RenderError::badOutput, role + " is a folder: " + path);

    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory())
        throw RenderError (RenderError::badOutput, "the folder for " + role + " does not exist: " + folder.getFullPathName());

    // The folder matters as well as the file, because a new file has to be created in it.
    if (! folder.hasWriteAccess())
        throw RenderError (RenderError::badOutput, "the folder for " + role + " is not writable: " + folder.getFullPathName());

    if (file.exists() && ! file.hasWriteAccess())
        throw RenderError (RenderError::badOutput, role + " exists and may not be replaced: " + path);
}

void RenderJob::run (const std::atomic<bool>& cancel)
{
    // Everything is checked before the first byte is written.
    auto track = openInput (settings.track, "TRACK");
    auto key = openInput (settings.key, "KEY");

    checkOutput (settings.output, "OUT");

    // An empty File stands for "no plot", here and further down.
    if (settings.plot != juce::File())
    {
        checkOutput (settings.plot, "the plot");

        // Compared by resolved path, since OUT may not exist yet; without this the plot would
        // replace the audio just rendered.
        if (FileIdentity::canonicalPath (settings.plot) == FileIdentity::canonicalPath (settings.output))
            throw RenderError (RenderError::badOutput, "the plot and OUT are the same file: " + settings.output.getFullPathName());
    }

    // The length feeds the history and the plot's time axis, which divides by it.
    if (track->lengthInSamples <= 0)
        throw RenderError (RenderError::badInput, "TRACK has no samples: " + settings.track.getFullPathName());

    VorenAudioProcessor processor;
    ProcessorSetup setup (processor);

    // State, preset, single assignments and engine are applied in this order, each on top of the
    // last, so the more specific choice wins: --engine mix beats an engine=live among the
    // assignments.
    if (settings.state != juce::File())
        setup.loadState (settings.state);

    if (settings.preset.isNotEmpty())
        setup.applyPreset (settings.preset);

    for (const auto& assignment : settings.settings)
        setup.assign (assignment);

    if (settings.engine.isNotEmpty())
    {
        // Upper and lower case are both accepted, and the text is passed on as typed.
        if (! settings.engine.equalsIgnoreCase ("live") && ! settings.engine.equalsIgnoreCase ("mix"))
            throw RenderError (RenderError::usage, "--engine is \"" + settings.engine + "\", but must be live or mix");

        setup.assign ("engine=" + settings.engine);
    }

    OfflineRenderer renderer (processor, *track, *key);

    if (! renderer.hasSupportedLayout())
        throw RenderError (RenderError::badInput, "Voren takes a mono or stereo TRACK and a mono or stereo KEY");

    if (renderer.resamplesKey())
        note ("KEY is at " + juce::String (key->sampleRate, 0) + " Hz; resampling it to TRACK's " + juce::String (track->sampleRate, 0) + " Hz");

    if (! settings.output.hasFileExtension ("wav"))
        note ("OUT is written as WAV whatever its name says: " + settings.output.getFileName());

    const auto trackSeconds = (double) track->lengthInSamples / track->sampleRate;

    // Stays null without a plot, and that null is what tells both the renderer and the code below
    // that there is nothing to record or draw.
    std::unique_ptr<ReductionHistory> history;

    if (settings.plot != juce::File())
    {
        const auto area = ReductionPlot::getHeatMapArea();
        history = std::make_unique<ReductionHistory> (area.getWidth(), area.getHeight(), track->lengthInSamples, track->sampleRate);
    }

    OfflineRenderer::Options options;
    options.floatOutput = settings.floatOutput;
    options.keepTail = settings.keepTail;
    // A progress bar needs three things: no quiet setting, more than 5 s of audio, and a terminal
    // on standard error. Redirected to a log, it would only leave clutter.
    options.showProgress = ! settings.quiet && trackSeconds > progressMinimumSeconds && ::isatty (STDERR_FILENO) != 0;
    options.history = history.get();
    // Passed on as a pointer to the caller's flag, so a change made while rendering is visible to
    // the renderer.
    options.cancel = &cancel;

    const auto result = renderer.render (settings.output, options);

    // Engine and Focus are read back from the processor and not from the settings, because a state
    // file, a preset or an assignment may have chosen them.
    const bool live = processor.engineIndex.load() == 0;
    const bool focus = processor.parameters.getRawParameterValue (ids::focus)->load() > 0.5f;
    // The latency is mentioned only when there is some, and Focus only when it is off with the
    // live engine.
    const auto engineText = juce::String (live ? "LIVE" : "MIX") + " engine"
                            + (result.latencySamples > 0 ? " (" + juce::String (result.latencySamples) + " samples of latency compensated)" : juce::String())
                            + (live && ! focus ? ", Focus off" : "");
    const auto presetText = setup.getPresetName().isNotEmpty() ? ", preset \"" + setup.getPresetName() + "\"" : juce::String();
    const auto reductionText = "reduction deepest " + juce::String (result.deepestDb, 1) + " dB, average " + juce::String (result.averageDb, 1) + " dB";

    if (history != nullptr)
    {
        ReductionPlot::Captions captions;
        captions.title = settings.output.getFileName() + "  \xc2\xb7  what Voren carved from " + settings.track.getFileName()
                         + " under " + settings.key.getFileName();
        captions.details = engineText + presetText + "  \xc2\xb7  " + reductionText;
        captions.lowCutHz = processor.parameters.getRawParameterValue (ids::lowcut)->load();
        // A high cut below the low one is raised to it: 500 and 300 Hz become 500 and 500. The two
        // shaded strips then meet and do not overlap.
        captions.highCutHz = std::max (captions.lowCutHz, processor.parameters.getRawParameterValue (ids::highcut)->load());
        // Comes after the render because it needs the filled history and the final figures, so a
        // failure here is reported when the audio has already been rendered.
        ReductionPlot::writePng (*history, captions, settings.plot);
    }

    if (result.clippedSamples > 0)
        note (juce::String (result.clippedSamples) + " samples beyond full scale were clipped; --float keeps them");

    if (! settings.quiet)
    {
        // A depth of 32 bits is taken to mean float in this text; an integer format of that depth
        // would need a test of its own.
        const auto format = juce::String (track->numChannels == 1 ? "mono" : "stereo") + " " + juce::String (track->sampleRate, 0) + " Hz "
                            + (result.bitsPerSample == floatBits ? juce::String ("32-bit float") : juce::String (result.bitsPerSample) + "-bit");
        // Seconds of audio per second of waiting: 60 s rendered in 1.5 s is 40x. A time too short
        // to measure gives 0 instead of a division by zero.
        const auto speed = result.wallSeconds > 0.0 ? result.outputSeconds / result.wallSeconds : 0.0;

        std::printf ("%s: %.2f s %s, %s%s; rendered in %.2f s (%.1fx real time); %s\n",
                     settings.output.getFileName().toRawUTF8(),
                     result.outputSeconds,
                     format.toRawUTF8(),
                     engineText.toRawUTF8(),
                     presetText.toRawUTF8(),
                     result.wallSeconds,
                     speed,
                     reductionText.toRawUTF8());
        // Pushes the line out at once even when standard output is a pipe or a file, where it
        // would otherwise wait in the buffer.
        std::fflush (stdout);
    }
}
