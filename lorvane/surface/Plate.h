#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::surface
{
/** Paints one raised panel plate over area (units of the current coordinate space of g): a drop
    shadow, a dark vertical gradient with grain, an outline with top highlight and bottom shade, a
    header divider 40 units below the top when the plate is taller than 44 units, the title
    letter-spaced in the 40-unit header band 16 units from the left edge, and the subtitle after
    it when not empty. Case is drawn as given. */
void drawPlate (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, const juce::String& subtitle);
} // namespace lorvane::surface
