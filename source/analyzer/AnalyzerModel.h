#pragma once

#include "AnalyzerGeometry.h"

#include <engines/SpectralEngine.h>

#include <array>

/** What the spectrum display shows, without pixels: the analysis copied from the engines, the
    held peaks and the small animation states, each advanced by one step of the 30 Hz refresh.

    The display calls the steps once per refresh tick in the order they are declared. Everything
    here runs on the message thread; the engines are only asked for copies of their published
    analysis, which never makes the audio thread wait. */
class AnalyzerModel
{
public:
    /** The two draggable filter handles. */
    enum class Handle
    {
        None = 0,
        LowCut = 1,
        HighCut = 2
    };

    /** Points of the display grid (point i stands for i * sampleRate / 1024 Hz). */
    static constexpr int numPoints = voren::SpectralEngine::numDisplayPoints;
    using Points = std::array<float, (size_t) numPoints>;

    /** Level (dB) the spectra and peaks start from: below the bottom of the display. */
    static constexpr float silenceDb = -80.0f;

    /** Share of the gap to a lower level that a held peak closes per tick. */
    static constexpr float peakFall = 0.15f;

    /** Handle brightness: at rest at its end of the range, and when in use. The low-cut handle
        is in use above 21.5 Hz, the high-cut handle below 19.5 kHz (just inside the range ends
        of 20 Hz and 20 kHz), or while the mouse is on it. Glows close this share of the gap to
        their target per tick. */
    static constexpr float handleGlowAtRest = 0.15f;
    static constexpr float lowCutInUseAboveHz = 21.5f;
    static constexpr float highCutInUseBelowHz = 19500.0f;
    static constexpr float handleGlowStep = 0.2f;

    /** Reduction curve brightness: from 0.3 at rest up to 1 at 2 dB of reduction (brightness is
        half the deepest cut in dB), closing this share of the gap per tick. */
    static constexpr float reductionGlowAtRest = 0.3f;
    static constexpr float reductionGlowInitial = 0.35f;
    static constexpr float reductionGlowPerDb = 0.5f;
    static constexpr float reductionGlowStep = 0.15f;

    /** Fall of the release curve's visibility per tick: gone 25 ticks (0.83 s) after a change. */
    static constexpr float releaseCurveFall = 0.04f;

    /** Ticks without sidechain signal before the routing help fades in (2 s at 30 Hz), the most
        the count keeps, and the share of the gap the overlay closes per tick. */
    static constexpr int overlayDelayTicks = 60;
    static constexpr int overlayTickLimit = 1000;
    static constexpr float overlayStep = 0.15f;

    /** Ticks the preset hint shows after a preset change (5 s at 30 Hz). */
    static constexpr int hintTicksAfterPresetChange = 150;

    /** Fresh buffers: levels and peaks at -80 dB, no reduction and no conflict. */
    AnalyzerModel();

    //==============================================================================
    // The refresh, one step after the other.

    /** Copies the published analysis. With MIX active, everything comes from MIX. With LIVE
        active, the reductions come from LIVE's 32 bands and the sidechain, track and conflict
        from MIX's analysis (fed while LIVE carves), or from LIVE while MIX has none yet. The
        point count becomes the number of points copied (0 before any analysis, when the
        buffers keep what they held). */
    void pullAnalysis (const voren::SpectralEngine& live, const voren::SpectralEngine& mix, bool liveActive);

    /** Holds each valid point's sidechain and track peak: a louder level replaces it at once,
        a lower one pulls it down by 15 % of the gap. */
    void updatePeaks() noexcept;

    /** Moves the two handle glows towards their targets for the cut frequencies (Hz) and the
        handles under the mouse and being dragged. */
    void updateHandleGlow (float lowCutHz, float highCutHz, Handle hovered, Handle dragged) noexcept;

    /** Moves the reduction glow towards the target set by the deepest valid reduction. */
    void updateReductionGlow() noexcept;

    /** Shows the release curve at full strength after a change of release or tilt, otherwise
        lets it fade out. */
    void updateReleaseCurve (bool releaseChanged) noexcept;

