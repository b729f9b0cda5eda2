/*
 * Draws a toggle button whose colours come from one pure function. paintButton gathers the toggle
 * state, the pointer state, the role and the custom colour, passes them to lookFor, and paints
 * body, lamp and label with the three colours it gets back. The setters store a value and ask for
 * a repaint, so a change shows at the next paint. A framed body is optional, and the label takes
 * one of three layouts: beside a lamp, rotated, or centred.
 */
#include "LedButton.h"

#include "Geometry.h"
#include "Palette.h"
#include "Typography.h"

namespace lorvane::ui
{
namespace
{
    // Lamp geometry, in pixels: a 6-pixel dot, a 10-pixel halo, the label 12 pixels after the
    // dot's left edge.
    constexpr float dotSize = 6.0f, haloSize = 10.0f, labelOffset = 12.0f;

    // Off state: frame and text, quiet or under the pointer.
    constexpr juce::uint32 offFrameHot = 0xFF3D4551;
    constexpr juce::uint32 lampOff = 0xFF333A44;
    constexpr juce::uint32 lampHalo = 0x59F0A63C; // accent at alpha 0x59

    // On state by role: text, frame, glow.
    constexpr juce::uint32 dangerText = 0xFFFF4530, dangerFrame = 0x80FF4530, dangerGlow = 0x1AFF4530;
    constexpr juce::uint32 goodText = 0xFF57D97A, goodFrame = 0x7357D97A, goodGlow = 0x1757D97A;
    constexpr juce::uint32 clipText = 0xFF12151A, clipFrame = 0xFFFF4530, clipGlow = 0xFFFF4530;
    constexpr juce::uint32 accentText = 0xFFF0A63C, accentFrame = 0xFFA97728, accentGlow = 0x17F0A63C;
    constexpr juce::uint8 customGlowAlpha = 0x17;

    // The cast drops the fraction instead of rounding: 240 gives 177.78 and so 177. The factor is
    // below 1, so the result fits a byte.
    juce::uint8 shade (juce::uint8 component)
    {
        return (juce::uint8) ((float) component * LedButton::customFrameShade);
    }
} // namespace

LedButton::LedButton (const juce::String& buttonText, Role buttonRole, float labelFontSize, float labelTracking, float bodyCornerRadius, bool showLamp)
    : juce::Button (buttonText)
    , role (buttonRole)
    , fontSize (labelFontSize)
    , tracking (labelTracking)
    , cornerRadius (bodyCornerRadius)
    , lamp (showLamp)
{
    setButtonText (buttonText);
}

void LedButton::setCustomColour (juce::Colour newColour)
{
    customColour = newColour;
    repaint();
}

void LedButton::setFramed (bool shouldBeFramed)
{
    framed = shouldBeFramed;
    repaint();
}

void LedButton::setVerticalText (bool shouldBeVertical)
{
    verticalText = shouldBeVertical;
    repaint();
}

// Being off is decided first, so role and custom colour have no effect on an off button.
LedButton::Look LedButton::lookFor (Role role, bool on, bool highlightedOrDown, juce::Colour custom)
{
    if (! on)
    {
        if (highlightedOrDown)
            return { palette::colour (palette::textPrimary), juce::Colour (offFrameHot), {} };

        return { palette::colour (palette::textDim), palette::colour (palette::outline), {} };
    }

    switch (role)
    {
        case Role::Danger:
            return { juce::Colour (dangerText), juce::Colour (dangerFrame), juce::Colour (dangerGlow) };
        case Role::Good:
            return { juce::Colour (goodText), juce::Colour (goodFrame), juce::Colour (goodGlow) };
        case Role::Clip:
            return { juce::Colour (clipText), juce::Colour (clipFrame), juce::Colour (clipGlow) };
        // These two roles leave the switch and reach the custom colour test; the other three have
        // already returned, so a custom colour cannot change them.
        case Role::Plain:
        case Role::Accent:
            break;
    }

    if (custom.getAlpha() != 0)
    {
        // The frame keeps the custom colour's own alpha, while the glow replaces it with a fixed
        // faint one.
        const auto frame = juce::Colour (shade (custom.getRed()), shade (custom.getGreen()), shade (custom.getBlue()), custom.getAlpha());
        return { custom, frame, custom.withAlpha (customGlowAlpha) };
    }

    return { juce::Colour (accentText), juce::Colour (accentFrame), juce::Colour (accentGlow) };
}

void LedButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto on = getToggleState();
    const auto look = lookFor (role, on, isHighlighted || isDown, customColour);
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    // The glow goes down before the outline so that the outline stays visible on top of it.
    if (framed)
    {
        if (on)
        {
            g.setColour (look.glow);
            g.fillRoundedRectangle (0.0f, 0.0f, width, height, cornerRadius);
        }

        g.setColour (look.frame);
        g.drawRoundedRectangle (halfPixelRect (getWidth(), getHeight()), cornerRadius, 1.0f);
    }

    const auto label = getButtonText();
    g.setFont (sansFont (fontSize));
    // Measured with the font just set, so setFont has to come first for the lamp layout to match
    // the drawn text.
    const auto textWidth = trackedWidth (g.getCurrentFont(), label, tracking);

    if (lamp)
    {
        // Centres dot and label as one group. With width 100 and text width 40, x0 is 24, the
        // label runs from 36 to 76, and 24 pixels stay free on both sides.
        const auto x0 = width * 0.5f - (textWidth + labelOffset) * 0.5f;
        const auto cy = height * 0.5f;

        // The lamp lights in the house accent whatever the role or custom colour.
        g.setColour (on ? palette::colour (palette::accent) : juce::Colour (lampOff));
        g.fillEllipse (x0, cy - dotSize * 0.5f, dotSize, dotSize);

        if (on)
        {
            g.setColour (juce::Colour (lampHalo));
            // Reaches (10 - 6) / 2 = 2 pixels past the dot on each side and, drawn second, tints
            // the dot too.
            g.fillEllipse (x0 - (haloSize - dotSize) * 0.5f, cy - haloSize * 0.5f, haloSize, haloSize);
        }

        g.setColour (look.text);
        drawTracked (g, label, { x0 + labelOffset, 0.0f, textWidth, height }, juce::Justification::centredLeft, tracking);
    }
    else if (verticalText)
    {
        // Restores the unrotated transform when this branch ends.
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, width * 0.5f, height * 0.5f));
        g.setColour (look.text);
        // The box has width and height swapped around the same centre, so the rotation lays it
        // exactly over the button. For a 20 by 80 button it is 80 by 20 at (-30, 30), centred on
        // (10, 40).
        drawTracked (g, label, { width * 0.5f - height * 0.5f, height * 0.5f - width * 0.5f, height, width }, juce::Justification::centred, tracking);
    }
    else
    {
        g.setColour (look.text);
        drawTracked (g, label, { 0.0f, 0.0f, width, height }, juce::Justification::centred, tracking);
    }
}
} // namespace lorvane::ui
