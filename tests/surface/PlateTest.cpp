#include "SurfaceTestSupport.h"

#include <lorvane/surface/Plate.h>
#include <lorvane/ui/Typography.h>

namespace surface = lorvane::surface;

namespace
{
const juce::Colour panel (0xFF181B20);

/** A plate drawn at (20, 20) on the panel colour in a picture 40 pixels larger each way. */
juce::Image plate (float width, float height, const juce::String& title, const juce::String& subtitle)
{
    return uitest::paintImage ((int) width + 40, (int) height + 40, [=] (juce::Graphics& g)
                               { surface::drawPlate (g, { 20.0f, 20.0f, width, height }, title, subtitle); },
                               panel);
}

/** Pixels in a rectangle of a picture that differ from another picture. */
int differences (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;

    return count;
}
} // namespace

TEST (Plate, BodyOutlineShadowAndHeaderDividerOnlyOnTallPlates)
{
    struct Case
    {
        float height;
        bool divider;
    };

    for (const auto& c : { Case { 120.0f, true }, Case { 45.0f, true }, Case { 44.0f, false }, Case { 30.0f, false } })
    {
        const auto image = plate (200.0f, c.height, "MIX", {});

        // The dark line of the divider sits on row y + 40 (drawn at y + 40.5), the light one below.
        const auto dividerRow = uitest::pixelNear (image, 100, 60, juce::Colour (0xFF08090B), 2);
        EXPECT_EQ ((bool) dividerRow, c.divider) << c.height;

        if (c.divider)
        {
            EXPECT_GT (image.getPixelAt (100, 61).getBrightness(), image.getPixelAt (100, 60).getBrightness()) << c.height;
        }

        // The outline in surfaceWell along the left edge, mid-height but below the header band.
        const auto midY = 20 + (int) (c.height * 0.5f);
        EXPECT_TRUE (uitest::pixelNear (image, 20, midY, juce::Colour (0xFF101317), 8)) << c.height;

        // The shadow darkens the panel below the plate (offset 3, blur 8).
        const auto below = image.getPixelAt (120, 20 + (int) c.height + 3);
        EXPECT_LT (below.getBrightness(), panel.getBrightness()) << c.height;
    }
}

TEST (Plate, TitleIsCentredInTheHeaderBandSixteenUnitsIn)
{
    const auto withTitle = plate (240.0f, 120.0f, "ANALYSIS", {});
    const auto without = plate (240.0f, 120.0f, {}, {});

    // Ink only inside the header band, starting at about x + 16.
    const auto titleWidth = lorvane::ui::trackedWidth (lorvane::ui::sansFont (12.0f), "ANALYSIS", 2.8f);
    EXPECT_GT (differences (withTitle, without, { 36, 20, (int) titleWidth + 2, 40 }), 20);
    EXPECT_EQ (differences (withTitle, without, { 20, 20, 14, 40 }), 0); // before the title
    EXPECT_EQ (differences (withTitle, without, { 20, 62, 240, 78 }), 0); // below the band
    EXPECT_EQ (differences (withTitle, without, { 40 + (int) titleWidth, 20, 200 - (int) titleWidth, 40 }), 0);
}

TEST (Plate, SubtitleFollowsTheTitleAndIsLeftOutWhenEmptyOrWithoutRoom)
{
    const auto titleWidth = lorvane::ui::trackedWidth (lorvane::ui::sansFont (12.0f), "MIX", 2.8f);
    const auto subtitleX = 20 + 16 + (int) std::ceil (titleWidth) + 12;

    const auto bare = plate (240.0f, 120.0f, "MIX", {});
    const auto withSubtitle = plate (240.0f, 120.0f, "MIX", "DRY / WET");
    EXPECT_GT (differences (withSubtitle, bare, { subtitleX, 20, 100, 40 }), 10);
    EXPECT_EQ (differences (withSubtitle, bare, { 20, 20, subtitleX - 21, 40 }), 0); // the title is unchanged
    EXPECT_EQ (differences (withSubtitle, bare, { 20, 62, 240, 78 }), 0);

    // A title wider than the plate leaves the subtitle no room: nothing of it is drawn.
    const auto longTitle = "A TITLE FAR TOO LONG FOR THIS PLATE";
    EXPECT_EQ (differences (plate (120.0f, 60.0f, longTitle, "SUBTITLE"), plate (120.0f, 60.0f, longTitle, {}), { 0, 0, 160, 100 }), 0);
}

TEST (Plate, PlatesNarrowerThanAUnitStillDraw)
{
    // Half a unit wide or none: the outline (collapsed to a line rather than turned inside out)
    // shows in the plate's column, and nothing beyond it but a faint shadow.
    for (const auto width : { 0.5f, 0.0f })
    {
        const auto image = plate (width, 60.0f, "X", "Y");
        EXPECT_GT (uitest::colourDistance (image.getPixelAt (20, 50), panel), 2) << width;
        EXPECT_LE (uitest::colourDistance (image.getPixelAt (24, 50), panel), 2) << width; // a faint shadow at most
    }
}
