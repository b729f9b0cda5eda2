#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::surface
{
/* Inside the surface kit: the grain texture itself. Owners draw grain with fillGrain (Grain.h). */

/** Side of the square texture (pixels), and so the period of its tiling (units). */
constexpr int grainTextureSize = 128;

/** Seed of the framework's random generator that makes the texture (0x5EED = 24301). */
constexpr juce::int64 grainSeed = 0x5EED;

/** The colour of a texel made from one draw u in [0, 1): white at alpha u x 0.5 below 0.5, else
    black at alpha (u - 0.5) x 0.9. Light dots are thus at most alpha 0.25, dark ones 0.45. */
juce::Colour grainTexel (float u);

/** The shared texture: an ARGB software image, premultiplied, made on the first call (row by row,
    one draw of juce::Random (grainSeed).nextFloat() per texel) and never changed afterwards. Safe
    to call from any thread; the first call creates it exactly once. */
const juce::Image& grainImage();
} // namespace lorvane::surface
