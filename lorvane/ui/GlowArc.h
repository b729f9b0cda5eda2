#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::ui
{
/** Draws a glowing arc of the given radius (pixels) around centre from fromAngle to toAngle
    (radians clockwise from twelve o'clock): a wide glow in colour at alpha 0x33, thickness + 5
    pixels, under the core stroke of the given thickness in colour itself; rounded ends. Nothing
    is drawn when the two angles are less than 0.0001 rad apart. */
void glowArc (juce::Graphics& g,
              juce::Point<float> centre,
              float radius,
              float fromAngle,
              float toAngle,
              float thickness,
              juce::Colour colour);
} // namespace lorvane::ui
