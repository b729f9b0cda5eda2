/*
 * Strokes one arc path twice, first wide and translucent, then at its own thickness, so the glow
 * shows 2.5 pixels on either side of the core.
 */
#include "GlowArc.h"

#include "Geometry.h"

namespace lorvane::ui
{
void glowArc (juce::Graphics& g,
              juce::Point<float> centre,
              float radius,
              float fromAngle,
              float toAngle,
              float thickness,
              juce::Colour colour)
{
    constexpr float minimumSweep = 0.0001f; // radians; shorter arcs draw nothing
    // A uint8 picks the 0 to 255 form of withAlpha; 0x33 is 20 percent.
    constexpr juce::uint8 glowAlpha = 0x33;
    constexpr float glowExtra = 5.0f; // pixels the glow is wider than the core

    if (std::abs (toAngle - fromAngle) < minimumSweep)
        return;

    const auto path = arcPath (centre, radius, fromAngle, toAngle);

    g.setColour (colour.withAlpha (glowAlpha));
    g.strokePath (path, roundedStroke (thickness + glowExtra));

    g.setColour (colour);
    g.strokePath (path, roundedStroke (thickness));
}
} // namespace lorvane::ui
