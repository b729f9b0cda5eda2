#include "Plate.h"

#include "Grain.h"

#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

namespace lorvane::surface
{
namespace
{
    namespace palette = lorvane::ui::palette;

    // Plate geometry, in units of the drawing context.
    constexpr float cornerRadius = 7.0f;
    constexpr int shadowBlur = 8;
    const juce::Point<int> shadowOffset { 0, 3 };
    constexpr float highlightInset = 7.0f, highlightY = 1.2f, highlightThickness = 1.2f;
    constexpr float shadeRise = 0.8f; // bottom shade line above the bottom edge
    constexpr float headerHeight = 40.0f; // the header band at the top of the plate
    constexpr float dividerAbove = 44.0f; // plates taller than this get the divider
    constexpr float dividerDarkY = 40.5f, dividerLightY = 41.5f;
    constexpr float textInset = 16.0f; // title start, and subtitle end from the right edge
    constexpr float titleTracking = 2.8f, titleFontSize = 12.0f, titlePad = 4.0f;
    constexpr float subtitleGap = 12.0f, subtitleTracking = 1.4f, subtitleFontSize = 9.0f;

    // One-off shades of the plate.
    constexpr juce::uint32 shadowColour = 0x99000000, bodyTop = 0xFF252A31, bodyBottom = 0xFF1B1F25;
    constexpr juce::uint32 highlightColour = 0x17FFFFFF, shadeColour = 0x80000000;
    constexpr juce::uint32 dividerDark = 0xFF08090B, dividerLight = 0x12FFFFFF;
} // namespace

void drawPlate (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, const juce::String& subtitle)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    juce::Path plate;
    plate.addRoundedRectangle (area, cornerRadius);

    juce::DropShadow (juce::Colour (shadowColour), shadowBlur, shadowOffset).drawForPath (g, plate);

    // Body: purely vertical (both points at x = 0).
    g.setGradientFill (juce::ColourGradient (juce::Colour (bodyTop), 0.0f, y, juce::Colour (bodyBottom), 0.0f, y + h, false));
    g.fillPath (plate);

    fillGrain (g, plate, plateGrainAmount);

    // Bevel.
    g.setColour (palette::colour (palette::surfaceWell));
    g.drawRoundedRectangle (x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), cornerRadius, 1.0f);

    g.setColour (juce::Colour (highlightColour));
    g.drawLine (x + highlightInset, y + highlightY, x + w - highlightInset, y + highlightY, highlightThickness);

    g.setColour (juce::Colour (shadeColour));
    g.drawLine (x + highlightInset, y + h - shadeRise, x + w - highlightInset, y + h - shadeRise, 1.0f);

    // Header divider across the full width.
    if (h > dividerAbove)
    {
        g.setColour (juce::Colour (dividerDark));
        g.drawLine (x, y + dividerDarkY, x + w, y + dividerDarkY, 1.0f);
        g.setColour (juce::Colour (dividerLight));
        g.drawLine (x, y + dividerLightY, x + w, y + dividerLightY, 1.0f);
    }

    // Title, centred in the header band.
    const auto titleFont = lorvane::ui::sansFont (titleFontSize);
    const auto titleWidth = lorvane::ui::trackedWidth (titleFont, title, titleTracking);

    g.setColour (palette::colour (palette::textSecondary));
    g.setFont (titleFont);
    lorvane::ui::drawTracked (g, title, { x + textInset, y, juce::jmax (titleWidth + titlePad, 0.0f), headerHeight }, juce::Justification::centredLeft, titleTracking);

    // Subtitle, 12 units after the title and ending 16 units short of the right edge. A title that
    // leaves it no room (a width of 0 or less) leaves it out.
    const auto subtitleWidth = w - titleWidth - (textInset + subtitleGap + textInset);

    if (subtitle.isNotEmpty() && subtitleWidth > 0.0f)
    {
        g.setColour (palette::colour (palette::textDim));
        g.setFont (lorvane::ui::sansFont (subtitleFontSize));
        lorvane::ui::drawTracked (g, subtitle, { x + textInset + titleWidth + subtitleGap, y, subtitleWidth, headerHeight }, juce::Justification::centredLeft, subtitleTracking);
    }
}
} // namespace lorvane::surface
