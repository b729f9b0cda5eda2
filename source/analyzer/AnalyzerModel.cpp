/*
 * Turns the engines' published analysis into the values the display draws, one refresh tick at a
 * time. pullAnalysis has to run first in a tick, because it sets the point count and buffers that
 * the peak and reduction glow steps then read. The glows and the overlay ease by closing a fixed
 * share of the gap to a target per call, so their speed depends on the tick rate. The hit test
 * keeps no state and works from the geometry and cut frequencies passed in.
 */
#include "AnalyzerModel.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Below this the release curve counts as gone: what the repeated fall leaves of float rounding. */
constexpr float releaseCurveResidue = 1.0e-4f;
} // namespace

AnalyzerModel::AnalyzerModel()
{
    sidechainLevels.fill (silenceDb);
    sidechainPeaks.fill (silenceDb);
    trackLevels.fill (silenceDb);
    trackPeaks.fill (silenceDb);
}

void AnalyzerModel::pullAnalysis (const voren::SpectralEngine& live, const voren::SpectralEngine& mix, bool liveActive)
{
    if (! liveActive)
    {
        pointCount = mix.copyAnalysisData (sidechainLevels.data(), reductions.data(), conflict.data(), trackLevels.data(), numPoints);
        return;
    }

    // LIVE's reductions go straight into the drawn buffer, while its other curves wait in spare
    // buffers until it is known whether MIX has any points.
    const int liveCount = live.copyAnalysisData (liveSidechain.data(), reductions.data(), liveConflict.data(), liveTrack.data(), numPoints);
    const int mixCount = mix.copyAnalysisData (sidechainLevels.data(), mixReductions.data(), conflict.data(), trackLevels.data(), numPoints);

    if (mixCount == 0)
    {
        const auto n = (size_t) liveCount;
        std::copy_n (liveSidechain.begin(), n, sidechainLevels.begin());
        std::copy_n (liveConflict.begin(), n, conflict.begin());
        std::copy_n (liveTrack.begin(), n, trackLevels.begin());
        pointCount = liveCount;
        return;
    }

    // Without points from LIVE, the reductions would still hold an earlier refresh's values and be
    // drawn beside MIX's fresh spectra.
    if (liveCount == 0)
        std::fill_n (reductions.begin(), (size_t) mixCount, 0.0f);

    pointCount = mixCount;
}

void AnalyzerModel::updatePeaks() noexcept
{
    // A peak at -20 dB over a level of -40 dB falls to -23 dB in one tick, then to -25.55 dB.
    const auto hold = [] (float& peak, float level)
    { peak = level > peak ? level : peak + (level - peak) * peakFall; };

    for (size_t i = 0; i < (size_t) pointCount; ++i)
    {
        hold (sidechainPeaks[i], sidechainLevels[i]);
        hold (trackPeaks[i], trackLevels[i]);
    }
}

void AnalyzerModel::updateHandleGlow (float lowCutHz, float highCutHz, Handle hovered, Handle dragged) noexcept
{
    const auto inUse = [hovered, dragged] (Handle h, bool awayFromEnd)
    { return awayFromEnd || hovered == h || dragged == h ? 1.0f : handleGlowAtRest; };

    const auto lowTarget = inUse (Handle::LowCut, lowCutHz > lowCutInUseAboveHz);
    const auto highTarget = inUse (Handle::HighCut, highCutHz < highCutInUseBelowHz);

    lowCutGlow += (lowTarget - lowCutGlow) * handleGlowStep;
    highCutGlow += (highTarget - highCutGlow) * handleGlowStep;
}

void AnalyzerModel::updateReductionGlow() noexcept
{
    // Reductions are zero or negative, so the sign is flipped and 0 stands for no cut, also when
    // there are no points.
    float deepest = 0.0f;

    for (size_t i = 0; i < (size_t) pointCount; ++i)
        deepest = std::max (deepest, -reductions[i]);

    const auto depth = reductionGlowPerDb * deepest;
    // A cut of 0.4 dB gives 0.2 and is raised to 0.3; 1 dB gives 0.5; 2 dB or more gives 1.
    const auto target = depth < reductionGlowAtRest ? reductionGlowAtRest : std::min (depth, 1.0f);
    reductionGlow += (target - reductionGlow) * reductionGlowStep;
}

void AnalyzerModel::updateReleaseCurve (bool releaseChanged) noexcept
{
    if (releaseChanged)
        releaseCurveAlpha = 1.0f;
    else if (releaseCurveAlpha > 0.0f)
        releaseCurveAlpha = releaseCurveAlpha - releaseCurveFall > releaseCurveResidue ? releaseCurveAlpha - releaseCurveFall : 0.0f;
}

void AnalyzerModel::updateOverlay (bool sidechainPresent) noexcept
{
    float target = 0.0f;

    if (sidechainPresent)
    {
        ticksWithoutSidechain = 0;
    }
    else
    {
        target = ticksWithoutSidechain >= overlayDelayTicks ? 1.0f : 0.0f;
        // Limiting before adding stops the count at 1000, so it can't overflow however long the
        // signal stays away.
        ticksWithoutSidechain = std::min (ticksWithoutSidechain, overlayTickLimit - 1) + 1;
    }

    overlayAlpha += (target - overlayAlpha) * overlayStep;
}

AnalyzerModel::Hit AnalyzerModel::hitTest (const AnalyzerGeometry& geometry, float mouseX, float lowCutHz, float highCutHz) noexcept
{
    const auto low = std::abs (mouseX - geometry.xForFrequency (lowCutHz));
    const auto high = std::abs (mouseX - geometry.xForFrequency (highCutHz));

    Hit hit;
    // The strict comparison gives a tie to the low cut.
    hit.handle = high < low ? Handle::HighCut : Handle::LowCut;
    hit.distance = std::min (low, high);

    // Exactly 8 pixels still hits; beyond that the distance is returned with None.
    if (hit.distance > handleReach)
        hit.handle = Handle::None;

    return hit;
}

float AnalyzerModel::getHandleGlow (Handle handle) const noexcept
{
    switch (handle)
    {
        case Handle::LowCut:
            return lowCutGlow;
        case Handle::HighCut:
            return highCutGlow;
        case Handle::None:
            break;
    }

    return 0.0f;
}
