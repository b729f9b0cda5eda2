#include "AnalyzerTestSupport.h"

#include <cmath>

namespace
{
using analyzertest::allEqual;
using analyzertest::FakeEngine;
using Handle = AnalyzerModel::Handle;
constexpr int allPoints = AnalyzerModel::numPoints;

//==============================================================================
TEST (AnalyzerModel, StartsSilentWithoutPoints)
{
    const AnalyzerModel model;
    EXPECT_EQ (model.getPointCount(), 0);
    EXPECT_TRUE (allEqual (model.getSidechainLevels(), allPoints, -80.0f));
    EXPECT_TRUE (allEqual (model.getSidechainPeaks(), allPoints, -80.0f));
    EXPECT_TRUE (allEqual (model.getTrackLevels(), allPoints, -80.0f));
    EXPECT_TRUE (allEqual (model.getTrackPeaks(), allPoints, -80.0f));
    EXPECT_TRUE (allEqual (model.getReductions(), allPoints, 0.0f));
    EXPECT_TRUE (allEqual (model.getConflict(), allPoints, 0.0f));
    EXPECT_FLOAT_EQ (model.getHandleGlow (Handle::LowCut), 0.15f);
    EXPECT_FLOAT_EQ (model.getHandleGlow (Handle::HighCut), 0.15f);
    EXPECT_FLOAT_EQ (model.getHandleGlow (Handle::None), 0.0f);
    EXPECT_FLOAT_EQ (model.getReductionGlow(), 0.35f);
    EXPECT_EQ (model.getReleaseCurveAlpha(), 0.0f);
    EXPECT_EQ (model.getOverlayAlpha(), 0.0f);
    EXPECT_EQ (model.getHintTicks(), 0);
    EXPECT_TRUE (model.getLastPresetName().isEmpty());
}

//==============================================================================
// Which engine each array comes from, for every combination of active engine and analyses.
TEST (AnalyzerModel, PullCombinesTheEnginesAnalyses)
{
    // LIVE publishes sidechain -10, reduction -6, conflict 0.25, track -20; MIX -30, -12, 0.75, -40.
    struct Case
    {
        const char* name;
        bool liveActive, liveReady, mixReady;
        int expectedCount;
        float sidechain, reduction, conflict, track;
    };

    const Case cases[] = {
        { "MIX active: all from MIX", false, true, true, allPoints, -30.0f, -12.0f, 0.75f, -40.0f },
        { "MIX active without analysis: nothing", false, true, false, 0, -80.0f, 0.0f, 0.0f, -80.0f },
        { "LIVE active: reductions from LIVE, the rest from MIX", true, true, true, allPoints, -30.0f, -6.0f, 0.75f, -40.0f },
        { "LIVE active, MIX not ready: all from LIVE", true, true, false, allPoints, -10.0f, -6.0f, 0.25f, -20.0f },
        { "LIVE active, LIVE not ready: MIX without reductions", true, false, true, allPoints, -30.0f, 0.0f, 0.75f, -40.0f },
        { "LIVE active, neither ready: nothing", true, false, false, 0, -80.0f, 0.0f, 0.0f, -80.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FakeEngine live, mix;

        if (c.liveReady)
            live.publish (-10.0f, -6.0f, 0.25f, -20.0f);

        if (c.mixReady)
            mix.publish (-30.0f, -12.0f, 0.75f, -40.0f);

        AnalyzerModel model;
        model.pullAnalysis (live, mix, c.liveActive);

        EXPECT_EQ (model.getPointCount(), c.expectedCount);
        EXPECT_TRUE (allEqual (model.getSidechainLevels(), allPoints, c.sidechain));
        EXPECT_TRUE (allEqual (model.getReductions(), allPoints, c.reduction));
        EXPECT_TRUE (allEqual (model.getConflict(), allPoints, c.conflict));
        EXPECT_TRUE (allEqual (model.getTrackLevels(), allPoints, c.track));

        // Never more than the grid asked for, and always all four arrays.
        EXPECT_EQ (mix.largestRequest, allPoints);
        EXPECT_EQ (live.largestRequest, c.liveActive ? allPoints : 0);
        EXPECT_FALSE (mix.nullArrays || live.nullArrays);
    }
}

TEST (AnalyzerModel, LiveReductionsZeroedOnlyOverMixPointsWhenLiveHasNone)
{
    // A previous refresh left reductions everywhere; MIX now publishes fewer points than the grid.
    FakeEngine live (-10.0f, -6.0f, 0.25f, -20.0f), mix (-30.0f, -12.0f, 0.75f, -40.0f);
    AnalyzerModel model;
    model.pullAnalysis (live, mix, true);

    FakeEngine silentLive;
    mix.publish (-30.0f, -12.0f, 0.75f, -40.0f, 100);
    model.pullAnalysis (silentLive, mix, true);

    EXPECT_EQ (model.getPointCount(), 100);
    EXPECT_TRUE (allEqual (model.getReductions(), 100, 0.0f));
    EXPECT_EQ (model.getReductions()[100], -6.0f); // beyond the valid points: left as it was
}

TEST (AnalyzerModel, NoAnalysisKeepsBuffersAndPeaks)
{
    FakeEngine live, mix (-30.0f, -12.0f, 0.75f, -40.0f);
    AnalyzerModel model;
    model.pullAnalysis (live, mix, false);
    model.updatePeaks();

    // The engine is replaced by one without analysis (as before its first frame).
    FakeEngine fresh;
    model.pullAnalysis (live, fresh, false);
    model.updatePeaks();

    EXPECT_EQ (model.getPointCount(), 0);
    EXPECT_TRUE (allEqual (model.getSidechainLevels(), allPoints, -30.0f));
    EXPECT_TRUE (allEqual (model.getSidechainPeaks(), allPoints, -30.0f));
    EXPECT_TRUE (allEqual (model.getTrackPeaks(), allPoints, -40.0f));
}

//==============================================================================
TEST (AnalyzerModel, PeaksRiseAtOnceAndFallFifteenPercentOfTheGap)
{
    FakeEngine live, mix (-20.0f, 0.0f, 0.0f, -20.0f);
    AnalyzerModel model;

    const auto tick = [&] (float level)
    {
        mix.publish (level, 0.0f, 0.0f, level);
        model.pullAnalysis (live, mix, false);
        model.updatePeaks();
    };

    struct Step
    {
        float level, expectedPeak;
    };

    // peak <- -100 + (peak + 100) * 0.85 while the level is lower; a louder level replaces it.
    const Step steps[] = { { -20.0f, -20.0f }, { -100.0f, -32.0f }, { -100.0f, -42.2f }, { -10.0f, -10.0f }, { -10.0f, -10.0f }, { -60.0f, -17.5f } };

    for (const auto& step : steps)
    {
        tick (step.level);
        EXPECT_NEAR (model.getSidechainPeaks()[5], step.expectedPeak, 1.0e-4f);
        EXPECT_NEAR (model.getTrackPeaks()[512], step.expectedPeak, 1.0e-4f);
    }
}

TEST (AnalyzerModel, PeaksMoveOnlyAtValidPoints)
{
    FakeEngine live, mix (-20.0f, 0.0f, 0.0f, -20.0f, 10);
    AnalyzerModel model;
    model.pullAnalysis (live, mix, false);
    model.updatePeaks();

    EXPECT_EQ (model.getSidechainPeaks()[9], -20.0f);
    EXPECT_EQ (model.getSidechainPeaks()[10], -80.0f);
    EXPECT_EQ (model.getTrackPeaks()[10], -80.0f);
}

//==============================================================================
TEST (AnalyzerModel, HandleGlowTargets)
{
    struct Case
    {
        const char* name;
        float lowHz, highHz;
        Handle hovered, dragged;
        float lowTarget, highTarget;
    };

    const Case cases[] = {
        { "both at the ends", 20.0f, 20000.0f, Handle::None, Handle::None, 0.15f, 0.15f },
        { "on the thresholds", 21.5f, 19500.0f, Handle::None, Handle::None, 0.15f, 0.15f },
        { "just inside", 21.6f, 19499.0f, Handle::None, Handle::None, 1.0f, 1.0f },
        { "low hovered", 20.0f, 20000.0f, Handle::LowCut, Handle::None, 1.0f, 0.15f },
        { "high dragged", 20.0f, 20000.0f, Handle::None, Handle::HighCut, 0.15f, 1.0f },
        { "low hovered, high dragged", 20.0f, 20000.0f, Handle::LowCut, Handle::HighCut, 1.0f, 1.0f },
        { "kick vs bass range", 30.0f, 250.0f, Handle::None, Handle::None, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AnalyzerModel model;

        // One step closes 20 % of the gap from 0.15.
        model.updateHandleGlow (c.lowHz, c.highHz, c.hovered, c.dragged);
        EXPECT_NEAR (model.getHandleGlow (Handle::LowCut), 0.15f + (c.lowTarget - 0.15f) * 0.2f, 1.0e-6f);
        EXPECT_NEAR (model.getHandleGlow (Handle::HighCut), 0.15f + (c.highTarget - 0.15f) * 0.2f, 1.0e-6f);

        for (int i = 0; i < 100; ++i)
            model.updateHandleGlow (c.lowHz, c.highHz, c.hovered, c.dragged);

        EXPECT_NEAR (model.getHandleGlow (Handle::LowCut), c.lowTarget, 1.0e-4f);
        EXPECT_NEAR (model.getHandleGlow (Handle::HighCut), c.highTarget, 1.0e-4f);
    }
}

TEST (AnalyzerModel, ReductionGlowTargets)
{
    struct Case
    {
        float deepestDb; // the deepest valid reduction, as a positive cut
        float target;
    };

    // Half the deepest cut, at least 0.3, at most 1: saturates at 2 dB.
    const Case cases[] = { { 0.0f, 0.3f }, { 0.4f, 0.3f }, { 0.6f, 0.3f }, { 1.0f, 0.5f }, { 1.5f, 0.75f }, { 2.0f, 1.0f }, { 12.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.deepestDb);
        FakeEngine live, mix (-30.0f, -0.1f, 0.0f, -40.0f);
        mix.reduction[200] = -c.deepestDb;
        AnalyzerModel model;
        model.pullAnalysis (live, mix, false);

        model.updateReductionGlow();
        EXPECT_NEAR (model.getReductionGlow(), 0.35f + (c.target - 0.35f) * 0.15f, 1.0e-6f);

        for (int i = 0; i < 200; ++i)
            model.updateReductionGlow();

        EXPECT_NEAR (model.getReductionGlow(), c.target, 1.0e-4f);
    }
}

TEST (AnalyzerModel, ReductionGlowIgnoresPointsBeyondTheCount)
{
    FakeEngine live, mix (-30.0f, 0.0f, 0.0f, -40.0f);
    mix.reduction[400] = -10.0f;
    AnalyzerModel model;

    mix.points = 300; // the deep point lies beyond what the engine publishes
    model.pullAnalysis (live, mix, false);

    for (int i = 0; i < 200; ++i)
        model.updateReductionGlow();

    EXPECT_NEAR (model.getReductionGlow(), 0.3f, 1.0e-4f);
}

//==============================================================================
TEST (AnalyzerModel, ReleaseCurveShowsAtFullStrengthThenFadesIn25Ticks)
{
    AnalyzerModel model;
    model.updateReleaseCurve (true);
    EXPECT_EQ (model.getReleaseCurveAlpha(), 1.0f);

    for (int tick = 1; tick <= 24; ++tick)
    {
        model.updateReleaseCurve (false);
        EXPECT_NEAR (model.getReleaseCurveAlpha(), 1.0f - 0.04f * (float) tick, 1.0e-5f) << "tick " << tick;
    }

    model.updateReleaseCurve (false);
    EXPECT_EQ (model.getReleaseCurveAlpha(), 0.0f); // gone on the 25th tick, not a rounding residue

    model.updateReleaseCurve (false);
    EXPECT_EQ (model.getReleaseCurveAlpha(), 0.0f);

    // A change in the middle of the fade brings it back at once.
    model.updateReleaseCurve (true);
    model.updateReleaseCurve (false);
    model.updateReleaseCurve (true);
    EXPECT_EQ (model.getReleaseCurveAlpha(), 1.0f);
}

//==============================================================================
TEST (AnalyzerModel, OverlayFadesInFromThe61stTickWithoutSidechain)
{
    AnalyzerModel model;

    for (int tick = 1; tick <= 60; ++tick)
    {
        model.updateOverlay (false);
        ASSERT_EQ (model.getOverlayAlpha(), 0.0f) << "tick " << tick;
        ASSERT_EQ (model.getTicksWithoutSidechain(), tick);
    }

    model.updateOverlay (false); // the 61st tick
    EXPECT_NEAR (model.getOverlayAlpha(), 0.15f, 1.0e-6f);
    model.updateOverlay (false);
    EXPECT_NEAR (model.getOverlayAlpha(), 0.15f + 0.85f * 0.15f, 1.0e-6f);

    for (int tick = 0; tick < 100; ++tick)
        model.updateOverlay (false);

    EXPECT_GT (model.getOverlayAlpha(), 0.999f);

    // Signal arrives: the count restarts and the overlay fades out by 15 % a tick.
    const auto before = model.getOverlayAlpha();
    model.updateOverlay (true);
    EXPECT_EQ (model.getTicksWithoutSidechain(), 0);
    EXPECT_NEAR (model.getOverlayAlpha(), before * 0.85f, 1.0e-6f);

    // Losing it again starts the two seconds afresh: the fade-out continues meanwhile.
    for (int tick = 1; tick <= 60; ++tick)
        model.updateOverlay (false);

    EXPECT_NEAR (model.getOverlayAlpha(), before * std::pow (0.85f, 61.0f), 1.0e-5f);
}

TEST (AnalyzerModel, TicksWithoutSidechainStopAtOneThousand)
{
    AnalyzerModel model;

    for (int tick = 0; tick < 1500; ++tick)
        model.updateOverlay (false);

    EXPECT_EQ (model.getTicksWithoutSidechain(), 1000);
    EXPECT_GT (model.getOverlayAlpha(), 0.999f);
}

//==============================================================================
TEST (AnalyzerModel, PresetHintNotOnFirstSightThen150Ticks)
{
    AnalyzerModel model;
    int hintsAsked = 0;
    const auto hint = [&hintsAsked] (const char* text)
    {
        return [&hintsAsked, text]
        {
            ++hintsAsked;
            return juce::String (text);
        };
    };

    // Opening the display adopts the current preset without a banner.
    model.updatePresetHint ("Default", hint ("INSERT ON: A"));
    EXPECT_EQ (model.getHintTicks(), 0);
    EXPECT_EQ (model.getLastPresetName(), "Default");
    EXPECT_EQ (model.getHintText(), "INSERT ON: A");

    model.updatePresetHint ("Default", hint ("unused"));
    EXPECT_EQ (model.getHintTicks(), 0);
    EXPECT_EQ (hintsAsked, 1); // the hint is asked for only when the name changes

    // Another preset: five seconds of banner, counting down to 0 and staying there.
    model.updatePresetHint ("Kick vs Bass", hint ("INSERT ON: BASS"));
    EXPECT_EQ (model.getHintTicks(), 150);
    EXPECT_EQ (model.getHintText(), "INSERT ON: BASS");

    for (int tick = 1; tick <= 160; ++tick)
        model.updatePresetHint ("Kick vs Bass", hint ("unused"));

    EXPECT_EQ (model.getHintTicks(), 0);
    EXPECT_EQ (hintsAsked, 2);

    // A change in the middle of a banner restarts it.
    model.updatePresetHint ("Vocal Clarity", hint ("INSERT ON: MUSIC BUS"));
    model.updatePresetHint ("Vocal Clarity", hint ("unused"));
    model.updatePresetHint ("Default", hint ("INSERT ON: A"));
    EXPECT_EQ (model.getHintTicks(), 150);
}

//==============================================================================
TEST (AnalyzerModel, HitTestPicksTheNearerHandleWithin8Pixels)
{
    // Cuts at 20 Hz and 20 kHz sit exactly on the plot's edges, x = 14 and x = width - 40, so
    // the distances below are exact. A 70-pixel display has its two edges 16 pixels apart.
    struct Case
    {
        const char* name;
        int width;
        float lowHz, highHz, mouseX;
        Handle expected;
        float distance;
    };

    const Case cases[] = {
        { "exactly between, 16 px apart: a tie goes to the low cut", 70, 20.0f, 20000.0f, 22.0f, Handle::LowCut, 8.0f },
        { "one pixel nearer the high cut", 70, 20.0f, 20000.0f, 23.0f, Handle::HighCut, 7.0f },
        { "handles on top of each other: low cut", 976, 1000.0f, 1000.0f, 539.0f, Handle::LowCut, -1.0f },
        { "on the low cut", 976, 20.0f, 20000.0f, 14.0f, Handle::LowCut, 0.0f },
        { "8 px right of the low cut", 976, 20.0f, 20000.0f, 22.0f, Handle::LowCut, 8.0f },
        { "9 px right of the low cut", 976, 20.0f, 20000.0f, 23.0f, Handle::None, 9.0f },
        { "8 px left of the low cut, outside the plot", 976, 20.0f, 20000.0f, 6.0f, Handle::LowCut, 8.0f },
        { "9 px left of the low cut", 976, 20.0f, 20000.0f, 5.0f, Handle::None, 9.0f },
        { "8 px left of the high cut", 976, 20.0f, 20000.0f, 928.0f, Handle::HighCut, 8.0f },
        { "9 px left of the high cut", 976, 20.0f, 20000.0f, 927.0f, Handle::None, 9.0f },
        { "8 px right of the high cut", 976, 20.0f, 20000.0f, 944.0f, Handle::HighCut, 8.0f },
        { "9 px right of the high cut", 976, 20.0f, 20000.0f, 945.0f, Handle::None, 9.0f },
        { "low cut dragged past the high cut", 976, 20000.0f, 20.0f, 930.0f, Handle::LowCut, 6.0f },
        { "far from both", 976, 20.0f, 20000.0f, 475.0f, Handle::None, 461.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const AnalyzerGeometry geometry (c.width, 292);
        const auto hit = AnalyzerModel::hitTest (geometry, c.mouseX, c.lowHz, c.highHz);
        EXPECT_EQ (hit.handle, c.expected);

        const auto distance = c.distance >= 0.0f ? c.distance : std::abs (c.mouseX - geometry.xForFrequency (c.lowHz));
        EXPECT_FLOAT_EQ (hit.distance, distance);
    }
}
} // namespace
