#pragma once

#include <juce_graphics/juce_graphics.h>

namespace lorvane::ui
{
/** One embedded font face: the typeface made from TrueType bytes compiled into the binary, and
    the face's ascender-to-descender extent in ems, read from its own tables, which turns the
    kit's em sizes into the framework's font heights. */
class EmbeddedFace
{
public:
    /** Creates a face from size bytes of TrueType data in a new heap cell that is never freed, so
        the typeface outlives every editor and static destruction at unload. */
    static const EmbeddedFace* leak (const char* data, int size);

    EmbeddedFace (const char* data, int size);

    /** The face with an em size of emSize pixels; the framework's default face when the
        platform could not create the typeface. */
    juce::Font font (float emSize) const;

    /** The typeface, null if the platform could not create it. */
    juce::Typeface::Ptr getTypeface() const { return typeface; }

    /** Ascender to descender of the face in ems (1.3 for IBM Plex). */
    float getHeightPerEm() const { return heightPerEm; }

    /** Reads the ascender-to-descender extent in ems from the 'head' and 'hhea' tables of an
        sfnt font (the typographic metrics of 'OS/2' when 'hhea' has none, as the rasteriser
        does); 1 when the data cannot be read. */
    static float readHeightPerEm (const void* data, size_t size);

private:
    juce::Typeface::Ptr typeface;
    float heightPerEm = 1.0f;
};
} // namespace lorvane::ui
