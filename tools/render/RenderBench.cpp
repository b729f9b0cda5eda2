// Compares voren-render's speed with the processor's own: a minute of stereo audio through
// processBlock alone (buffers in memory), and the same through OfflineRenderer (files in, file
// out, latency and tail, level and reduction bookkeeping), for each engine. Prints seconds of
// processor time and their ratio; the best of a few runs counts.

#include "OfflineRenderer.h"
#include "ProcessorSetup.h"
#include "ReductionPlot.h"
#include "WavFileOutput.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <ctime>

namespace
{
// Shared by the files that are written and the processor that is prepared, so both measurements
// run at the same rate.
constexpr double sampleRate = 48000.0;
constexpr int seconds = 60;
constexpr int runs = 3;
constexpr int floatBits = 32; // the key swings above full scale: float files keep it

// Counts the processor time of the whole process, so other programs and waiting for the disk
// hardly affect the figures.
double cpuNow()
{
    return (double) std::clock() / CLOCKS_PER_SEC;
}

/** The workload of BM_Processor, a minute long: a noise track, and a stereo key of noise whose
    level swings by 30 dB four times a second plus a sweep from 40 Hz up, every second. */
void writeInputs (const juce::File& trackFile, const juce::File& keyFile)
{
    const int second = (int) sampleRate;
    const int length = second * seconds;
    juce::AudioBuffer<float> track (2, length), key (2, length);
    // A fixed seed gives the same noise each time, which keeps results comparable between runs of
    // the program.
    juce::Random random (7);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        // Starts again from 0 each second, and with it the sweep and the level's swing.
        const double t = (i % second) / sampleRate;

        if (i % second == 0)
            phase = 0.0;

        // The level moves between -30 and 0 dB and is then doubled, so the factor runs from about
        // 0.063 to 2. Noise and sine together reach up to 2, which makes peaks of nearly 4.
        const float level = (float) std::pow (10.0, (-15.0 + 15.0 * std::sin (juce::MathConstants<double>::twoPi * 4.0 * t)) / 20.0) * 2.0f;
        // The phase is summed sample by sample because the frequency keeps changing: 40 Hz at the
        // start, 800 Hz after half a second and close to 16 kHz at the end.
        phase += juce::MathConstants<double>::twoPi * (40.0 * std::pow (400.0, t)) / sampleRate;

        for (int c = 0; c < 2; ++c)
        {
            track.setSample (c, i, random.nextFloat() - 0.5f);
            key.setSample (c, i, level * (random.nextFloat() * 2.0f - 1.0f + (float) std::sin (phase)));
        }
    }

    for (const auto& [file, audio] : { std::pair<juce::File, juce::AudioBuffer<float>*> { trackFile, &track }, { keyFile, &key } })
    {
        WavFileOutput out (file, sampleRate, 2, floatBits);
        out.write (*audio, 0, length);
        out.commit();
    }
}

/** BM_Processor's settings. */
void setUp (VorenAudioProcessor& processor, const char* engine)
{
    ProcessorSetup setup (processor);

    for (const auto* assignment : { "amount=100", "attack=5", "release=80", "tilt=30" })
        setup.assign (assignment);

    setup.assign (juce::String ("engine=") + engine);
}

