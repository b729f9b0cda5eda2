#include "Typography.h"

#include "EmbeddedFace.h"

#include <LorvaneUiFonts.h>

namespace lorvane::ui
{
namespace
{
    /** The cell of the SemiBold sans face, created on first use and never freed. */
    const EmbeddedFace& plexSansSemiBold()
    {
        static const EmbeddedFace* cell = EmbeddedFace::leak (LorvaneUiFonts::PlexSansSemiBold_ttf,
                                                              LorvaneUiFonts::PlexSansSemiBold_ttfSize);
        return *cell;
    }

    /** The cell of the Regular mono face, created on first use and never freed. */
    const EmbeddedFace& plexMonoRegular()
    {
        static const EmbeddedFace* cell = EmbeddedFace::leak (LorvaneUiFonts::PlexMonoRegular_ttf,
                                                              LorvaneUiFonts::PlexMonoRegular_ttfSize);
        return *cell;
    }

    /** The cell of the Light mono face, created on first use and never freed. */
    const EmbeddedFace& plexMonoLight()
    {
        static const EmbeddedFace* cell = EmbeddedFace::leak (LorvaneUiFonts::PlexMonoLight_ttf,
                                                              LorvaneUiFonts::PlexMonoLight_ttfSize);
        return *cell;
    }

    /** One character of a tracked text: its single width and how many glyphs it placed. */
    struct Character
    {
        float width;
        int glyphs;
    };

    /** Adds every character of text to arrangement on its own, as the framework lays out a
        one-character line, starting at x = 0 on baseline y. A character's width is that of its
        glyphs' bounding box (whitespace included), 0 for a character without a glyph. */
    juce::Array<Character> addCharacters (juce::GlyphArrangement& arrangement, const juce::Font& font, const juce::String& text, float y)
    {
        juce::Array<Character> characters;
        characters.ensureStorageAllocated (text.length());

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto first = arrangement.getNumGlyphs();
            arrangement.addLineOfText (font, juce::String::charToString (p.getAndAdvance()), 0.0f, y);
            const auto added = arrangement.getNumGlyphs() - first;
            characters.add ({ added > 0 ? arrangement.getBoundingBox (first, added, true).getWidth() : 0.0f, added });
        }

        return characters;
    }

    /** The width drawTracked occupies for a non-empty run of characters. */
    float trackedSum (const juce::Array<Character>& characters, float tracking)
    {
        float width = 0.0f;

        for (const auto& c : characters)
            width += c.width;

        return width + tracking * (float) (characters.size() - 1);
    }
} // namespace

juce::Font sansFont (float size)
{
    return plexSansSemiBold().font (size);
}

juce::Font monoFont (float size, bool light)
{
    return light ? plexMonoLight().font (size) : plexMonoRegular().font (size);
}

float trackedWidth (const juce::Font& font, const juce::String& text, float tracking)
{
    if (text.isEmpty())
        return 0.0f;

    juce::GlyphArrangement arrangement;
    return trackedSum (addCharacters (arrangement, font, text, 0.0f), tracking);
}

void drawTracked (juce::Graphics& g,
                  const juce::String& text,
                  juce::Rectangle<float> area,
                  juce::Justification justification,
                  float tracking)
{
    if (text.isEmpty())
        return;

    // Every character is laid out once, on its own, then moved to its pixel and the whole line
    // drawn in one pass: the same glyphs at the same places as drawing the characters one by one,
    // without laying each out a second time or going through the framework's per-text cache.
    const auto font = g.getCurrentFont();
    const auto ascent = font.getAscent();
    const auto descent = font.getHeight() - ascent;
    float baseline;

    if (justification.testFlags (juce::Justification::top))
        baseline = area.getY() + ascent;
    else if (justification.testFlags (juce::Justification::bottom))
        baseline = area.getBottom() - descent;
    else
        baseline = area.getCentreY() + (ascent - descent) * 0.5f;

    juce::GlyphArrangement line;
    const auto characters = addCharacters (line, font, text, (float) juce::roundToInt (baseline));
    const auto width = trackedSum (characters, tracking);

    float x = area.getX();

    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getX() + area.getWidth() * 0.5f - width * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - width;

    int glyph = 0;

    for (const auto& c : characters)
    {
        line.moveRangeOfGlyphs (glyph, c.glyphs, (float) juce::roundToInt (x), 0.0f);
        glyph += c.glyphs;
        x += c.width + tracking;
    }

    line.draw (g);
}
} // namespace lorvane::ui
