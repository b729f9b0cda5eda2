/*
 * Paints a rotary knob in layers from back to front and sets how it takes input. The constructor
 * hands the colour to the kit's knob and makes Shift the key for fine dragging; presses go through
 * AltReset. Paint reads the value angle, colour, step count and bipolar flag afresh on each call
 * and stores nothing. Later layers cover parts of earlier ones (arc over glow, cap over shadow,
 * outline over grain), so the drawing order is part of the look. The radii do not scale with the
 * component.
 */
#include "ProKnob.h"

#include "Grain.h"

#include <lorvane/ui/Geometry.h>
#include <lorvane/ui/TickRing.h>

namespace lorvane::surface
{
namespace
{
    using lorvane::ui::arcPath;
    using lorvane::ui::fillCircle;
    using lorvane::ui::pointOnCircle;
    using lorvane::ui::roundedStroke;

    // Geometry of the panel knob, in pixels around the centre and radians clockwise from twelve.
    constexpr float wellRadius = 47.7f, wellHighlightDrop = 4.0f, wellMidStop = 0.78f;
    // About 100 and 260 degrees, so the lip spans 160 degrees centred on six o'clock.
    constexpr float lipFrom = 1.745f, lipTo = 4.538f; // the lower part of the well's rim
    constexpr float tickOuter = 44.55f;
    constexpr float majorTickInner = 40.05f, majorTickThickness = 1.4f;
    constexpr float minorTickInner = 41.4f;
    // The track covers radii 30.75 to 35.25 (33 plus or minus 2.25) and the glow 29.25 to 36.75,
    // which stays clear of the ticks' inner ends at 40.05. The skirt, drawn later with radius
    // 29.5, hides the innermost quarter pixel of the glow.
    constexpr float trackRadius = 33.0f, trackThickness = 4.5f, glowThickness = 7.5f;
    constexpr float arcVisibleAbove = 0.004f; // radians between value and origin
    constexpr float skirtRadius = 29.5f, skirtHighlightDrop = 6.0f;
    constexpr float shadowDrop = 2.5f, shadowLargest = 34.5f, shadowStep = 1.7f;
    constexpr int shadowLayers = 5;
    constexpr float capRadius = 26.0f, capMidStop = 0.55f;
    constexpr float highlightRadius = 25.5f, highlightRise = 19.4f, highlightReach = 12.0f, highlightMidStop = 0.55f;
    constexpr float sheenRadius = 25.0f, sheenHalfAngle = 1.08f;
    constexpr float pointerInner = 13.0f, pointerOuter = 23.0f, pointerThickness = 2.4f;

    // One-off shades of the panel knob.
    constexpr juce::uint32 wellCentre = 0xFF0C0E12, wellMid = 0xFF121519, wellEdge = 0xFF20252C;
    constexpr juce::uint32 lipColour = 0x0DFFFFFF;
    constexpr juce::uint32 majorTickColour = 0xFF5D6775, minorTickColour = 0xFF3B434E;
    constexpr lorvane::ui::TickRing tickRing { tickOuter, majorTickInner, minorTickInner, majorTickThickness, 1.0f, majorTickColour, minorTickColour };
    constexpr juce::uint32 trackColour = 0xFF2B323B;
    constexpr juce::uint8 glowAlpha = 0x1F;
    constexpr juce::uint32 skirtCentre = 0xFF14171B, skirtEdge = 0xFF07080A, skirtOutline = 0x0BFFFFFF;
    constexpr juce::uint32 shadowColour = 0x11000000;
    constexpr juce::uint32 capTop = 0xFF363E49, capMid = 0xFF262B33, capBottom = 0xFF181B21;
    constexpr juce::uint32 highlightCentre = 0x17FFFFFF, highlightMid = 0x06FFFFFF, highlightEdge = 0x00FFFFFF;
    constexpr juce::uint32 capEdge = 0xFF0E1114, sheenColour = 0x29FFFFFF;

    void outlineCircle (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness)
    {
        g.drawEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f, thickness);
    }

    juce::Path circlePath (juce::Point<float> centre, float radius)
    {
        juce::Path path;
        path.addEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
        return path;
    }
} // namespace

ProKnob::ProKnob (juce::Colour knobColour)
    : AltReset<lorvane::ui::Knob> (knobColour)
{
    setWantsKeyboardFocus (false);
    // Shift replaces the framework's default swap keys, which include Alt, so Alt is left to the
    // reset click.
    setVelocityModeParameters (fineSensitivity, fineThreshold, fineOffset, true, juce::ModifierKeys::shiftModifier);
}

