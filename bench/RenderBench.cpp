// Compares voren-render's speed with the processor's own: a minute of stereo audio through
// processBlock alone (buffers in memory), and the same through OfflineRenderer (files in, file
// out, latency and tail, level and reduction bookkeeping), for each engine. Prints the elapsed
// time and the processor time (all threads) in seconds, and the speed ratio by elapsed time; the
// best of a few runs counts.

#include "OfflineRenderer.h"
#include "ProcessorSetup.h"
#include "ReductionPlot.h"
#include "WavFileOutput.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <ctime>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int seconds = 60;
constexpr int runs = 7;
constexpr int floatBits = 32; // the key swings above full scale: float files keep it

double cpuNow()
{
    return (double) std::clock() / CLOCKS_PER_SEC;
}

double wallNow()
{
    return juce::Time::getMillisecondCounterHiRes() * 0.001;
}

struct Timing
{
    double wall = 1.0e9, cpu = 1.0e9; // seconds

    void keepBest (double wallStart, double cpuStart)
    {
        wall = std::min (wall, wallNow() - wallStart);
        cpu = std::min (cpu, cpuNow() - cpuStart);
    }
};

/** The workload of BM_Processor, a minute long: a noise track, and a stereo key of noise whose
    level swings by 30 dB four times a second plus a sweep from 40 Hz up, every second. */
void writeInputs (const juce::File& trackFile, const juce::File& keyFile)
{
    const int second = (int) sampleRate;
    const int length = second * seconds;
    juce::AudioBuffer<float> track (2, length), key (2, length);
    juce::Random random (7);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const double t = (i % second) / sampleRate;

        if (i % second == 0)
            phase = 0.0;

        const float level = (float) std::pow (10.0, (-15.0 + 15.0 * std::sin (juce::MathConstants<double>::twoPi * 4.0 * t)) / 20.0) * 2.0f;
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

/** Returns the time of the processBlock calls alone; setUp gets the time it took to construct,
    set up and prepare the processor, which a render pays once. */
Timing processBlockAlone (const char* engine, juce::AudioFormatReader& trackReader, juce::AudioFormatReader& keyReader, Timing& setUpTime)
{
    const int length = (int) trackReader.lengthInSamples;
    juce::AudioBuffer<float> track (2, length), key (2, length);
    trackReader.read (&track, 0, length, 0, true, true);
    keyReader.read (&key, 0, length, 0, true, true);

    Timing best;

    for (int run = 0; run < runs; ++run)
    {
        const double setUpWall = wallNow(), setUpCpu = cpuNow();
        VorenAudioProcessor processor;
        setUp (processor, engine);

        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);

        const int block = 512; // BM_Processor's host block
        processor.prepareToPlay (sampleRate, block);
        setUpTime.keepBest (setUpWall, setUpCpu);
        juce::AudioBuffer<float> buffer (4, block);
        juce::MidiBuffer midi;

        const double wallStart = wallNow(), cpuStart = cpuNow();

        for (int position = 0; position < length; position += block)
        {
            const int n = std::min (block, length - position);

            for (int c = 0; c < 2; ++c)
            {
                buffer.copyFrom (c, 0, track, c, position, n);
                buffer.copyFrom (2 + c, 0, key, c, position, n);
            }

            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 4, n);
            processor.processBlock (view, midi);
        }

        best.keepBest (wallStart, cpuStart);
    }

    return best;
}

Timing renderFiles (const char* engine, const juce::File& trackFile, const juce::File& keyFile, const juce::File& outFile, bool withPlot)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    Timing best;

    for (int run = 0; run < runs; ++run)
    {
        const double wallStart = wallNow(), cpuStart = cpuNow();
        std::unique_ptr<juce::AudioFormatReader> track (formats.createReaderFor (trackFile));
        std::unique_ptr<juce::AudioFormatReader> key (formats.createReaderFor (keyFile));
        VorenAudioProcessor processor;
        setUp (processor, engine);

        const auto area = ReductionPlot::getHeatMapArea();
        ReductionHistory history (area.getWidth(), area.getHeight(), track->lengthInSamples, track->sampleRate);
        OfflineRenderer::Options options;
        options.history = withPlot ? &history : nullptr;
        OfflineRenderer (processor, *track, *key).render (outFile, options);

        if (withPlot)
            ReductionPlot::writePng (history, {}, outFile.withFileExtension ("png"));

        best.keepBest (wallStart, cpuStart);
    }

    return best;
}
} // namespace

int main()
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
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

    std::printf ("%d s of stereo audio at %.0f Hz, best of %d runs; seconds elapsed / processor time\n", seconds, sampleRate, runs);
    std::printf ("engine  set-up          processBlock     voren-render     speed   with --plot      speed\n");

    for (const auto* engine : { "live", "mix" })
    {
        Timing setUpTime;
        const auto alone = processBlockAlone (engine, *track, *key, setUpTime);
        const auto render = renderFiles (engine, trackFile, keyFile, outFile, false);
        const auto plotted = renderFiles (engine, trackFile, keyFile, outFile, true);
        std::printf ("%-6s  %5.3f / %5.3f  %5.3f / %5.3f  %5.3f / %5.3f  %5.2fx  %5.3f / %5.3f  %5.2fx\n",
                     engine,
                     setUpTime.wall,
                     setUpTime.cpu,
                     alone.wall,
                     alone.cpu,
                     render.wall,
                     render.cpu,
                     alone.wall / render.wall,
                     plotted.wall,
                     plotted.cpu,
                     alone.wall / plotted.wall);
    }

    folder.getFile().deleteRecursively();
    return 0;
}
