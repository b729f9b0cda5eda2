#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::ui
{
/* The house fonts and letter-spaced ("tracked") text. Three IBM Plex faces are embedded in the
   binary: Sans SemiBold for every sans text, Mono Regular for readouts and scales, Mono Light for
   the analyzer's grid labels. Sizes are em sizes in pixels ("point heights"): a Plex face at
   size 12 is 15.6 pixels from ascender to descender. */

/** IBM Plex Sans SemiBold with an em size of size pixels. */
juce::Font sansFont (float size);

/** IBM Plex Mono with an em size of size pixels: Regular, or Light when light is true. */
juce::Font monoFont (float size, bool light = false);

/** The width in pixels that drawTracked occupies for text in font with tracking pixels between
    neighbouring characters: the sum of the characters' single widths (no kerning between
    neighbours) plus tracking for each gap; 0 for an empty text. */
float trackedWidth (const juce::Font& font, const juce::String& text, float tracking);

/** Draws text character by character in the context's current font and colour, placed in area
    (pixels) by justification, with tracking pixels added between neighbouring characters. The
    baseline is snapped to a whole pixel and each character's x to the nearest pixel; nothing
    clips or shrinks the text to the area. */
void drawTracked (juce::Graphics& g,
                  const juce::String& text,
                  juce::Rectangle<float> area,
                  juce::Justification justification,
                  float tracking);

/** The framework font height (ascender to descender, in pixels) that gives an em size of
    emSize pixels in a face whose ascender-to-descender extent is heightPerEm ems. This is how
    the kit sets the point heights of its fonts on a framework whose font height is the line
    height. */
inline float fontHeightForEmSize (float emSize, float heightPerEm) { return emSize * heightPerEm; }
} // namespace lorvane::ui
