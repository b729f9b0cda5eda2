#include "AnalyzerGeometry.h"

#include <cmath>
#include <vector>

namespace
{
/** Decades of the frequency axis, as a natural logarithm: ln (20 kHz / 20 Hz). */
const float axisLogSpan = std::log (AnalyzerGeometry::highestHz / AnalyzerGeometry::lowestHz);

/** Natural logarithm of the release curve's span, 4 s / 5 ms. */
const float releaseLogSpan = std::log (AnalyzerGeometry::longestReleaseMs / AnalyzerGeometry::shortestReleaseMs);

/** Display points per sample rate: the grid has a point every rate / 1024 Hz. */
constexpr double pointsPerRate = 1024.0;

/** Conflict sampling step across the plot (pixels) and the share of the gap the left-to-right
    smoothing closes per step. */
constexpr float conflictStepPixels = 2.0f;
constexpr float conflictSmoothing = 0.25f;

/** The reference frequency (Hz) at which the release time is the release parameter itself. */
constexpr float releaseReferenceHz = 1000.0f;

/** Half of the tilt's octave slope: at tilt 100 % the release changes by a factor of sqrt (10)
    per decade. */
constexpr float tiltSlope = 0.5f;
} // namespace

AnalyzerGeometry::AnalyzerGeometry (int width, int height)
    : plot (plotLeft,
            plotTop,
            (float) juce::jmax (0, width - widthOutsidePlot),
            (float) juce::jmax (0, height - heightOutsidePlot))
{
}

float AnalyzerGeometry::axisFraction (float hz) noexcept
{
    if (! (hz > 0.0f))
        return 0.0f;

    return juce::jlimit (0.0f, 1.0f, std::log (hz / lowestHz) / axisLogSpan);
}

float AnalyzerGeometry::frequencyAtFraction (float t) noexcept
{
    if (! (t >= 0.0f))
        return lowestHz;

    return lowestHz * std::exp (juce::jmin (t, 1.0f) * axisLogSpan);
}

float AnalyzerGeometry::xForFrequency (float hz) const noexcept
{
    return plot.getX() + plot.getWidth() * axisFraction (hz);
}

float AnalyzerGeometry::frequencyForX (float x) const noexcept
{
    if (plot.getWidth() <= 0.0f)
        return x < plot.getX() ? lowestHz : highestHz;

    return frequencyAtFraction ((x - plot.getX()) / plot.getWidth());
}

float AnalyzerGeometry::yForLevel (float db) const noexcept
{
    const auto v = db > levelFloorDb ? juce::jmin (db, 0.0f) : levelFloorDb; // NaN on the bottom
    return plot.getBottom() - (v - levelFloorDb) / -levelFloorDb * plot.getHeight();
}

float AnalyzerGeometry::yForReduction (float db) const noexcept
{
    const auto r = db < 0.0f ? juce::jmax (db, reductionFloorDb) : 0.0f; // NaN: no reduction
    return plot.getBottom() - (r - reductionFloorDb) / -reductionFloorDb * plot.getHeight();
}

float AnalyzerGeometry::yForReleaseTime (float ms) const noexcept
{
    const auto n = ms < shortestReleaseMs ? 0.0f : std::log (juce::jmin (ms, longestReleaseMs) / shortestReleaseMs) / releaseLogSpan;
    return plot.getY() + releaseInset + (plot.getHeight() - 2.0f * releaseInset) * n;
}

float AnalyzerGeometry::pointSpacingHz (double sampleRate) noexcept
{
    return sampleRate > 0.0 ? (float) (sampleRate / pointsPerRate) : fallbackPointSpacingHz;
}

float AnalyzerGeometry::releaseAtFrequency (float releaseMs, float tiltPercent, float hz) noexcept
{
    return releaseMs * std::exp2 (std::log2 (hz / releaseReferenceHz) * (-tiltPercent / 100.0f) * tiltSlope);
}

juce::Path AnalyzerGeometry::curveThrough (const float* values, int count, float spacingHz, Scale scale) const
{
    std::vector<juce::Point<float>> points;
    points.reserve ((size_t) juce::jmax (count, 0) + 1);

    for (int i = 1; i < count; ++i)
    {
        const auto hz = (float) i * spacingHz;

        if (hz < lowestHz || hz > highestHz)
            continue;

        const auto y = yFor (scale, values[i]);

        if (points.empty())
            points.emplace_back (plot.getX(), y);

        points.emplace_back (xForFrequency (hz), y);
    }

    juce::Path path;

    if (points.empty())
        return path;

    points.emplace_back (plot.getRight(), points.back().y);

    // Spectra lie on the floor and reductions on the top edge over long stretches. Inside a run
    // of points at the same height the line is straight, so a vertex there is left out when two
    // neighbours on each side are level with it: every joint a stroke turns at, and both
    // segments that meet there, stay as they were, and the curve paints the same pixels with
    // far fewer vertices to stroke and fill.
    const auto last = points.size() - 1;
    const auto level = [&points] (size_t from, size_t to)
    {
        for (auto k = from + 1; k <= to; ++k)
            if (points[k].y != points[from].y)
                return false;

        return true;
    };

    path.startNewSubPath (points.front());

    for (size_t i = 1; i <= last; ++i)
        if (i < 2 || i + 2 > last || ! level (i - 2, i + 2))
            path.lineTo (points[i]);

    return path;
}

juce::Path AnalyzerGeometry::conflictArea (const float* conflict, int count, float spacingHz, float& largest) const
{
    juce::Path area;
    largest = 0.0f;

    if (count < 1 || plot.getWidth() <= 0.0f || ! (spacingHz > 0.0f))
        return area;

    const auto peakHeight = conflictHeightShare * plot.getHeight();
    float smoothed = 0.0f;
    area.startNewSubPath (plot.getX(), plot.getBottom());

    for (float x = plot.getX(); x <= plot.getRight(); x += conflictStepPixels)
    {
        const auto q = frequencyAtFraction ((x - plotLeft) / plot.getWidth()) / spacingHz;
        const auto i0 = juce::jlimit (0, count - 1, (int) std::floor (q));
        const auto i1 = juce::jmin (i0 + 1, count - 1);
        const auto u = conflict[i0] + (conflict[i1] - conflict[i0]) * (q - (float) i0);

        smoothed += ((u >= 0.0f ? juce::jmin (u, 1.0f) : 0.0f) - smoothed) * conflictSmoothing; // NaN counts as 0
        const auto height = smoothed * smoothed * (3.0f - 2.0f * smoothed);
        area.lineTo (x, plot.getBottom() - height * peakHeight);
        largest = juce::jmax (largest, height);
    }

    area.lineTo (plot.getRight(), plot.getBottom());
    area.closeSubPath();
    return area;
}
