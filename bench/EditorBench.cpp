#include "BenchGui.h"
#include <editor/VorenAudioProcessorEditor.h>
#include <scene/KickOverBass.h>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace
{
/** Host block size (samples) and the audio played between two editor ticks (48000 / 24). */
constexpr int hostBlock = 512;
constexpr int samplesPerTick = 2000;

/** Seconds of kick over bass played before timing: the fourth kick has just hit. */
constexpr double warmUpSeconds = 2.07;

/** A processor on the Kick vs Bass preset playing the kick over the bass line in host blocks,
    everything on the calling thread (the message thread). */
struct PlayingProcessor
{
    PlayingProcessor()
    {
        processor.applyPreset (1); // Kick vs Bass
        processor.setRateAndBufferSizeDetails (KickOverBass::sampleRate, hostBlock);
        processor.prepareToPlay (KickOverBass::sampleRate, hostBlock);
    }

    ~PlayingProcessor() { processor.releaseResources(); }

    void play (int numSamples)
    {
        while (numSamples > 0)
        {
            const int n = std::min (hostBlock, numSamples);
            block.setSize (4, n, false, false, true);
            block.clear();
            programme.render (block, 2, 2, n);
            processor.processBlock (block, midi);
            numSamples -= n;
        }
    }

    VorenAudioProcessor processor;
    KickOverBass programme;
    juce::AudioBuffer<float> block { 4, hostBlock }; // stereo track, then stereo key
    juce::MidiBuffer midi;
};
} // namespace

/** One frame of the open editor at its design size (1040 x 788), off the desktop, on a processor
    playing a kick key over a bass track: the editor's status tick, the spectrum display's refresh
    and a repaint into a software image of the editor's size. Between frames (not timed) the
    processor plays a tick's worth of audio (2000 samples at 48 kHz).

    Argument: what is repainted. 0 what a tick changes (the display, the meters, the output
    readout and the sidechain strip); 1 the whole window, an upper bound. The editor ticks 24 times
    a second and the display 30: at about 30 frames a second, 1.67 ms per frame is 5 % of one
    core. */
static void BM_EditorFrame (benchmark::State& state)
{
    startJuceGui();

    const bool wholeWindow = state.range (0) != 0;

    PlayingProcessor playing;
    VorenAudioProcessorEditor editor (playing.processor);
    editor.stopTimer(); // the frames are driven here, not by the clock
    editor.analyzer.stopTimer();
    editor.setSize (VorenAudioProcessorEditor::designWidth, VorenAudioProcessorEditor::designHeight);

    const auto width = editor.getWidth(), height = editor.getHeight();
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

    // The areas a tick repaints, in the editor's pixels (at the design size one unit is a pixel).
    juce::RectangleList<int> changed;

    for (auto* c : std::initializer_list<juce::Component*> { &editor.analyzer, &editor.meterLeft, &editor.meterRight, &editor.clipButton })
        changed.add (editor.getLocalArea (c, c->getLocalBounds()));

    changed.add (editor.getLocalArea (&editor.canvas, editor.readoutArea));
    changed.add (editor.getLocalArea (&editor.canvas, editor.sidechainArea));

    {
        // The first paint renders the cached background; later frames reuse it.
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
    }

    for (int tick = 0; tick < (int) (warmUpSeconds * KickOverBass::sampleRate) / samplesPerTick; ++tick)
    {
        playing.play (samplesPerTick);
        editor.timerCallback();
        editor.analyzer.timerCallback();
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        playing.play (samplesPerTick);
        state.ResumeTiming();

        editor.timerCallback();
        editor.analyzer.timerCallback();

        juce::Graphics g (image);

        if (! wholeWindow)
            g.reduceClipRegion (changed);

        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (width / 2, height / 3));
    }

    state.SetLabel (wholeWindow ? "whole window" : "changed areas");
}
BENCHMARK (BM_EditorFrame)->ArgName ("whole")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
