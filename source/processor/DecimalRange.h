#pragma once

#include <juce_core/juce_core.h>

namespace lorvane
{

/** A linear range from minimum to maximum whose legal values are multiples of 10^-decimals:
    snapping rounds (halves away from zero, in double precision) and then clamps, so a value
    just below zero keeps its sign (-0.04 with one decimal snaps to -0.0). */
juce::NormalisableRange<float> decimalRange (float minimum, float maximum, int decimals);

} // namespace lorvane
