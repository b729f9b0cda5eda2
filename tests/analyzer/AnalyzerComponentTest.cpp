#include "ui/UiTestSupport.h"
#include <processor/ParameterIds.h>

#include <analyzer/AnalyzerRoutingHelp.h>
#include <lorvane/ui/Typography.h>
#include <scene/AnalyzerScene.h>

#include <Scribbled.h>

#include <set>
#include <thread>

namespace ids = voren::ids;

namespace
{
using Handle = AnalyzerComponent::Handle;
constexpr int kickVsBass = 1, defaultPreset = 0; // factory presets
constexpr double oneTick = 1.0 / 30.0; // seconds of audio per refresh in a scene

const AnalyzerGeometry designGeometry (AnalyzerScene::width, AnalyzerScene::height);

/** Refreshes the display n times without any audio running. */
void refresh (AnalyzerComponent& display, int n)
{
    for (int i = 0; i < n; ++i)
        display.timerCallback();
}

/** A mouse event at x on the display, pressed at pressX (both pixels). */
juce::MouseEvent at (AnalyzerComponent& display, float x, float pressX)
{
    return uitest::mouseEvent (display, { x, 150.0f }, { pressX, 150.0f });
}

int brightness (juce::Colour c)
{
    return juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
}

/** The pixels of the display's opaque area that show what lies beneath (painted on a clear and
    on a white background, they differ or are not opaque); the window leaves out the panel
    beneath that area, so there must be none. */
int translucentPixelsInOpaqueArea (AnalyzerComponent& display)
{
    const auto onClear = uitest::paintComponent (display, juce::Colours::transparentBlack);
    const auto onWhite = uitest::paintComponent (display, juce::Colours::white);
    const auto area = display.getOpaqueArea();
    int open = 0;

    for (int y = 0; y < display.getHeight(); ++y)
        for (int x = 0; x < display.getWidth(); ++x)
            if (area.containsPoint ({ x, y }))
                open += onClear.getPixelAt (x, y).getAlpha() != 255 || onClear.getPixelAt (x, y) != onWhite.getPixelAt (x, y) ? 1 : 0;

    return open;
}

//==============================================================================
TEST (AnalyzerComponent, StartsRefreshingAt30HzAndListensToReleaseAndTilt)
{
    AnalyzerScene scene (1, true, kickVsBass);
    AnalyzerComponent display (scene.processor);

    EXPECT_TRUE (display.isTimerRunning());
    EXPECT_EQ (display.getTimerInterval(), 1000 / 30);
    EXPECT_EQ (display.getHoveredHandle(), Handle::None);
    EXPECT_EQ (display.getDraggedHandle(), Handle::None);

    struct Case
    {
        const char* id;
        float value;
        bool showsCurve;
    };

    const Case cases[] = { { ids::release, 300.0f, true }, { ids::tilt, -20.0f, true }, { ids::attack, 20.0f, false }, { ids::amount, 10.0f, false }, { ids::lowcut, 80.0f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        refresh (display, 30); // any earlier curve is gone
        ASSERT_EQ (display.getModel().getReleaseCurveAlpha(), 0.0f);
        scene.set (c.id, c.value);
        refresh (display, 1);
        EXPECT_EQ (display.getModel().getReleaseCurveAlpha(), c.showsCurve ? 1.0f : 0.0f);
    }

    // Automation may arrive on another thread; the next refresh still sees it.
    refresh (display, 30);
    std::thread automation ([&scene]
                            {
        auto* release = scene.processor.parameters.getParameter (ids::release);
        release->setValueNotifyingHost (release->convertTo0to1 (90.0f)); });
    automation.join();
    refresh (display, 1);
    EXPECT_EQ (display.getModel().getReleaseCurveAlpha(), 1.0f);
}

TEST (AnalyzerComponent, ListenersLeaveWithTheDisplay)
{
    // Two windows on one instance; the first closes. A listener it left behind would be called
    // on scribbled memory and crash; the one still open keeps hearing release and tilt.
    AnalyzerScene scene (1, true, kickVsBass);
    Scribbled<AnalyzerComponent> closed (scene.processor);
    AnalyzerComponent open (scene.processor);
    closed.destroy();

    for (const auto& [id, value] : { std::pair { ids::release, 333.0f }, std::pair { ids::tilt, 12.0f } })
    {
        SCOPED_TRACE (id);
        refresh (open, 30); // the curve of any earlier change is gone
        ASSERT_EQ (open.getModel().getReleaseCurveAlpha(), 0.0f);
        scene.set (id, value);
        refresh (open, 1);
        EXPECT_EQ (open.getModel().getReleaseCurveAlpha(), 1.0f);
    }
}

//==============================================================================
TEST (AnalyzerComponent, ShowsWhatTheActiveEnginePublishes)
{
    for (const auto engine : { 0, 1 })
    {
        SCOPED_TRACE (engine == 0 ? "LIVE" : "MIX");
        AnalyzerScene scene (engine, true, kickVsBass);
        scene.play (2.07); // just after a kick: deep reductions and a loud key
        refresh (*scene.analyzer, 1);

        auto& live = scene.processor.getLiveEngine();
        auto& mix = scene.processor.getMixEngine();
        ASSERT_EQ (scene.processor.activeEngine.load(), engine == 0 ? static_cast<voren::SpectralEngine*> (&live) : &mix);

        const auto& model = scene.analyzer->getModel();
        ASSERT_EQ (model.getPointCount(), AnalyzerModel::numPoints);

        // The audio stands still, so the engines publish what the display copied last.
        AnalyzerModel::Points sidechain {}, reductions {}, conflict {}, track {};
        ASSERT_EQ (mix.copyAnalysisData (sidechain.data(), reductions.data(), conflict.data(), track.data(), AnalyzerModel::numPoints), AnalyzerModel::numPoints);
        EXPECT_EQ (model.getSidechainLevels(), sidechain);
        EXPECT_EQ (model.getConflict(), conflict);
        EXPECT_EQ (model.getTrackLevels(), track);

        // LIVE's reductions come from its 32 bands; with MIX they are MIX's own.
        if (engine == 0)
        {
            ASSERT_EQ (live.copyAnalysisData (sidechain.data(), reductions.data(), conflict.data(), track.data(), AnalyzerModel::numPoints), AnalyzerModel::numPoints);
        }

        EXPECT_EQ (model.getReductions(), reductions);

        // The kick is being carved between the cuts (30 to 250 Hz) and not far above them.
        const auto spacing = AnalyzerGeometry::pointSpacingHz (scene.processor.getSampleRate());
        EXPECT_FLOAT_EQ (spacing, 46.875f);
        EXPECT_LT (model.getReductions()[2], -3.0f); // 94 Hz
        EXPECT_GT (model.getReductions()[40], -0.5f); // 1875 Hz
        EXPECT_GT (model.getReductionGlow(), 0.9f);
    }
}

//==============================================================================
TEST (AnalyzerComponent, RoutingHelpComesInOnThe61stTickWithoutKeySignal)
{
    struct Case
    {
        const char* name;
        bool withKey;
        float alphaAfter61;
    };

    const Case cases[] = { { "silent key", false, 0.15f }, { "kick on the key", true, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyzerScene scene (1, c.withKey, kickVsBass);
        scene.play (60.0 * oneTick);
        EXPECT_EQ (scene.analyzer->getModel().getOverlayAlpha(), 0.0f);
        EXPECT_EQ (scene.analyzer->getModel().getTicksWithoutSidechain(), c.withKey ? 0 : 60);

        scene.play (oneTick);
        EXPECT_NEAR (scene.analyzer->getModel().getOverlayAlpha(), c.alphaAfter61, 1.0e-6f);
        EXPECT_EQ (scene.processor.sidechainSeen.load(), c.withKey);
    }
}

TEST (AnalyzerComponent, PresetHintAfterAPresetChangeNotOnOpening)
{
    AnalyzerScene scene (1, true, kickVsBass);
    auto& display = *scene.analyzer;

    refresh (display, 1);
    EXPECT_EQ (display.getModel().getLastPresetName(), "Kick vs Bass");
    EXPECT_EQ (display.getModel().getHintTicks(), 0);

    // Loading the same preset again changes no name and shows nothing.
    scene.processor.applyPreset (kickVsBass);
    refresh (display, 1);
    EXPECT_EQ (display.getModel().getHintTicks(), 0);

    scene.processor.applyPreset (kickVsBass + 1);
    refresh (display, 1);
    EXPECT_EQ (display.getModel().getHintTicks(), 150);
    EXPECT_EQ (display.getModel().getHintText(), scene.processor.getPresetRoutingHint());
    EXPECT_TRUE (display.getModel().getHintText().contains ("LEAD VOCAL"));

    refresh (display, 149);
    EXPECT_EQ (display.getModel().getHintTicks(), 1);
    refresh (display, 5);
    EXPECT_EQ (display.getModel().getHintTicks(), 0);
}

//==============================================================================
TEST (AnalyzerComponent, HoverAndCursorWithin8Pixels)
{
    AnalyzerScene scene (1, true, defaultPreset); // cuts at 20 Hz (x 14) and 20 kHz (x 936)
    auto& display = *scene.analyzer;

    struct Case
    {
        float x;
        Handle hovered;
        bool resizeCursor;
    };

    const Case cases[] = {
        { 14.0f, Handle::LowCut, true },
        { 22.0f, Handle::LowCut, true },
        { 23.0f, Handle::None, false },
        { 6.0f, Handle::LowCut, true },
        { 5.0f, Handle::None, false },
        { 475.0f, Handle::None, false },
        { 928.0f, Handle::HighCut, true },
        { 927.0f, Handle::None, false },
        { 944.0f, Handle::HighCut, true },
        { 945.0f, Handle::None, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        display.mouseMove (at (display, c.x, c.x));
        EXPECT_EQ (display.getHoveredHandle(), c.hovered);
        EXPECT_TRUE (display.getMouseCursor() == (c.resizeCursor ? juce::MouseCursor::LeftRightResizeCursor : juce::MouseCursor::NormalCursor));
    }

    // Hover brightens a handle resting at its end of the range, and the next refresh sees it.
    display.mouseMove (at (display, 14.0f, 14.0f));
    refresh (display, 40);
    EXPECT_NEAR (display.getModel().getHandleGlow (Handle::LowCut), 1.0f, 1.0e-3f);
    EXPECT_NEAR (display.getModel().getHandleGlow (Handle::HighCut), 0.15f, 1.0e-3f);
}

TEST (AnalyzerComponent, DragsSetTheCutWithinItsRangeInOneGesture)
{
    struct Case
    {
        const char* name;
        const char* id;
        float pressX; // on the handle (or not)
        float dragX; // where the mouse ends up
        float expectedHz;
        int gestures;
    };

    // Kick vs Bass: low cut 30 Hz, high cut 250 Hz.
    const auto lowX = designGeometry.xForFrequency (30.0f), highX = designGeometry.xForFrequency (250.0f);

    const Case cases[] = {
        { "low cut to 120 Hz", ids::lowcut, lowX + 3.0f, designGeometry.xForFrequency (120.0f), 120.0f, 1 },
        { "low cut far left: 20 Hz", ids::lowcut, lowX, -200.0f, 20.0f, 1 },
        { "low cut far right: 20 kHz, past the high cut", ids::lowcut, lowX - 7.0f, 3000.0f, 20000.0f, 1 },
        { "high cut far right: 20 kHz", ids::highcut, highX + 7.0f, 3000.0f, 20000.0f, 1 },
        { "high cut far left: 20 Hz", ids::highcut, highX, -5.0f, 20.0f, 1 },
        { "high cut to 2.5 kHz", ids::highcut, highX - 2.0f, designGeometry.xForFrequency (2500.0f), 2500.0f, 1 },
        { "press on empty space: nothing", ids::lowcut, 600.0f, 14.0f, 30.0f, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyzerScene scene (1, true, kickVsBass);
        auto& display = *scene.analyzer;
        auto* parameter = scene.processor.parameters.getParameter (c.id);
        uitest::GestureRecorder lowGestures (*scene.processor.parameters.getParameter (ids::lowcut));
        uitest::GestureRecorder highGestures (*scene.processor.parameters.getParameter (ids::highcut));
        auto& gestures = juce::String (c.id) == ids::lowcut ? lowGestures : highGestures;
        auto& others = &gestures == &lowGestures ? highGestures : lowGestures;

        display.mouseDown (at (display, c.pressX, c.pressX));
        EXPECT_EQ (gestures.starts, c.gestures);

        // A drag in several steps, as the mouse moves.
        for (int step = 1; step <= 4; ++step)
        {
            const auto x = c.pressX + (c.dragX - c.pressX) * (float) step / 4.0f;
            display.mouseDrag (at (display, x, c.pressX));
        }

        EXPECT_EQ (gestures.ends, 0);
        display.mouseUp (at (display, c.dragX, c.pressX));

        // The mouse reports whole pixels (0.4 % of frequency apart here); the cuts are whole hertz.
        EXPECT_NEAR (parameter->convertFrom0to1 (parameter->getValue()), c.expectedHz, 0.5f + 0.004f * c.expectedHz);
        EXPECT_EQ (gestures.starts, c.gestures);
        EXPECT_EQ (gestures.ends, c.gestures);
        EXPECT_LE (gestures.mostOpen, 1);
        EXPECT_EQ (gestures.values > 0, c.gestures > 0);
        EXPECT_EQ (others.starts + others.ends + others.values, 0);
        EXPECT_EQ (display.getDraggedHandle(), Handle::None);
    }
}

TEST (AnalyzerComponent, EveryStartedGestureEnds)
{
    AnalyzerScene scene (1, true, kickVsBass);
    auto* lowCut = scene.processor.parameters.getParameter (ids::lowcut);
    const auto lowX = designGeometry.xForFrequency (30.0f);

    {
        uitest::GestureRecorder gestures (*lowCut);

        {
            AnalyzerComponent display (scene.processor);
            display.setSize (AnalyzerScene::width, AnalyzerScene::height);

            // A second press without a release in between (another button, a lost mouse-up).
            display.mouseDown (at (display, lowX, lowX));
            display.mouseDown (at (display, lowX, lowX));
            EXPECT_EQ (gestures.starts, 2);
            EXPECT_EQ (gestures.ends, 1);
            EXPECT_EQ (gestures.mostOpen, 1);

            // A drag after the release moves nothing.
            display.mouseUp (at (display, lowX, lowX));
            display.mouseDrag (at (display, 500.0f, lowX));
            EXPECT_EQ (gestures.values, 0);

            // The window closes in the middle of a drag.
            display.mouseDown (at (display, lowX, lowX));
            display.mouseDrag (at (display, 200.0f, lowX));
        }

        EXPECT_EQ (gestures.starts, 3);
        EXPECT_EQ (gestures.ends, 3);
    }
}

//==============================================================================
TEST (AnalyzerComponent, ReadoutAndLabelTexts)
{
    const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

    struct Case
    {
        float value;
        juce::String text;
    };

    const Case reductions[] = { { 0.0f, "0.0" }, { 0.04f, "0.0" }, { 0.06f, minus + "0.1" }, { 3.44f, minus + "3.4" }, { 24.0f, minus + "24.0" }, { -1.0f, "0.0" } };
    const Case cuts[] = { { 20.0f, "20 Hz" }, { 120.0f, "120 Hz" }, { 999.0f, "999 Hz" }, { 1000.0f, "1.0 kHz" }, { 2500.0f, "2.5 kHz" }, { 20000.0f, "20.0 kHz" } };
    const Case releases[] = { { 5.0f, "5 ms" }, { 250.0f, "250 ms" }, { 999.4f, "999 ms" }, { 1000.0f, "1.0 s" }, { 1234.0f, "1.2 s" } };

    for (const auto& c : reductions)
        EXPECT_EQ (AnalyzerComponent::reductionText (c.value), c.text) << c.value;

    for (const auto& c : cuts)
        EXPECT_EQ (AnalyzerComponent::cutFrequencyText (c.value), c.text) << c.value;

    for (const auto& c : releases)
        EXPECT_EQ (AnalyzerComponent::releaseTimeText (c.value), c.text) << c.value;
}

//==============================================================================
TEST (AnalyzerComponent, PaintsAtAnySizeAndRate)
{
    struct Case
    {
        double sampleRate;
        int width, height;
    };

    const Case cases[] = { { 48000.0, 976, 292 }, { 96000.0, 976, 292 }, { 44100.0, 300, 120 }, { 48000.0, 60, 56 }, { 48000.0, 1, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sampleRate) + " Hz, " + juce::String (c.width) + " x " + juce::String (c.height));
        AnalyzerScene scene (0, true, kickVsBass);
        scene.play (0.6);
        scene.processor.setRateAndBufferSizeDetails (c.sampleRate, AnalyzerScene::hostBlock);
        scene.analyzer->setSize (c.width, c.height);
        scene.set (ids::release, 50.0f);
        refresh (*scene.analyzer, 1);

        EXPECT_EQ (translucentPixelsInOpaqueArea (*scene.analyzer), 0);
    }
}

// The window leaves out the panel beneath the display's opaque area; that holds only if every
// paint covers the area with opaque colour, whatever the display shows and at any size.
TEST (AnalyzerComponent, PaintsItsOpaqueAreaOpaquely)
{
    struct Case
    {
        const char* name;
        int engine;
        bool withKey;
        double seconds;
        int width, height;
    };

    const Case cases[] = {
        { "before audio", 1, true, 0.0, AnalyzerScene::width, AnalyzerScene::height },
        { "kick over bass, release curve", 0, true, 2.07, AnalyzerScene::width, AnalyzerScene::height },
        { "routing help", 1, false, 4.0, AnalyzerScene::width, AnalyzerScene::height },
        { "small", 1, true, 2.07, 60, 56 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyzerScene scene (c.engine, c.withKey, kickVsBass);
        auto& display = *scene.analyzer;
        display.setSize (c.width, c.height);
        scene.play (c.seconds);
        scene.set (ids::release, 120.0f);
        refresh (display, 1);

        EXPECT_EQ (translucentPixelsInOpaqueArea (display), 0);

        const auto onClear = uitest::paintComponent (display, juce::Colours::transparentBlack);
        const auto area = display.getOpaqueArea();

        // Only the rounded corners are left out.
        EXPECT_FALSE (area.containsPoint ({ 0, 0 }));
        EXPECT_FALSE (area.containsPoint ({ c.width - 1, c.height - 1 }));
        EXPECT_TRUE (area.containsPoint ({ c.width / 2, 0 }));
        EXPECT_TRUE (area.containsPoint ({ 0, c.height / 2 }));
        EXPECT_LT (onClear.getPixelAt (0, 0).getAlpha(), 255);
    }
}

TEST (AnalyzerComponent, ShadesOutsideTheCarveRange)
{
    // Same display, no audio: only the cuts differ.
    AnalyzerScene open (1, true, defaultPreset), kick (1, true, kickVsBass);
    const auto openImage = uitest::paintComponent (*open.analyzer);
    const auto kickImage = uitest::paintComponent (*kick.analyzer);

    // Left of 30 Hz and right of 250 Hz everything is darkened by half; in between it is not.
    for (const auto hz : { 22.0f, 500.0f, 5000.0f, 19000.0f, 100.0f })
    {
        SCOPED_TRACE (hz);
        const auto x = (int) designGeometry.xForFrequency (hz) + 2;
        const auto y = 180;
        const auto clear = openImage.getPixelAt (x, y), shaded = kickImage.getPixelAt (x, y);
        const bool outside = hz < 30.0f || hz > 250.0f;

        if (outside)
            EXPECT_NEAR (brightness (shaded), brightness (clear) / 2, 2);
        else
            EXPECT_EQ (shaded, clear);
    }
}

TEST (AnalyzerComponent, ShadingHalvesEveryPixelOfCurvesGridAndPanel)
{
    // With audio, the plot right of the high cut must be exactly the open picture with each
    // channel halved (black blended at alpha 128 of 256), on the curves, their fills and glows as
    // on the bare panel and grid: the shading may paint the bare parts straight, never a curve.
    struct Case
    {
        const char* name;
        int engine;
        double seconds;
        float highCutHz;
    };

    const Case cases[] = {
        { "LIVE, kick over bass, 250 Hz", 0, 2.07, 250.0f },
        { "MIX, kick over bass, 250 Hz", 1, 2.07, 250.0f },
        { "LIVE, between kicks, 1 kHz", 0, 2.3, 1000.0f },
        { "MIX, kick over bass, 500 Hz", 1, 2.07, 500.0f },
    };

    // A handle's line, ring and label (8 + 120 pixels beside it) stay out of the comparison.
    constexpr int handleRoom = 140;
    const auto plot = designGeometry.getPlot();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyzerScene scene (c.engine, true, kickVsBass);
        auto& display = *scene.analyzer;
        scene.play (c.seconds);

        const auto& highRange = scene.processor.parameters.getParameter (ids::highcut)->getNormalisableRange();
        scene.set (ids::highcut, highRange.end);
        const auto open = uitest::paintComponent (display);
        scene.set (ids::highcut, c.highCutHz);
        const auto shadedImage = uitest::paintComponent (display);

        int compared = 0, differing = 0;
        std::set<juce::uint32> colours;

        for (int y = (int) std::ceil (plot.getY()); y < (int) std::floor (plot.getBottom()); ++y)
        {
            for (int x = (int) designGeometry.xForFrequency (c.highCutHz) + handleRoom; x < (int) plot.getRight() - handleRoom; ++x)
            {
                const auto before = open.getPixelAt (x, y);
                const auto expected = juce::Colour ((juce::uint8) (before.getRed() >> 1), (juce::uint8) (before.getGreen() >> 1), (juce::uint8) (before.getBlue() >> 1));
                differing += shadedImage.getPixelAt (x, y) != expected ? 1 : 0;
                colours.insert (before.getARGB());
                ++compared;
            }
        }

        EXPECT_GT (compared, 10000);
        EXPECT_GT (colours.size(), 20u); // curves and fills, not only the panel and grid
        EXPECT_EQ (differing, 0);
    }
}

TEST (AnalyzerComponent, ReleaseLegendEntryOnlyWithTheCurve)
{
    AnalyzerScene scene (1, true, kickVsBass);
    auto& display = *scene.analyzer;

    // The sixth legend dot sits after five entries of dot, name and spacing.
    const auto font = lorvane::ui::sansFont (9.0f);
    float x = 16.0f;

    for (const auto* name : { "SIDECHAIN", "TRACK", "REDUCTION", "CONFLICT", "FILTERS" })
        x += 13.0f + lorvane::ui::trackedWidth (font, name, 1.4f) + 20.0f;

    const auto dotX = (int) (x + 3.5f), dotY = 16;
    const juce::Colour green (0xFF3FCF9Eu), panel (0xFF0B0D10u);

    EXPECT_TRUE (uitest::pixelNear (uitest::paintComponent (display), dotX, dotY, panel));

    scene.set (ids::release, 400.0f);
    refresh (display, 1);
    EXPECT_TRUE (uitest::pixelNear (uitest::paintComponent (display), dotX, dotY, green, 40));

    refresh (display, 25);
    EXPECT_TRUE (uitest::pixelNear (uitest::paintComponent (display), dotX, dotY, panel));
}

TEST (AnalyzerComponent, BannerGivesWayToTheRoutingHelp)
{
    // No audio at all: the key is never seen, so the routing help comes in after 60 ticks.
    AnalyzerScene scene (1, true, defaultPreset);
    auto& display = *scene.analyzer;
    refresh (display, 1);
    scene.processor.applyPreset (kickVsBass);
    refresh (display, 1);
    ASSERT_EQ (display.getModel().getHintTicks(), 150);

    // The banner's top edge crosses the plot's centre line 60 pixels above the plot bottom; the
    // routing panel (centred, 104 pixels high here) ends above it. Inside the panel near its
    // left edge there is no text.
    const auto plot = designGeometry.getPlot();
    const juce::Point<int> bannerEdge ((int) plot.getCentreX(), (int) (plot.getBottom() - 60.0f));
    const auto panelTop = plot.getCentreY() - AnalyzerRoutingHelp::panelHeight (1, true) * 0.5f;
    const juce::Point<int> insidePanel ((int) (plot.getCentreX() - 280.0f + 5.0f), (int) (panelTop + 98.0f));
    const juce::Colour panelFill (0xFF14171Cu);

    auto image = uitest::paintComponent (display);
    EXPECT_GT (brightness (image.getPixelAt (bannerEdge.x, bannerEdge.y)), 60);
    EXPECT_FALSE (uitest::pixelNear (image, insidePanel.x, insidePanel.y, panelFill, 2));

    // At half strength or more the banner is gone and the panel is there.
    while (display.getModel().getOverlayAlpha() < 0.5f)
        refresh (display, 1);

    image = uitest::paintComponent (display);
    EXPECT_GT (display.getModel().getHintTicks(), 0);
    EXPECT_LT (brightness (image.getPixelAt (bannerEdge.x, bannerEdge.y)), 40);

    refresh (display, 60);
    image = uitest::paintComponent (display);
    EXPECT_TRUE (uitest::pixelNear (image, insidePanel.x, insidePanel.y, panelFill, 3));
}
} // namespace