    /** Advances the count of ticks without sidechain signal and moves the routing help overlay
        towards full strength once there has been none for 60 ticks, towards 0 while there is. */
    void updateOverlay (bool sidechainPresent) noexcept;

    /** Follows the preset name: a change after the first name seen starts the hint for 150
        ticks with the text routingHint() returns (called only on a change); otherwise the hint
        counts down. */
    template <typename RoutingHint>
    void updatePresetHint (const juce::String& presetName, RoutingHint&& routingHint)
    {
        if (presetName != lastPresetName)
        {
            hintTicks = lastPresetName.isNotEmpty() ? hintTicksAfterPresetChange : 0;
            lastPresetName = presetName;
            hintText = routingHint();
        }
        else if (hintTicks > 0)
        {
            --hintTicks;
        }
    }

    //==============================================================================
    // The hit test of the handles.

    /** The handle nearest to mouse x (pixels) and its horizontal distance (pixels). */
    struct Hit
    {
        Handle handle = Handle::None;
        float distance = 0.0f;
    };

    /** Farthest a handle responds to the mouse (pixels). */
    static constexpr float handleReach = 8.0f;

    /** The handle at mouse x (pixels) for the cut frequencies (Hz): the nearer of the two, the
        low cut on a tie, or None when both are more than 8 pixels away. Only x counts. */
    static Hit hitTest (const AnalyzerGeometry& geometry, float mouseX, float lowCutHz, float highCutHz) noexcept;

    //==============================================================================
    /** Valid points from the last refresh (0 to 513); later points hold older values. */
    int getPointCount() const noexcept { return pointCount; }

    /** The latest sidechain levels (dB), reductions (dB, zero or negative), conflict (0 to 1)
        and track levels (dB), and the held sidechain and track peaks (dB) that are drawn. */
    const Points& getSidechainLevels() const noexcept { return sidechainLevels; }
    const Points& getReductions() const noexcept { return reductions; }
    const Points& getConflict() const noexcept { return conflict; }
    const Points& getTrackLevels() const noexcept { return trackLevels; }
    const Points& getSidechainPeaks() const noexcept { return sidechainPeaks; }
    const Points& getTrackPeaks() const noexcept { return trackPeaks; }

    /** Brightness 0.15 to 1 of a handle's glow (0 for None). */
    float getHandleGlow (Handle handle) const noexcept;

    /** Brightness 0.3 to 1 of the reduction curve. */
    float getReductionGlow() const noexcept { return reductionGlow; }

    /** Visibility 0 to 1 of the release curve. */
    float getReleaseCurveAlpha() const noexcept { return releaseCurveAlpha; }

    /** Refresh ticks since sidechain signal was last known present (0 to 1000). */
    int getTicksWithoutSidechain() const noexcept { return ticksWithoutSidechain; }

    /** Visibility 0 to 1 of the routing help. */
    float getOverlayAlpha() const noexcept { return overlayAlpha; }

    /** The preset name seen at the last refresh. */
    const juce::String& getLastPresetName() const noexcept { return lastPresetName; }

    /** The routing hint of the preset last seen, and how many more ticks its banner shows. */
    const juce::String& getHintText() const noexcept { return hintText; }
    int getHintTicks() const noexcept { return hintTicks; }

private:
    Points sidechainLevels {}, reductions {}, sidechainPeaks {}, conflict {}, trackLevels {}, trackPeaks {};
    int pointCount = 0;

    // LIVE's own analysis and MIX's discarded reductions while LIVE is active.
    Points liveSidechain {}, liveConflict {}, liveTrack {}, mixReductions {};

    float lowCutGlow = handleGlowAtRest, highCutGlow = handleGlowAtRest;
    float reductionGlow = reductionGlowInitial;
    float releaseCurveAlpha = 0.0f;
    int ticksWithoutSidechain = 0;
    float overlayAlpha = 0.0f;
    juce::String lastPresetName, hintText;
    int hintTicks = 0;
};
