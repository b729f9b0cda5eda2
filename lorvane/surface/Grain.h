#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::surface
{
/* The panel's grain: one fixed 128 x 128 noise texture per process, tiled from the origin of the
   drawing context, so that neighbouring plates and caps share one seamless speckle. */

/** Grain amount on plates and on the large knob's cap (opacity, 0 to 1). */
constexpr float plateGrainAmount = 0.1f;

/** Grain amount over the whole editor background (opacity, 0 to 1). */
constexpr float backgroundGrainAmount = 0.06f;

/** The fill that fillGrain uses: the texture with the identity transform (one texel per unit of
    the current coordinate space, tiling from its origin) at opacity amount, which becomes an alpha
    byte as a colour's alpha does (0 at or below 0, 255 at or above 1, else amount x 255 rounded
    to the nearest integer). */
juce::FillType grainFill (float amount);

/** Fills path with the grain texture at opacity amount (0 to 1). The texture stays the current
    fill of g; a later setColour replaces it. An empty path draws nothing. */
void fillGrain (juce::Graphics& g, const juce::Path& path, float amount);
} // namespace lorvane::surface
