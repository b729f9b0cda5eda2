/*
 * Draws a horizontal level bar with a peak tick from two atomic amplitudes supplied by the owner.
 * A timer polls them, converts them to decibels, smooths the level, lets the held peak fall and
 * asks for a repaint; painting only reads the two resulting values. Bar, tick, scale lines and
 * gradient stops share one linear mapping from decibels to width, so colours and lines stay
 * aligned with the level.
 */
#include "BarMeter.h"

#include "Palette.h"

#include <cmath>

namespace lorvane::ui
{
namespace
{
    constexpr float scaleSpanDb = BarMeter::scaleTopDb - BarMeter::scaleBottomDb; // 66 dB

    /** Where a dB value sits on the scale, unlimited. */
    constexpr float at (float decibels) { return (decibels - BarMeter::scaleBottomDb) / scaleSpanDb; }

    constexpr float wellCorner = 3.0f, clipCorner = 2.0f, edgeCorner = 2.5f; // pixels
    constexpr float barOpacity = 0.92f;
    // Gaps start at x = 3, 7, 11 and so on; each is 1.4 wide, leaving 2.6 pixels of bar before the
    // next.
    constexpr int segmentPitch = 4, firstGap = 3, minimumWidthForGaps = 4; // pixels
    constexpr float gapWidth = 1.4f; // pixels
    constexpr float peakTickWidth = 2.0f; // pixels

    // Bar gradient stops (dB) and colours: dark green to green, amber from -6 dB, red from -1 dB.
    constexpr juce::uint32 barBottom = 0xFF1D7A44, barAtMinus30 = 0xFF2F9D57, barAtMinus12 = 0xFF49BF6C;

    // Shades drawn over the bar.
    constexpr juce::uint32 gapColour = 0x80101317; // surfaceWell at alpha 0x80
    constexpr juce::uint32 scaleLineColour = 0xD9101317; // surfaceWell at alpha 0xD9
    constexpr juce::uint32 zeroLineColour = 0x8CFF4530; // signalRed at alpha 0x8C
    constexpr juce::uint32 edgeColour = 0xFF0C0F12;

    // Scale lines (dB).
    constexpr float scaleLines[] = { -40.0f, -24.0f, -12.0f, -6.0f };
} // namespace

BarMeter::BarMeter (std::atomic<float>& levelSource, std::atomic<float>& peakSource)
    : level (levelSource)
    , peak (peakSource)
{
    setInterceptsMouseClicks (false, false);
    startTimerHz (pollRateHz);
}

BarMeter::~BarMeter()
{
    stopTimer();
}

float BarMeter::toDecibels (float amplitude)
{
    // Written as a negated test because every comparison with NaN is false; amplitude <= 0 would
    // let NaN through to the logarithm.
    if (! (amplitude > 0.0f)) // zero, negative and NaN
        return floorDb;

    // An amplitude of 1 gives 0 dB and 0.5 gives about -6 dB.
    return juce::jmax (20.0f * std::log10 (amplitude), floorDb);
}

float BarMeter::scaleFraction (float decibels)
{
    return juce::jlimit (0.0f, 1.0f, at (decibels));
}

float BarMeter::ballisticStep (float display, float target)
{
    // Each poll covers a fixed share of the remaining distance, so the speed depends on the poll
    // rate. With a coefficient of 0.5, a display at -40 and a target of -20 would move to -30,
    // then -25.
    const auto coefficient = target > display ? riseCoefficient : fallCoefficient;
    return display + (target - display) * coefficient;
}

float BarMeter::peakHoldStep (float held, float fresh)
{
    // The held value drops by a fixed number of decibels per poll until a fresh value is higher.
    // As poll passes fresh values limited to floorDb, the result cannot sink below that.
    return juce::jmax (fresh, held - peakFallPerPoll);
}

void BarMeter::poll()
{
    levelDb = ballisticStep (levelDb, toDecibels (level.load()));

    // The exchange reads and clears in one step, so a peak written in between is not lost, as it
    // could be with a separate load and store. Without takePeak the source keeps its value.
    const auto fresh = takePeak ? peak.exchange (0.0f) : peak.load();
    peakDb = peakHoldStep (peakDb, toDecibels (fresh));
}

void BarMeter::timerCallback()
{
    poll();
    repaint();
}

void BarMeter::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto height = getHeight();
    const auto w = (float) width;
    const auto h = (float) height;

    g.setColour (palette::colour (palette::surfaceWell));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, wellCorner);

    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        // Keeps the bar, gaps, lines and tick one pixel inside the well. The limits at 0 avoid
        // negative sizes when the meter is less than 2 pixels wide or high.
        clip.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), clipCorner);
        g.reduceClipRegion (clip);

        // The gradient spans the full width, not the filled part, so each colour belongs to a
        // fixed level and a longer bar reveals more of it.
        juce::ColourGradient bar (juce::Colour (barBottom), 0.0f, 0.0f, palette::colour (palette::signalRed), w, 0.0f, false);
        bar.addColour (at (-30.0f), juce::Colour (barAtMinus30));
        bar.addColour (at (-12.0f), juce::Colour (barAtMinus12));
        bar.addColour (at (-6.0f), palette::colour (palette::accent));
        bar.addColour (at (-1.0f), palette::colour (palette::signalRed));
        g.setGradientFill (bar);
        // Opacity applies to the current fill, so it has to follow setGradientFill.
        g.setOpacity (barOpacity);
        g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, scaleFraction (levelDb) * w, h - 2.0f));
        g.setOpacity (1.0f);

        if (width >= minimumWidthForGaps)
        {
            g.setColour (juce::Colour (gapColour));

            for (int x = firstGap; x < width; x += segmentPitch)
                g.fillRect (juce::Rectangle<float> ((float) x, 1.0f, gapWidth, h - 2.0f));
        }

        g.setColour (juce::Colour (scaleLineColour));

        for (const auto decibels : scaleLines)
        {
            const auto x = w * at (decibels);
            g.drawLine (x, 1.0f, x, h - 1.0f, 1.0f);
        }

        g.setColour (juce::Colour (zeroLineColour));
        const auto zeroX = w * at (0.0f);
        g.drawLine (zeroX, 0.0f, zeroX, h, 1.0f);

        if (peakDb > scaleBottomDb)
        {
            g.setColour (palette::colour (peakDb >= 0.0f ? palette::signalRed : palette::textPrimary));
            const auto x = scaleFraction (peakDb) * w;
            // Centres the 2-pixel tick on x but keeps it inside the clip. At a width of 100, x =
            // 50 covers 49 to 51, x = 0 covers 1 to 3 and x = 100 covers 97 to 99.
            const auto left = x < 2.0f ? 1.0f : juce::jmin (x, w - 2.0f) - 1.0f;
            g.fillRect (juce::Rectangle<float> (left, 1.0f, peakTickWidth, h - 2.0f));
        }
    }

    g.setColour (juce::Colour (edgeColour));
    // Drawn after the clip is restored; the half-pixel offset makes the 1-pixel stroke fill
    // exactly the outermost pixels.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), edgeCorner, 1.0f);
}
} // namespace lorvane::ui
