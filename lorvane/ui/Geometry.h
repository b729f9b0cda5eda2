#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace lorvane::ui
{
/* Small drawing helpers shared by the widgets. Angles are radians clockwise from twelve o'clock,
   the framework's convention for arcs. */

/** The rectangle whose 1-pixel outline lies on whole pixels just inside a component of the given
    size in pixels: (0.5, 0.5, width - 1, height - 1), never negative. */
inline juce::Rectangle<float> halfPixelRect (int width, int height)
{
    return { 0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1) };
}

/** The point at distance radius (pixels) from centre along angle (radians, clockwise from twelve
    o'clock): (cx + r sin a, cy - r cos a). */
inline juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

/** An open arc of the given radius (pixels) around centre from one angle to another (radians). */
inline juce::Path arcPath (juce::Point<float> centre, float radius, float fromAngle, float toAngle)
{
    juce::Path path;
    path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, fromAngle, toAngle, true);
    return path;
}

/** A stroke of the given thickness (pixels) with curved joints and rounded end caps. */
inline juce::PathStrokeType roundedStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

/** Fills the circle of the given radius (pixels) around centre. */
inline void fillCircle (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    g.fillEllipse (centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f);
}
} // namespace lorvane::ui
