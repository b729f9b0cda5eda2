// The product's pictures: the spectrum display playing a kick over a bass line, and the whole
// plug-in window at its three widths on either engine.

#include "Pictures.h"

#include <editor/VorenAudioProcessorEditor.h>
#include <processor/ParameterIds.h>
#include <scene/AnalyzerScene.h>

#include <lorvane/ui/SyntheticMouse.h>

#include <memory>

namespace ids = voren::ids;

namespace snapshot
{
namespace ui = lorvane::ui;

bool analyzer (Gallery& gallery)
{
    bool ok = true;
    constexpr int defaultPreset = 0, kickVsBass = 1; // factory presets
    constexpr double justAfterKick = 2.07; // the fourth kick has just hit (s)
    constexpr double oneRefresh = 1.0 / 30.0; // s of audio between display refreshes
    const AnalyzerGeometry geometry (AnalyzerScene::width, AnalyzerScene::height);

    {
        // A fresh instance: handles at the ends of the range, resting dim.
        AnalyzerScene scene (1, true, defaultPreset);
        ok = gallery.shoot ("analyzer-before-audio", *scene.analyzer) && ok;
    }

    for (const auto engine : { 0, 1 })
    {
        const juce::String name (engine == 0 ? "live" : "mix");
        AnalyzerScene scene (engine, true, kickVsBass);
        scene.play (justAfterKick);
        ok = gallery.shoot ("analyzer-" + name + "-kick-over-bass", *scene.analyzer) && ok;

        // Between kicks the reduction releases.
        scene.play (0.4);
        ok = gallery.shoot ("analyzer-" + name + "-between-kicks", *scene.analyzer) && ok;

        // Turning release and tilt shows how long each frequency takes to recover.
        scene.set (ids::release, 220.0f);
        scene.set (ids::tilt, 45.0f);
        scene.play (oneRefresh);
        ok = gallery.shoot ("analyzer-" + name + "-release-curve", *scene.analyzer) && ok;
    }

    {
        // The mouse on the high-cut handle lights it up and labels it; a drag moves it to 400 Hz.
        AnalyzerScene scene (1, true, kickVsBass);
        scene.play (justAfterKick);

        auto& display = *scene.analyzer;
        const juce::Point<float> onHighCut (geometry.xForFrequency (250.0f), 150.0f);
        display.mouseMove (ui::synthetic::mouseEvent (display, onHighCut, onHighCut));
        scene.play (oneRefresh);
        ok = gallery.shoot ("analyzer-handle-hover", display) && ok;

        const juce::Point<float> at400Hz (geometry.xForFrequency (400.0f), 170.0f);
        display.mouseDown (ui::synthetic::mouseEvent (display, onHighCut, onHighCut));
        display.mouseDrag (ui::synthetic::mouseEvent (display, at400Hz, onHighCut));
        scene.play (2.0 * oneRefresh);
        ok = gallery.shoot ("analyzer-handle-drag", display) && ok;
        display.mouseUp (ui::synthetic::mouseEvent (display, at400Hz, onHighCut));
    }

    // Without signal on the key the routing help comes in after two seconds.
    for (const auto preset : { kickVsBass, defaultPreset })
    {
        AnalyzerScene scene (1, false, preset);
        scene.play (4.0);
        ok = gallery.shoot (preset == kickVsBass ? "analyzer-routing-help-kick-preset" : "analyzer-routing-help-generic", *scene.analyzer) && ok;
    }

    {
        // A preset loaded while the display is open names its routing for five seconds.
        AnalyzerScene scene (1, true, -1);
        scene.play (1.0);
        scene.processor.applyPreset (kickVsBass);
        scene.play (justAfterKick - 1.0);
        ok = gallery.shoot ("analyzer-preset-hint", *scene.analyzer) && ok;
    }

    return ok;
}

/** The whole window at widths 780, 1040 and 1560: a kick key over a bass track on either engine,
    and without a sidechain (its routing help showing). Each picture is written once, at the
    window's own width. */
bool editors (Gallery& gallery)
{
    bool ok = true;
    constexpr int kickVsBass = 1; // factory preset
    constexpr double justAfterKick = 2.07; // s: the fourth kick has just hit
    constexpr double noKeyFor = 4.0; // s: long enough for the routing help to come in
    constexpr double refresh = 1.0 / 30.0; // s of audio between display refreshes

    struct Scene
    {
        const char* name;
        int engine;
        bool keyed;
        double seconds;
    };

    const Scene scenes[] = { { "live-kick-over-bass", 0, true, justAfterKick },
                             { "mix-kick-over-bass", 1, true, justAfterKick },
                             { "no-sidechain", 1, false, noKeyFor } };

    for (const auto& s : scenes)
    {
        for (const auto width : { VorenAudioProcessorEditor::minWidth, VorenAudioProcessorEditor::designWidth, VorenAudioProcessorEditor::maxWidth })
        {
            AnalyzerScene scene (s.engine, s.keyed, kickVsBass);

            if (! s.keyed)
                scene.processor.getBus (true, 1)->enable (false);

            // The host sizes the window (without a display the screen rules would cap it).
            VorenAudioProcessorEditor editor (scene.processor);
            editor.setSize (width, VorenAudioProcessorEditor::heightForWidth (width));
            editor.stopTimer();
            editor.analyzer.stopTimer();

            // The editor follows the audio as the timers would: display, meters and status.
            for (double t = 0.0; t < s.seconds; t += refresh)
            {
                scene.play (refresh);
                editor.analyzer.timerCallback();
                editor.meterLeft.poll();
                editor.meterRight.poll();
                editor.timerCallback();
            }

            juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                editor.paintEntireComponent (g, true);
            }

            ok = gallery.keep ("editor-" + juce::String (width) + "-" + s.name, image, true) && ok;
        }
    }

    return ok;
}
} // namespace snapshot
