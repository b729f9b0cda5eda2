/*
 * Divides the sweep into equal intervals and draws a radial line at each boundary, both ends
 * included.
 */
#include "TickRing.h"

#include "Geometry.h"

namespace lorvane::ui
{
void TickRing::draw (juce::Graphics& g, juce::Point<float> centre, float startAngle, float extent, int steps) const
{
    // 5 steps leave 4 intervals, so a 270 degree sweep has ticks 67.5 degrees apart; below 2
    // steps, 10 intervals give 11 ticks.
    const auto intervals = steps >= 2 ? steps - 1 : continuousIntervals;

    for (int i = 0; i <= intervals; ++i)
    {
        const auto tickAngle = startAngle + extent * (float) i / (float) intervals;
        const bool major = i == 0 || i == intervals || (steps < 2 && i % majorTickEvery == 0);

        g.setColour (juce::Colour (major ? majorColour : minorColour));
        g.drawLine ({ pointOnCircle (centre, major ? majorInnerRadius : minorInnerRadius, tickAngle),
                      pointOnCircle (centre, outerRadius, tickAngle) },
                    major ? majorThickness : minorThickness);
    }
}
} // namespace lorvane::ui