// Reads both files into memory first and times only the loop over the blocks, leaving out loading,
// set-up and prepareToPlay.
double processBlockAlone (const char* engine, juce::AudioFormatReader& trackReader, juce::AudioFormatReader& keyReader)
{
    const int length = (int) trackReader.lengthInSamples;
    juce::AudioBuffer<float> track (2, length), key (2, length);
    trackReader.read (&track, 0, length, 0, true, true);
    keyReader.read (&key, 0, length, 0, true, true);

    double best = 1.0e9;

    for (int run = 0; run < runs; ++run)
    {
        // A new processor for each run, so that no filter or envelope state is carried over from
        // the one before.
        VorenAudioProcessor processor;
        setUp (processor, engine);

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        // The layout has to be in place before prepareToPlay, which sets the processor up for it.
        processor.setBusesLayout (layout);

        const int block = 512; // BM_Processor's host block
        processor.prepareToPlay (sampleRate, block);
        // Channels 0 and 1 carry the track, 2 and 3 the key, in the order of the input buses. The
        // output replaces the input in the same buffer, so it is filled again for each block.
        juce::AudioBuffer<float> buffer (4, block);
        juce::MidiBuffer midi;

        const double start = cpuNow();

        for (int position = 0; position < length; position += block)
        {
            const int n = std::min (block, length - position);

            for (int c = 0; c < 2; ++c)
            {
                buffer.copyFrom (c, 0, track, c, position, n);
                buffer.copyFrom (2 + c, 0, key, c, position, n);
            }

            // Refers to the buffer's channels without copying, with the length cut to n; a shorter
            // last block is thus passed at its true size.
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 4, n);
            processor.processBlock (view, midi);
        }

        best = std::min (best, cpuNow() - start);
    }

    return best;
}

// The clock covers opening the files, setting up, rendering and, if asked for, drawing and writing
// the plot.
double renderFiles (const char* engine, const juce::File& trackFile, const juce::File& keyFile, const juce::File& outFile, bool withPlot)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    double best = 1.0e9;

    for (int run = 0; run < runs; ++run)
    {
        const double start = cpuNow();
        std::unique_ptr<juce::AudioFormatReader> track (formats.createReaderFor (trackFile));
        std::unique_ptr<juce::AudioFormatReader> key (formats.createReaderFor (keyFile));
        VorenAudioProcessor processor;
        setUp (processor, engine);

        const auto area = ReductionPlot::getHeatMapArea();
        // Built whether or not a plot is wanted, so its construction counts in both figures; their
        // difference is the recording and the PNG.
        ReductionHistory history (area.getWidth(), area.getHeight(), track->lengthInSamples, track->sampleRate);
        OfflineRenderer::Options options;
        options.history = withPlot ? &history : nullptr;
        OfflineRenderer (processor, *track, *key).render (outFile, options);

        if (withPlot)
            ReductionPlot::writePng (history, {}, outFile.withFileExtension ("png"));

        best = std::min (best, cpuNow() - start);
    }

    return best;
}
} // namespace

int main()
{
    // Declared first so that it is destroyed last, after the readers and whatever else uses JUCE.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    // Used for its unused name alone; the next line makes a folder of it.
    const juce::TemporaryFile folder;
    folder.getFile().createDirectory();
    const auto trackFile = folder.getFile().getChildFile ("track.wav");
    const auto keyFile = folder.getFile().getChildFile ("key.wav");
    const auto outFile = folder.getFile().getChildFile ("out.wav");
    writeInputs (trackFile, keyFile);

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> track (formats.createReaderFor (trackFile));
    std::unique_ptr<juce::AudioFormatReader> key (formats.createReaderFor (keyFile));

    std::printf ("%d s of stereo audio at %.0f Hz, processor time in seconds (best of %d)\n", seconds, sampleRate, runs);
    std::printf ("engine  processBlock  voren-render  ratio  with --plot  ratio\n");

    for (const auto* engine : { "live", "mix" })
    {
        const double alone = processBlockAlone (engine, *track, *key);
        const double render = renderFiles (engine, trackFile, keyFile, outFile, false);
        const double plotted = renderFiles (engine, trackFile, keyFile, outFile, true);
        // The ratio is the bare processor's time over the renderer's: 2 s against 4 s prints 0.50,
        // so a smaller number means more overhead.
        std::printf ("%-6s  %12.3f  %12.3f  %5.2f  %11.3f  %5.2f\n", engine, alone, render, alone / render, plotted, alone / plotted);
    }

    // The folder still holds the sound files and the plot, so it must be deleted with its
    // contents.
    folder.getFile().deleteRecursively();
    return 0;
}
