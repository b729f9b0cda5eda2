#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::ui
{
/** The ring of ticks around a knob's sweep: a tick at every step of a stepped knob, else at every
    tenth of the sweep with a major one every fifth; the two ends are always major. Radii and
    thicknesses in pixels, colours as 0xAARRGGBB. */
struct TickRing
{
    float outerRadius;
    float majorInnerRadius, minorInnerRadius;
    float majorThickness, minorThickness;
    juce::uint32 majorColour, minorColour;

    /** Ticks of a knob without steps, and how many of them make a major one. */
    static constexpr int continuousIntervals = 10, majorTickEvery = 5;

    /** Draws the ring around centre over the sweep from startAngle through extent (radians,
        clockwise from twelve o'clock); steps of 2 or more put a tick at each step. */
    void draw (juce::Graphics& g, juce::Point<float> centre, float startAngle, float extent, int steps) const;
};
} // namespace lorvane::ui