void ProKnob::paint (juce::Graphics& g)
{
    const juce::Point<float> centre ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);
    const auto angle = getValueAngle();
    const auto knobColour = getKnobColour();
    const auto stepCount = getSteps();

    // Well.
    juce::ColourGradient well (juce::Colour (wellCentre), centre.x, centre.y - wellHighlightDrop, juce::Colour (wellEdge), centre.x + wellRadius, centre.y, true);
    // The gradient starts 4 pixels above the knob's centre and ends about 47.9 pixels from there.
    // The bottom rim, 51.7 pixels away, has the full edge shade, while the top rim, 43.7 pixels
    // away, is only about 91 percent of the way and stays darker.
    well.addColour (wellMidStop, juce::Colour (wellMid));
    g.setGradientFill (well);
    fillCircle (g, centre, wellRadius);

    g.setColour (juce::Colour (lipColour));
    g.strokePath (arcPath (centre, wellRadius, lipFrom, lipTo), juce::PathStrokeType (1.0f));

    // Tick ring.
    tickRing.draw (g, centre, sweepStart, sweepExtent, stepCount);

    // Track and value arc.
    g.setColour (juce::Colour (trackColour));
    g.strokePath (arcPath (centre, trackRadius, sweepStart, sweepEnd), roundedStroke (trackThickness));

    const auto origin = isBipolar() ? 0.0f : sweepStart;

    // At the track's radius 0.004 radians is about 0.13 pixel, so a knob resting at its origin
    // shows the bare track.
    if (std::abs (angle - origin) > arcVisibleAbove)
    {
        // A bipolar value left of twelve has a negative angle: at -1.0 the arc runs from -1.0 to
        // 0. Sorting the two ends keeps the start below the end on both sides.
        const auto arc = arcPath (centre, trackRadius, juce::jmin (angle, origin), juce::jmax (angle, origin));
        g.setColour (knobColour.withAlpha (glowAlpha));
        g.strokePath (arc, roundedStroke (glowThickness));
        g.setColour (knobColour);
        g.strokePath (arc, roundedStroke (trackThickness));
    }

    // Skirt.
    g.setGradientFill (juce::ColourGradient (juce::Colour (skirtCentre), centre.x, centre.y - skirtHighlightDrop, juce::Colour (skirtEdge), centre.x + skirtRadius, centre.y, true));
    fillCircle (g, centre, skirtRadius);
    g.setColour (juce::Colour (skirtOutline));
    outlineCircle (g, centre, skirtRadius, 1.0f);

    // Drop shadow under the cap.
    g.setColour (juce::Colour (shadowColour));

    // Radii 34.5, 32.8, 31.1, 29.4 and 27.7. Each layer has alpha 17 of 255, so the darkness grows
    // inwards to about 29 percent where all five overlap. The outer layers reach past the skirt
    // and also darken the track; the cap then hides the middle.
    for (int i = 0; i < shadowLayers; ++i)
        fillCircle (g, { centre.x, centre.y + shadowDrop }, shadowLargest - shadowStep * (float) i);

    // Cap, its highlight and grain.
    juce::ColourGradient cap (juce::Colour (capTop), centre.x, centre.y - capRadius, juce::Colour (capBottom), centre.x, centre.y + capRadius, false);
    cap.addColour (capMidStop, juce::Colour (capMid));
    g.setGradientFill (cap);
    fillCircle (g, centre, capRadius);

    // The radial fade is 31.4 pixels long (19.4 + 12), so it has vanished 12 pixels below the
    // centre and the lower cap keeps its plain gradient.
    juce::ColourGradient highlight (juce::Colour (highlightCentre), centre.x, centre.y - highlightRise, juce::Colour (highlightEdge), centre.x, centre.y + highlightReach, true);
    highlight.addColour (highlightMidStop, juce::Colour (highlightMid));
    g.setGradientFill (highlight);
    fillCircle (g, centre, highlightRadius);

    // Grain ends at 25.5, where the one-pixel outline around radius 26 begins. Outline, sheen and
    // pointer follow it and so stay free of speckle.
    fillGrain (g, circlePath (centre, highlightRadius), plateGrainAmount);

    g.setColour (juce::Colour (capEdge));
    outlineCircle (g, centre, capRadius, 1.0f);

    // Sheen along the top of the cap.
    g.setColour (juce::Colour (sheenColour));
    g.strokePath (arcPath (centre, sheenRadius, -sheenHalfAngle, sheenHalfAngle), juce::PathStrokeType (1.0f));

    // Pointer.
    g.setColour (knobColour);
    g.drawLine ({ pointOnCircle (centre, pointerInner, angle), pointOnCircle (centre, pointerOuter, angle) }, pointerThickness);
}
} // namespace lorvane::surface
