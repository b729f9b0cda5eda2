#pragma once

#include <juce_graphics/juce_graphics.h>

/** The spectrum display's layout and axes for a component of a given size, in pixels.

    The plot area leaves a strip on top for the legend and the readout, 18 pixels below for the
    frequency labels and 26 pixels on the right for the dB labels. Frequencies run
    logarithmically from 20 Hz to 20 kHz across the plot; spectrum levels from -80 dB (bottom)
    to 0 dB (top); reductions from 0 dB (top) down to -26 dB (bottom). Pure maths, no drawing. */
class AnalyzerGeometry
{
public:
    /** Plot area offsets (pixels): left and top edge, and how much narrower and shorter than the
        component the plot is (14 + 26 + 14 across, 32 + 18 + 2 down). */
    static constexpr float plotLeft = 14.0f;
    static constexpr float plotTop = 32.0f;
    static constexpr int widthOutsidePlot = 54;
    static constexpr int heightOutsidePlot = 52;

    /** Ends of the frequency axis (Hz): three decades. */
    static constexpr float lowestHz = 20.0f;
    static constexpr float highestHz = 20000.0f;

    /** Bottom of the level scale and of the reduction scale (dB); both have 0 dB on top. */
    static constexpr float levelFloorDb = -80.0f;
    static constexpr float reductionFloorDb = -26.0f;

    /** Spacing of the display points (Hz) while the sample rate is unknown: 44.1 kHz / 1024. */
    static constexpr float fallbackPointSpacingHz = 43.066406f;

    /** Release times the release curve spans top to bottom (ms), and its inset from the plot's
        top and bottom edges (pixels). */
    static constexpr float shortestReleaseMs = 5.0f;
    static constexpr float longestReleaseMs = 4000.0f;
    static constexpr float releaseInset = 14.0f;

    /** Height of the conflict glow at full conflict, as a share of the plot height. */
    static constexpr float conflictHeightShare = 0.5f;

    /** The two vertical scales of the spectra: levels (-80 to 0 dB) and reductions (-26 to 0 dB). */
    enum class Scale
    {
        Level,
        Reduction
    };

    /** The layout of a component width x height pixels. */
    AnalyzerGeometry (int width, int height);

    /** The plot area (pixels). */
    juce::Rectangle<float> getPlot() const noexcept { return plot; }

    /** x (pixels) of a frequency in Hz, limited to the plot. */
    float xForFrequency (float hz) const noexcept;

    /** The frequency in Hz under x (pixels): 20 Hz left of the plot, at most 20 kHz right of it. */
    float frequencyForX (float x) const noexcept;

    /** y (pixels) of a spectrum level in dB: 0 dB and above on top, -80 dB and below on the bottom. */
    float yForLevel (float db) const noexcept;

    /** y (pixels) of a reduction in dB (zero or negative): 0 dB and above on top, -26 dB and
        below on the bottom. */
    float yForReduction (float db) const noexcept;

    /** y (pixels) of a value in dB on a scale. */
    float yFor (Scale scale, float db) const noexcept { return scale == Scale::Level ? yForLevel (db) : yForReduction (db); }

    /** The open curve through values[1] to values[count - 1] (dB, one per display point spaced
        spacingHz apart) on a scale, leaving out points below 20 Hz and above 20 kHz, run flat from
        the plot's left edge to the first point drawn and from the last one to the right edge.
        Inside a run of points at the same height, a point with two level neighbours on each
        side is not a vertex (the same line, drawn with fewer vertices). Empty when no point
        lies on the axis. */
    juce::Path curveThrough (const float* values, int count, float spacingHz, Scale scale) const;

    /** The conflict glow: a closed area along the plot's bottom edge, sampled every 2 pixels
        across the plot from conflict (0 to 1 per display point, count points spaced spacingHz
        apart), interpolated, smoothed from left to right and shaped so that full conflict
        rises to half the plot height. largest receives the highest point as a share of that. */
    juce::Path conflictArea (const float* conflict, int count, float spacingHz, float& largest) const;

    /** y (pixels) of a release time in ms on the release curve's logarithmic scale: 5 ms and
        shorter at the top of its band, 4 s and longer at the bottom. */
    float yForReleaseTime (float ms) const noexcept;

    /** The spacing of the display points in Hz for a sample rate in Hz (rate / 1024), or the
        44.1 kHz spacing while the rate is not known (0 or less). */
    static float pointSpacingHz (double sampleRate) noexcept;

    /** The release time in ms at a frequency in Hz for the release at 1 kHz (ms) and the tilt
        (percent): positive tilt lengthens the lows and shortens the highs. */
    static float releaseAtFrequency (float releaseMs, float tiltPercent, float hz) noexcept;

    /** Position 0 to 1 of a frequency (Hz) along the logarithmic axis, limited. */
    static float axisFraction (float hz) noexcept;

    /** The frequency (Hz) at position t along the axis: 20 Hz for t < 0, 20 kHz for t >= 1. */
    static float frequencyAtFraction (float t) noexcept;

private:
    juce::Rectangle<float> plot;
};
