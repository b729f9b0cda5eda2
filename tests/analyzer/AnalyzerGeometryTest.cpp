#include <analyzer/AnalyzerGeometry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using Scale = AnalyzerGeometry::Scale;
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

/** The vertices of a path, in order. */
std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;

    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);

    return points;
}

//==============================================================================
TEST (AnalyzerGeometry, PlotAreaFollowsTheSize)
{
    struct Case
    {
        int width, height;
        juce::Rectangle<float> plot;
    };

    // 14 left, 40 right (26 of them for the dB labels); 32 on top, 20 below (18 for labels).
    const Case cases[] = {
        { 976, 292, { 14.0f, 32.0f, 922.0f, 240.0f } },
        { 100, 60, { 14.0f, 32.0f, 46.0f, 8.0f } },
        { 54, 52, { 14.0f, 32.0f, 0.0f, 0.0f } },
        { 10, 10, { 14.0f, 32.0f, 0.0f, 0.0f } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AnalyzerGeometry (c.width, c.height).getPlot(), c.plot) << c.width << " x " << c.height;
}

TEST (AnalyzerGeometry, FrequencyAxisIsLogarithmicFrom20HzTo20kHz)
{
    const AnalyzerGeometry geometry (976, 292);

    struct Case
    {
        float hz, x;
    };

    const Case cases[] = {
        { 20.0f, 14.0f },
        { 200.0f, 14.0f + 922.0f / 3.0f },
        { 2000.0f, 14.0f + 922.0f * 2.0f / 3.0f },
        { 20000.0f, 936.0f },
        { 632.45553f, 14.0f + 461.0f }, // the geometric middle
        { 10.0f, 14.0f }, // clamped on both sides
        { 0.0f, 14.0f },
        { -5.0f, 14.0f },
        { nan, 14.0f },
        { 40000.0f, 936.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (geometry.xForFrequency (c.hz), c.x, 1.0e-3f) << c.hz << " Hz";
}

TEST (AnalyzerGeometry, MouseXMapsBackToFrequency)
{
    const AnalyzerGeometry geometry (976, 292);

    for (const auto hz : { 20.0f, 47.0f, 120.0f, 1000.0f, 6500.0f, 20000.0f })
        EXPECT_NEAR (geometry.frequencyForX (geometry.xForFrequency (hz)), hz, hz * 1.0e-5f);

    // Left of the plot gives 20 Hz, right of it 20 kHz.
    EXPECT_FLOAT_EQ (geometry.frequencyForX (-100.0f), 20.0f);
    EXPECT_FLOAT_EQ (geometry.frequencyForX (13.0f), 20.0f);
    EXPECT_NEAR (geometry.frequencyForX (950.0f), 20000.0f, 0.01f);
    EXPECT_NEAR (geometry.frequencyForX (5000.0f), 20000.0f, 0.01f);

    // Without a plot the mouse is on one end or the other.
    const AnalyzerGeometry none (40, 40);
    EXPECT_FLOAT_EQ (none.frequencyForX (0.0f), 20.0f);
    EXPECT_FLOAT_EQ (none.frequencyForX (30.0f), 20000.0f);
}

TEST (AnalyzerGeometry, LevelAndReductionScales)
{
    const AnalyzerGeometry geometry (976, 292); // plot from y 32 to 272

    struct Case
    {
        Scale scale;
        float db, y;
    };

    const Case cases[] = {
        { Scale::Level, 0.0f, 32.0f },
        { Scale::Level, -40.0f, 152.0f },
        { Scale::Level, -80.0f, 272.0f },
        { Scale::Level, -90.0f, 272.0f }, // below the scale: on the bottom
        { Scale::Level, -118.0f, 272.0f },
        { Scale::Level, 3.0f, 32.0f }, // above it: on the top
        { Scale::Level, nan, 272.0f },
        { Scale::Reduction, 0.0f, 32.0f }, // no reduction on the top edge
        { Scale::Reduction, -13.0f, 152.0f },
        { Scale::Reduction, -26.0f, 272.0f },
        { Scale::Reduction, -30.0f, 272.0f },
        { Scale::Reduction, 2.0f, 32.0f },
        { Scale::Reduction, nan, 32.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale == Scale::Level ? "level " : "reduction ") + juce::String (c.db));
        EXPECT_NEAR (geometry.yFor (c.scale, c.db), c.y, 1.0e-4f);
    }

    EXPECT_FLOAT_EQ (geometry.yForLevel (-12.0f), geometry.yFor (Scale::Level, -12.0f));
    EXPECT_FLOAT_EQ (geometry.yForReduction (-12.0f), geometry.yFor (Scale::Reduction, -12.0f));
}

TEST (AnalyzerGeometry, PointSpacingFollowsTheSampleRate)
{
    EXPECT_FLOAT_EQ (AnalyzerGeometry::pointSpacingHz (48000.0), 46.875f);
    EXPECT_FLOAT_EQ (AnalyzerGeometry::pointSpacingHz (96000.0), 93.75f);
    EXPECT_FLOAT_EQ (AnalyzerGeometry::pointSpacingHz (44100.0), 43.066406f);
    EXPECT_FLOAT_EQ (AnalyzerGeometry::pointSpacingHz (0.0), 43.066406f);
    EXPECT_FLOAT_EQ (AnalyzerGeometry::pointSpacingHz (-1.0), 43.066406f);
}

TEST (AnalyzerGeometry, ReleaseByFrequencyAndItsScale)
{
    const auto root10 = std::sqrt (10.0f);

    struct Case
    {
        float releaseMs, tiltPercent, hz, expectedMs;
    };

    const Case cases[] = {
        { 150.0f, 0.0f, 60.0f, 150.0f },
        { 150.0f, 0.0f, 10000.0f, 150.0f },
        { 100.0f, 100.0f, 1000.0f, 100.0f },
        { 100.0f, 100.0f, 100.0f, 100.0f * root10 }, // longer in the lows
        { 100.0f, 100.0f, 10000.0f, 100.0f / root10 },
        { 100.0f, -100.0f, 100.0f, 100.0f / root10 }, // negative tilt reverses it
        { 100.0f, 50.0f, 250.0f, 141.42136f }, // two octaves down at half tilt
    };

    for (const auto& c : cases)
        EXPECT_NEAR (AnalyzerGeometry::releaseAtFrequency (c.releaseMs, c.tiltPercent, c.hz), c.expectedMs, c.expectedMs * 1.0e-5f)
            << c.releaseMs << " ms, " << c.tiltPercent << " %, " << c.hz << " Hz";

    // 5 ms at the top of the band (plot top + 14), 4 s at its bottom (plot bottom - 14).
    const AnalyzerGeometry geometry (976, 292);
    EXPECT_FLOAT_EQ (geometry.yForReleaseTime (5.0f), 46.0f);
    EXPECT_FLOAT_EQ (geometry.yForReleaseTime (1.0f), 46.0f);
    EXPECT_FLOAT_EQ (geometry.yForReleaseTime (4000.0f), 258.0f);
    EXPECT_FLOAT_EQ (geometry.yForReleaseTime (60000.0f), 258.0f);
    EXPECT_NEAR (geometry.yForReleaseTime (std::sqrt (5.0f * 4000.0f)), 152.0f, 1.0e-3f);
}

//==============================================================================
TEST (AnalyzerGeometry, CurvesRunFlatToThePlotEdges)
{
    const AnalyzerGeometry geometry (976, 292);
    const auto plot = geometry.getPlot();

    std::vector<float> values (513);

    for (size_t i = 0; i < values.size(); ++i)
        values[i] = -0.1f * (float) i; // falling with frequency; point 0 is 0 dB

    struct Case
    {
        const char* name;
        float spacingHz;
        int count;
        int firstPoint, lastPoint; // the first and last point drawn
    };

    const Case cases[] = {
        { "48 kHz", 46.875f, 513, 1, 426 }, // 426 * 46.875 = 19968.75 Hz
        { "96 kHz: points above 20 kHz left out", 93.75f, 513, 1, 213 },
        { "10.24 kHz: 10 Hz left out, 20 Hz kept", 10.0f, 513, 2, 512 },
        { "a short analysis", 46.875f, 100, 1, 99 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto vertices = verticesOf (geometry.curveThrough (values.data(), c.count, c.spacingHz, Scale::Level));
        ASSERT_EQ ((int) vertices.size(), c.lastPoint - c.firstPoint + 3);

        // Flat from the left edge to the first point, and from the last point to the right edge.
        const auto firstY = geometry.yForLevel (values[(size_t) c.firstPoint]);
        const auto lastY = geometry.yForLevel (values[(size_t) c.lastPoint]);
        EXPECT_EQ (vertices.front(), juce::Point<float> (plot.getX(), firstY));
        EXPECT_EQ (vertices[1], juce::Point<float> (geometry.xForFrequency ((float) c.firstPoint * c.spacingHz), firstY));
        EXPECT_EQ (vertices[vertices.size() - 2], juce::Point<float> (geometry.xForFrequency ((float) c.lastPoint * c.spacingHz), lastY));
        EXPECT_EQ (vertices.back(), juce::Point<float> (plot.getRight(), lastY));

        for (const auto& v : vertices)
        {
            EXPECT_GE (v.x, plot.getX());
            EXPECT_LE (v.x, plot.getRight());
        }
    }

    // Point 0 (0 Hz) and a curve without any point on the axis draw nothing.
    EXPECT_TRUE (geometry.curveThrough (values.data(), 1, 46.875f, Scale::Level).isEmpty());
    EXPECT_TRUE (geometry.curveThrough (values.data(), 0, 46.875f, Scale::Level).isEmpty());
    EXPECT_TRUE (geometry.curveThrough (values.data(), 513, 30000.0f, Scale::Level).isEmpty());
}

TEST (AnalyzerGeometry, CurvesUseTheirScale)
{
    const AnalyzerGeometry geometry (976, 292);
    const std::vector<float> values { 0.0f, -90.0f, 3.0f, -13.0f };

    const auto levels = verticesOf (geometry.curveThrough (values.data(), 4, 46.875f, Scale::Level));
    const auto cuts = verticesOf (geometry.curveThrough (values.data(), 4, 46.875f, Scale::Reduction));
    ASSERT_EQ (levels.size(), 5u);
    ASSERT_EQ (cuts.size(), 5u);

    const float levelYs[] = { 272.0f, 272.0f, 32.0f, 32.0f + 240.0f * 13.0f / 80.0f, 32.0f + 240.0f * 13.0f / 80.0f };
    const float cutYs[] = { 272.0f, 272.0f, 32.0f, 152.0f, 152.0f };

    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR (levels[i].y, levelYs[i], 1.0e-3f) << i;
        EXPECT_NEAR (cuts[i].y, cutYs[i], 1.0e-3f) << i;
    }
}

//==============================================================================
TEST (AnalyzerGeometry, ConflictGlowIsSmoothedAndHalfThePlotHigh)
{
    const AnalyzerGeometry geometry (976, 292);
    const auto plot = geometry.getPlot();
    std::vector<float> conflict (513, 0.0f);
    float largest = -1.0f;

    // No conflict: a flat area on the bottom.
    auto area = geometry.conflictArea (conflict.data(), 513, 46.875f, largest);
    EXPECT_EQ (largest, 0.0f);
    EXPECT_EQ (area.getBounds().getHeight(), 0.0f);

    // Full conflict everywhere: the smoothing starts from 0 at the left edge and climbs to half
    // the plot height; every 2 pixels there is a vertex.
    std::fill (conflict.begin(), conflict.end(), 1.0f);
    area = geometry.conflictArea (conflict.data(), 513, 46.875f, largest);
    EXPECT_GT (largest, 0.999f);
    EXPECT_LE (largest, 1.0f);

    const auto vertices = verticesOf (area);
    ASSERT_EQ (vertices.size(), 1u + 462u + 1u); // start, x = 14, 16 ... 936, closing corner
    EXPECT_EQ (vertices.front(), juce::Point<float> (plot.getX(), plot.getBottom()));
    EXPECT_NEAR (vertices[1].y, plot.getBottom() - 0.5f * plot.getHeight() * (0.0625f * 2.5f), 1.0e-3f); // s = 0.25 on the first step
    EXPECT_NEAR (vertices[vertices.size() - 2].y, plot.getBottom() - 0.5f * plot.getHeight(), 0.01f);
    EXPECT_EQ (vertices.back(), juce::Point<float> (plot.getRight(), plot.getBottom()));

    // A conflict at one point shows to the right of it, where the smoothing carries it.
    std::fill (conflict.begin(), conflict.end(), 0.0f);
    conflict[21] = 1.0f; // 984 Hz at 48 kHz
    area = geometry.conflictArea (conflict.data(), 513, 46.875f, largest);
    EXPECT_GT (largest, 0.03f);
    const auto peak = verticesOf (area);
    const auto highest = std::min_element (peak.begin(), peak.end(), [] (auto a, auto b)
                                           { return a.y < b.y; });
    EXPECT_GT (highest->x, geometry.xForFrequency (21.0f * 46.875f) - 1.0f);
    EXPECT_LT (highest->x, geometry.xForFrequency (22.0f * 46.875f) + 12.0f);

    // Values outside 0 to 1 and NaN do not raise it beyond half the plot.
    std::fill (conflict.begin(), conflict.end(), 5.0f);
    conflict[30] = nan;
    area = geometry.conflictArea (conflict.data(), 513, 46.875f, largest);
    EXPECT_LE (largest, 1.0f);
    EXPECT_GE (area.getBounds().getY(), plot.getBottom() - 0.5f * plot.getHeight() - 1.0e-3f);

    // Nothing to draw without points or without a plot.
    EXPECT_TRUE (geometry.conflictArea (conflict.data(), 0, 46.875f, largest).isEmpty());
    EXPECT_TRUE (AnalyzerGeometry (40, 40).conflictArea (conflict.data(), 513, 46.875f, largest).isEmpty());
}
} // namespace

//==============================================================================
// Spectra lie on the floor and reductions on the top edge over long stretches: the inside of a
// run of points at the same height becomes one line, and the curve still paints the same pixels
// as the line through every point.
TEST (AnalyzerGeometry, InsidesOfLevelRunsAreLeftOutForTheSamePixels)
{
    const AnalyzerGeometry geometry (976, 292);
    const auto plot = geometry.getPlot();
    constexpr float spacingHz = 46.875f; // 48 kHz
    constexpr int count = 513, lastOnAxis = 426; // 426 * 46.875 = 19968.75 Hz

    // Floor at both ends, a step, a slope, a plateau, a single point off the floor and a run
    // that reaches the right edge.
    std::vector<float> values ((size_t) count, -100.0f);

    for (int i = 40; i < 60; ++i)
        values[(size_t) i] = -30.0f;

    for (int i = 60; i < 90; ++i)
        values[(size_t) i] = -30.0f - 0.5f * (float) (i - 60);

    values[200] = -20.0f;

    for (int i = 300; i < count; ++i)
        values[(size_t) i] = -50.0f;

    struct Case
    {
        const char* name;
        Scale scale;
        std::vector<float> values;
    };

    std::vector<float> cuts (values);

    for (auto& v : cuts)
        v = v < -90.0f ? 0.0f : v * 0.3f; // no reduction is the top edge

    const Case cases[] = { { "levels", Scale::Level, values }, { "reductions", Scale::Reduction, cuts } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // The line through every point, as drawn before runs were merged.
        std::vector<juce::Point<float>> all;
        all.emplace_back (plot.getX(), geometry.yFor (c.scale, c.values[1]));

        for (int i = 1; i <= lastOnAxis; ++i)
            all.emplace_back (geometry.xForFrequency ((float) i * spacingHz), geometry.yFor (c.scale, c.values[(size_t) i]));

        all.emplace_back (plot.getRight(), all.back().y);

        juce::Path full;
        full.startNewSubPath (all.front());

        for (size_t i = 1; i < all.size(); ++i)
            full.lineTo (all[i]);

        // A vertex is left out exactly when two neighbours on each side are level with it.
        std::vector<juce::Point<float>> kept;

        for (size_t i = 0; i < all.size(); ++i)
        {
            bool inside = i >= 2 && i + 2 < all.size();

            for (size_t k = i - 2; inside && k <= i + 2; ++k)
                inside = all[k].y == all[i].y;

            if (! inside)
                kept.push_back (all[i]);
        }

        const auto merged = geometry.curveThrough (c.values.data(), count, spacingHz, c.scale);
        EXPECT_EQ (verticesOf (merged), kept);
        EXPECT_LT (kept.size(), all.size() / 4);

        // Filled as the display fills its areas and stroked as thin and as thick as it strokes
        // its curves, at the window's smallest, design and largest scales.
        for (const auto scale : { 0.75f, 1.0f, 1.5f })
        {
            for (const auto thickness : { 0.0f, 1.3f, 5.0f })
            {
                SCOPED_TRACE (juce::String (scale) + "x, thickness " + juce::String (thickness));
                const auto paint = [&] (const juce::Path& curve)
                {
                    juce::Image image (juce::Image::ARGB, (int) std::ceil (976.0f * scale), (int) std::ceil (292.0f * scale), true, juce::SoftwareImageType());
                    juce::Graphics g (image);
                    g.addTransform (juce::AffineTransform::scale (scale));
                    g.setColour (juce::Colour (0x805FA8D3u));

                    if (thickness > 0.0f)
                    {
                        g.strokePath (curve, { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt });
                    }
                    else
                    {
                        auto area = curve;
                        area.lineTo (plot.getRight(), plot.getBottom());
                        area.lineTo (plot.getX(), plot.getBottom());
                        area.closeSubPath();
                        g.fillPath (area);
                    }

                    return image;
                };

                const auto expected = paint (full), actual = paint (merged);
                int differing = 0, largest = 0;

                for (int y = 0; y < expected.getHeight(); ++y)
                {
                    for (int x = 0; x < expected.getWidth(); ++x)
                    {
                        const auto a = expected.getPixelAt (x, y), b = actual.getPixelAt (x, y);
                        const auto d = juce::jmax (std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()));
                        differing += d > 0 ? 1 : 0;
                        largest = juce::jmax (largest, d);
                    }
                }

                EXPECT_EQ (differing, 0) << "largest " << largest;
            }
        }
    }
}
