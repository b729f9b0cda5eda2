#include "UiTestSupport.h"

#include <lorvane/ui/EmbeddedFace.h>
#include <lorvane/ui/Typography.h>

namespace ui = lorvane::ui;

namespace
{
const juce::String minusSign (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
const juce::String middleDot (juce::CharPointer_UTF8 ("\xc2\xb7"));

float widthOf (const juce::Font& font, const juce::String& character)
{
    juce::GlyphArrangement arrangement;
    arrangement.addLineOfText (font, character, 0.0f, 0.0f);
    return arrangement.getBoundingBox (0, -1, true).getWidth();
}

/** Leftmost and rightmost columns holding any pixel brighter than the background. */
juce::Range<int> inkColumns (const juce::Image& image)
{
    int left = image.getWidth(), right = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.2f)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
            }

    return { left, right + 1 };
}

/** Topmost and bottommost rows holding ink. */
juce::Range<int> inkRows (const juce::Image& image)
{
    int top = image.getHeight(), bottom = -1;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.2f)
            {
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    return { top, bottom + 1 };
}
} // namespace

TEST (Typography, FacesAreTheEmbeddedPlexFaces)
{
    EXPECT_TRUE (ui::sansFont (12.0f).getTypefaceName().startsWith ("IBM Plex Sans")) << ui::sansFont (12.0f).getTypefaceName();
    EXPECT_TRUE (ui::monoFont (12.0f).getTypefaceName().startsWith ("IBM Plex Mono")) << ui::monoFont (12.0f).getTypefaceName();
    EXPECT_TRUE (ui::monoFont (12.0f, true).getTypefaceName().startsWith ("IBM Plex Mono"));

    // Regular and Light are different faces: the same text is drawn with different stems.
    EXPECT_NE (ui::monoFont (12.0f).getTypefaceStyle() + ui::monoFont (12.0f).getTypefaceName(),
               ui::monoFont (12.0f, true).getTypefaceStyle() + ui::monoFont (12.0f, true).getTypefaceName());
}

TEST (Typography, SizeIsTheEmSizeNotTheLineHeight)
{
    // Plex: 1000 units per em, ascender 1025, descender 275. At size 12 the face is 15.6 pixels
    // from ascender to descender, with an ascent of 12.3.
    for (const auto& font : { ui::sansFont (12.0f), ui::monoFont (12.0f), ui::monoFont (12.0f, true) })
    {
        EXPECT_NEAR (font.getHeight(), 15.6f, 0.01f);
        EXPECT_NEAR (font.getAscent(), 12.3f, 0.01f);
        EXPECT_NEAR (font.getDescent(), 3.3f, 0.01f);
    }

    // Every Plex Mono character advances 600 units: 0.6 em.
    for (const auto size : { 8.0f, 9.0f, 12.0f, 15.0f })
    {
        EXPECT_NEAR (widthOf (ui::monoFont (size), "M"), 0.6f * size, 0.001f) << size;
        EXPECT_NEAR (widthOf (ui::monoFont (size, true), "0"), 0.6f * size, 0.001f) << size;
    }
}

TEST (Typography, HeightPerEmIsReadFromTheFontTables)
{
    // A minimal sfnt: a directory with 'head' and 'hhea', units per em 2048, ascender 1900,
    // descender -500 (extent 2400 units).
    juce::MemoryBlock font (128, true);
    auto* bytes = static_cast<juce::uint8*> (font.getData());
    auto put16 = [bytes] (size_t at, int value)
    { bytes[at] = (juce::uint8) ((value >> 8) & 0xff); bytes[at + 1] = (juce::uint8) (value & 0xff); };
    auto put32 = [&put16] (size_t at, juce::uint32 value)
    { put16 (at, (int) (value >> 16)); put16 (at + 2, (int) (value & 0xffff)); };
    auto tag = [bytes] (size_t at, const char* name)
    { std::memcpy (bytes + at, name, 4); };

    put16 (4, 2); // two tables
    tag (12, "head"), put32 (12 + 8, 48); // head at 48
    tag (28, "hhea"), put32 (28 + 8, 100); // hhea at 100
    put16 (48 + 18, 2048);
    put16 (100 + 4, 1900);
    put16 (100 + 6, -500 & 0xffff);

    EXPECT_NEAR (ui::EmbeddedFace::readHeightPerEm (font.getData(), font.getSize()), 2400.0f / 2048.0f, 1.0e-6f);

    // Truncated or foreign data reads as 1: the font height is then the em size.
    EXPECT_EQ (ui::EmbeddedFace::readHeightPerEm (font.getData(), 20), 1.0f);
    EXPECT_EQ (ui::EmbeddedFace::readHeightPerEm ("not a font", 10), 1.0f);
    EXPECT_EQ (ui::EmbeddedFace::readHeightPerEm (nullptr, 0), 1.0f);
}

