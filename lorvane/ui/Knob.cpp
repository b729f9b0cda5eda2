/*
 * Sets up a rotary slider and paints it from fixed radii around the centre. The value becomes a
 * proportion through the slider's own mapping, then an angle, and that one angle drives both the
 * value arc and the pointer. The setters only store state and request a repaint; paint reads it
 * all afresh, working from the ticks at the back to the pointer in front.
 */
#include "Knob.h"

#include "Geometry.h"
#include "GlowArc.h"
#include "TickRing.h"

namespace lorvane::ui
{
namespace
{
    // The framework's rotary angles for the same visual sweep (radians, 1.25 pi to 2.75 pi).
    constexpr float rotaryStart = 1.25f * juce::MathConstants<float>::pi;
    // The slider's angles are the drawing's sweep plus one full turn (-0.75 pi + 2 pi = 1.25 pi),
    // since the framework expects rotary angles that are not negative. A change to the sweep in
    // the header has to be made here too.
    constexpr float rotaryEnd = 2.75f * juce::MathConstants<float>::pi;
    constexpr int dragPixelsForFullRange = 190;

    // Knob geometry, in pixels around the centre.
    constexpr float tickOuter = 49.5f, majorTickInner = 44.5f, minorTickInner = 46.0f;
    constexpr float ringRadius = 40.0f, ringThickness = 3.0f;
    // With a full scale of 18, ring values up to 0.072 show only the empty ring.
    constexpr float ringVisibleAbove = 0.004f; // of the full ring
    constexpr float trackRadius = 33.0f, trackThickness = 4.5f;
    constexpr float arcVisibleAbove = 0.004f; // radians between value and origin
    // The layers have radii 34.5, 32.8, 31.1, 29.4 and 27.7. Each is faint, but they add up where
    // they overlap, which gives a soft edge that darkens inwards to about 29 percent black.
    constexpr float shadowDrop = 3.0f, shadowLargest = 34.5f, shadowStep = 1.7f;
    constexpr int shadowLayers = 5;
    constexpr float capRadius = 26.0f, capMidStop = 0.55f;
    constexpr float sheenRadius = 25.0f, sheenHalfAngle = 2.2f;
    constexpr float pointerInner = 11.0f, pointerOuter = 22.0f, pointerThickness = 3.0f;

    // One-off shades of the knob.
    constexpr juce::uint32 majorTickColour = 0xFF3D4550, minorTickColour = 0xFF2E343C;
    constexpr TickRing tickRing { tickOuter, majorTickInner, minorTickInner, 1.0f, 1.0f, majorTickColour, minorTickColour };
    constexpr juce::uint32 ringTrackColour = 0xD92E343C, ringValueColour = 0xFFFF6A45;
    constexpr juce::uint32 trackColour = 0xFF262C34;
    constexpr juce::uint32 shadowColour = 0x11000000;
    constexpr juce::uint32 capTop = 0xFF2B313A, capMid = 0xFF242931, capBottom = 0xFF1C2027;
    constexpr juce::uint32 capEdge = 0xFF0E1114, sheenColour = 0x0EFFFFFF;
} // namespace

Knob::Knob (juce::Colour knobColour)
    : colour (knobColour)
{
    setSliderStyle (juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setRotaryParameters (rotaryStart, rotaryEnd, true);
    setMouseDragSensitivity (dragPixelsForFullRange);
}

void Knob::setBipolar (bool shouldBeBipolar)
{
    if (bipolar != shouldBeBipolar)
    {
        bipolar = shouldBeBipolar;
        repaint();
    }
}

void Knob::setSteps (int numberOfSteps)
{
    steps = numberOfSteps;
    repaint();
}

void Knob::setRingEnabled (bool shouldShowRing)
{
    ringEnabled = shouldShowRing;
    repaint();
}

void Knob::setRingValue (float value)
{
    ringValue = value;
    repaint();
}

float Knob::valueAngleForProportion (double proportion)
{
    if (proportion < 0.0)
        return sweepStart;

    // The middle of the range, 0.5, gives 0.75 pi - 0.75 pi = 0, which is twelve o'clock.
    return (float) juce::jmin (proportion, 1.0) * sweepExtent + sweepStart;
}

float Knob::getValueAngle()
{
    // An empty range has no length to divide by, so it skips the slider's mapping.
    const auto proportion = getMaximum() > getMinimum() ? valueToProportionOfLength (getValue()) : 0.0;
    return valueAngleForProportion (proportion);
}

void Knob::paint (juce::Graphics& g)
{
    const juce::Point<float> centre ((float) getWidth() * 0.5f, (float) getHeight() * 0.5f);
    const auto angle = getValueAngle();

    // Ticks.
    tickRing.draw (g, centre, sweepStart, sweepExtent, steps);

    // Outer ring.
    if (ringEnabled)
    {
        g.setColour (juce::Colour (ringTrackColour));
        g.strokePath (arcPath (centre, ringRadius, sweepStart, sweepEnd), roundedStroke (ringThickness));

        // A ring value of 9 gives 0.5, so the arc ends at twelve o'clock. Zero and negative values
        // fail the test below and leave just the track.
        const auto fill = ringValue / ringFullScale;

        if (fill > ringVisibleAbove)
            glowArc (g, centre, ringRadius, sweepStart, sweepStart + sweepExtent * fill, ringThickness, juce::Colour (ringValueColour));
    }

    // Track and value arc.
    g.setColour (juce::Colour (trackColour));
    g.strokePath (arcPath (centre, trackRadius, sweepStart, sweepEnd), roundedStroke (trackThickness));

    // The bipolar origin is the middle of the travel, whatever value the slider's range and skew
    // put there.
    const auto origin = bipolar ? 0.0f : sweepStart;

    // Left of a bipolar origin the angle is the smaller of the two, so they are sorted to run the
    // arc clockwise.
    if (std::abs (angle - origin) > arcVisibleAbove)
        glowArc (g, centre, trackRadius, juce::jmin (angle, origin), juce::jmax (angle, origin), trackThickness, colour);

    // Drop shadow under the cap.
    g.setColour (juce::Colour (shadowColour));

    // Painted after the value arc, so the outer layers also shade the inner part of the track,
    // which begins at radius 30.75.
    for (int i = 0; i < shadowLayers; ++i)
        fillCircle (g, { centre.x, centre.y + shadowDrop }, shadowLargest - shadowStep * (float) i);

    // Cap.
    juce::ColourGradient capGradient (juce::Colour (capTop), centre.x, centre.y - capRadius, juce::Colour (capBottom), centre.x, centre.y + capRadius, false);
    capGradient.addColour (capMidStop, juce::Colour (capMid));
    g.setGradientFill (capGradient);
    fillCircle (g, centre, capRadius);

    g.setColour (juce::Colour (capEdge));
    g.drawEllipse (centre.x - capRadius, centre.y - capRadius, capRadius * 2.0f, capRadius * 2.0f, 1.0f);

    // Sheen along the top of the cap.
    g.setColour (juce::Colour (sheenColour));
    // Reaches about 126 degrees to either side of twelve o'clock, leaving the bottom of the cap
    // without sheen.
    g.strokePath (arcPath (centre, sheenRadius, -sheenHalfAngle, sheenHalfAngle), juce::PathStrokeType (1.0f));

    // Pointer.
    g.setColour (colour);
    g.drawLine ({ pointOnCircle (centre, pointerInner, angle), pointOnCircle (centre, pointerOuter, angle) }, pointerThickness);
}
} // namespace lorvane::ui
