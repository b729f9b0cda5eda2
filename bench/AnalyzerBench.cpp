#include "BenchGui.h"
#include <processor/ParameterIds.h>
#include <scene/AnalyzerScene.h>

#include <benchmark/benchmark.h>

namespace ids = voren::ids;

namespace
{
/** Seconds of kick over bass played before timing: the fourth kick has just hit. */
constexpr double warmUpSeconds = 2.07;

/** Seconds without key signal after which the routing help is fully in (2 s delay, then 60
    ticks of fading). */
constexpr double overlayInSeconds = 4.0;
} // namespace

/** One display frame at the editor's size (976 x 292): the 30 Hz refresh (copying the engines'
    analysis, peaks, glows, overlays) and a full paint into a software image, on a processor that
    has played a kick over a bass line. Arguments: the engine (0 LIVE, which also copies MIX's
    analysis; 1 MIX), and the overlays (0 the usual frame; 1 the release curve shown and, with a
    silent key, the routing help in). At 30 frames a second, 1 ms per frame is 3 % of one core. */
static void BM_AnalyzerFrame (benchmark::State& state)
{
    startJuceGui();

    const auto engine = (int) state.range (0);
    const bool overlays = state.range (1) != 0;

    AnalyzerScene scene (engine, ! overlays, 1); // Kick vs Bass
    scene.play (overlays ? overlayInSeconds : warmUpSeconds);
    auto& display = *scene.analyzer;

    juce::Image image (juce::Image::ARGB, AnalyzerScene::width, AnalyzerScene::height, true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        if (overlays)
            display.parameterChanged (ids::release, 0.0f); // as if the release knob were turning

        display.timerCallback();
        juce::Graphics g (image);
        display.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (400, 100));
    }

    state.SetLabel ((juce::String (engine == 0 ? "LIVE" : "MIX") + (overlays ? ", release curve and routing help" : "")).toStdString());
}
BENCHMARK (BM_AnalyzerFrame)->ArgNames ({ "engine", "overlays" })->Args ({ 0, 0 })->Args ({ 1, 0 })->Args ({ 1, 1 })->Unit (benchmark::kMillisecond);