TEST (Typography, TrackedWidthIsTheSumOfSingleCharactersPlusTrackingBetweenThem)
{
    const auto font = ui::sansFont (11.0f);

    struct Case
    {
        juce::String text;
        float tracking;
    };

    const Case cases[] = {
        { "CARVE", 0.0f },
        { "CARVE", 2.2f },
        { "SC LISTEN", 1.4f },
        { "AV", 0.0f }, // a kerning pair: measured one by one all the same
        { "MIX", -1.0f }, // negative tracking narrows
        { "GR " + minusSign + "3.4" + middleDot + "dB", 1.6f }, // multi-byte characters count once
        { juce::String (juce::CharPointer_UTF8 ("\xc3\x89t\xc3\xa9")), 0.9f },
    };

    for (const auto& c : cases)
    {
        float sum = 0.0f;
        int count = 0;

        for (auto p = c.text.getCharPointer(); ! p.isEmpty(); ++count)
            sum += widthOf (font, juce::String::charToString (p.getAndAdvance()));

        EXPECT_NEAR (ui::trackedWidth (font, c.text, c.tracking), sum + c.tracking * (float) (count - 1), 1.0e-4f) << c.text;
    }

    EXPECT_EQ (ui::trackedWidth (font, {}, 5.0f), 0.0f);

    // One character: its own width whatever the tracking.
    for (const auto tracking : { -3.0f, 0.0f, 7.0f })
        EXPECT_FLOAT_EQ (ui::trackedWidth (font, "W", tracking), widthOf (font, "W"));

    // The minus sign is one character: two of them have one gap.
    EXPECT_NEAR (ui::trackedWidth (font, minusSign + minusSign, 10.0f), 2.0f * widthOf (font, minusSign) + 10.0f, 1.0e-4f);
}

TEST (Typography, DrawTrackedPlacesTextByJustificationAndOverflowsTheArea)
{
    const auto font = ui::sansFont (12.0f);
    const juce::String text ("WIDE LABEL");
    constexpr float tracking = 2.0f;
    const auto width = ui::trackedWidth (font, text, tracking);
    const juce::Rectangle<float> area (100.0f, 20.0f, 40.0f, 20.0f); // narrower than the text

    auto draw = [&] (juce::Justification justification)
    {
        return uitest::paintImage (240, 60, [&] (juce::Graphics& g)
                                   {
            g.setColour (juce::Colours::white);
            g.setFont (font);
            ui::drawTracked (g, text, area, justification, tracking); });
    };

    // Centred text wider than its area extends equally to both sides.
    const auto centred = inkColumns (draw (juce::Justification::centred));
    EXPECT_NEAR ((float) (centred.getStart() + centred.getEnd()) * 0.5f, area.getCentreX(), 2.0f);
    EXPECT_LT (centred.getStart(), (int) area.getX());
    EXPECT_GT (centred.getEnd(), (int) area.getRight());
    EXPECT_NEAR ((float) centred.getLength(), width, 3.0f);

    // Right-aligned text ends at the area's right edge and extends to the left.
    const auto right = inkColumns (draw (juce::Justification::centredRight));
    EXPECT_LE (right.getEnd(), (int) area.getRight() + 1);
    EXPECT_GE (right.getEnd(), (int) area.getRight() - 3);
    EXPECT_LT (right.getStart(), (int) area.getX() - 20);

    // Left-aligned text starts at the area's left edge.
    const auto left = inkColumns (draw (juce::Justification::centredLeft));
    EXPECT_NEAR ((float) left.getStart(), area.getX(), 2.0f);

    // Vertically: the top flag puts the ascender at the top; the bottom flag the descender at
    // the bottom; capitals sit between them.
    const auto top = inkRows (draw (juce::Justification::topLeft));
    const auto bottom = inkRows (draw (juce::Justification::bottomLeft));
    const auto middle = inkRows (draw (juce::Justification::centredLeft));
    EXPECT_GE (top.getStart(), (int) area.getY());
    EXPECT_LE (bottom.getEnd(), (int) area.getBottom() + 1);
    EXPECT_LT (top.getStart(), middle.getStart());
    EXPECT_GT (bottom.getEnd(), middle.getEnd());

    // Nothing at all for an empty text.
    const auto empty = uitest::paintImage (60, 20, [&] (juce::Graphics& g)
                                           {
        g.setColour (juce::Colours::white);
        g.setFont (font);
        ui::drawTracked (g, {}, { 0.0f, 0.0f, 60.0f, 20.0f }, juce::Justification::centred, tracking); });
    EXPECT_TRUE (inkColumns (empty).isEmpty());
}

TEST (Typography, TrackingSpreadsTheDrawnCharacters)
{
    const auto font = ui::monoFont (10.0f);

    auto inkWidth = [&] (float tracking)
    {
        return inkColumns (uitest::paintImage (200, 30, [&] (juce::Graphics& g)
                                               {
                               g.setColour (juce::Colours::white);
                               g.setFont (font);
                               ui::drawTracked (g, "HHHH", { 10.0f, 0.0f, 180.0f, 30.0f }, juce::Justification::centredLeft, tracking); }))
            .getLength();
    };

    // Three gaps of 10 pixels each, with x rounded once per character.
    EXPECT_NEAR (inkWidth (10.0f) - inkWidth (0.0f), 30, 1);
}
