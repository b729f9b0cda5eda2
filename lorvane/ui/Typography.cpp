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

    /** The width of one character alone, as the framework lays it out on one unbounded line. */
    float characterWidth (const juce::Font& font, juce::juce_wchar character)
    {
        juce::GlyphArrangement arrangement;
        arrangement.addLineOfText (font, juce::String::charToString (character), 0.0f, 0.0f);
        return arrangement.getBoundingBox (0, -1, true).getWidth();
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

    float width = 0.0f;
    int count = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        width += characterWidth (font, p.getAndAdvance());
        ++count;
    }

    return width + tracking * (float) (count - 1);
}

void drawTracked (juce::Graphics& g,
                  const juce::String& text,
                  juce::Rectangle<float> area,
                  juce::Justification justification,
                  float tracking)
{
    if (text.isEmpty())
        return;

    const auto font = g.getCurrentFont();
    const auto width = trackedWidth (font, text, tracking);

    float x = area.getX();

    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getX() + area.getWidth() * 0.5f - width * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - width;

    const auto ascent = font.getAscent();
    const auto descent = font.getHeight() - ascent;
    float baseline;

    if (justification.testFlags (juce::Justification::top))
        baseline = area.getY() + ascent;
    else if (justification.testFlags (juce::Justification::bottom))
        baseline = area.getBottom() - descent;
    else
        baseline = area.getCentreY() + (ascent - descent) * 0.5f;

    const auto y = juce::roundToInt (baseline);

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto character = p.getAndAdvance();
        g.drawSingleLineText (juce::String::charToString (character), juce::roundToInt (x), y);
        x += characterWidth (font, character) + tracking;
    }
}
} // namespace lorvane::ui
