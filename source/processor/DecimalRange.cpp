/*
 * Builds a linear parameter range from three lambdas: two map to and from the 0..1 proportion, the
 * third snaps to decimal steps.
 */
#include "DecimalRange.h"

#include <cmath>

namespace lorvane
{

juce::NormalisableRange<float> decimalRange (float minimum, float maximum, int decimals)
{
    const double scale = std::pow (10.0, (double) decimals);

    return {
        minimum,
        maximum,
        [] (float start, float end, float proportion) { return start + (end - start) * proportion; },
        [] (float start, float end, float value) { return (value - start) / (end - start); },
        [scale, minimum, maximum] (float, float, float value)
        {
            if (! std::isfinite (value))
                return minimum; // a non-finite value from outside lands on a defined one

            // With one decimal, 0.26 becomes 2.6, 3, then 0.3. Clamping follows because rounding
            // can overshoot: a maximum of 0.25 would snap to 0.3.
            const auto snapped = (float) (std::round ((double) value * scale) / scale);
            return snapped < minimum ? minimum : (snapped > maximum ? maximum : snapped);
        }
    };
}

} // namespace lorvane
