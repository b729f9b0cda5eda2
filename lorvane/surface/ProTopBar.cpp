/*
 * Lays out and paints a plug-in's top bar and passes its button clicks on to callbacks. A
 * calculation that depends only on the bar's width and three text widths picks a wide or a compact
 * arrangement. On a resize the result is copied into members and button bounds, and paint reads
 * those members, so a resize has to come before the first useful paint. Paint measures the title
 * again with the same font and tracking as the layout; changing one without the other would shift
 * the subtitle. The buttons draw only their own labels and marks, and the bar paints the box
 * behind the preset section.
 */
#include "ProTopBar.h"

#include <lorvane/ui/Geometry.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

namespace lorvane::surface
{
namespace
{
    namespace palette = lorvane::ui::palette;
    using lorvane::ui::drawTracked;
    using lorvane::ui::monoFont;
    using lorvane::ui::sansFont;
    using lorvane::ui::trackedWidth;

    // Texts: em sizes (pixels) and tracking (pixels).
    constexpr float titleFontSize = 18.0f, titleTracking = 5.4f;
    constexpr float subtitleFontSize = 9.0f, subtitleTracking = 1.6f;
    constexpr float makerFontSize = 11.8f, makerTracking = 3.2f;
    constexpr float buttonFontSize = 9.0f, buttonTracking = 1.4f;
    constexpr float arrowFontSize = 15.0f, presetFontSize = 12.0f;

    // Vertical layout (pixels): buttons and text rows at y = 14, 28 high; brand mark on y = 28.
    constexpr int rowY = 14, rowHeight = 28;
    // The middle of the button row: 14 + 28 / 2.
    constexpr float markCentreY = 28.0f;

    // Horizontal layout (pixels). The title block: the mark's 56 pixels, the title, 20 pixels
    // and the subtitle, at least 408 wide. Compact below title block + 280 + 140.
    constexpr float titleBlockLead = 56.0f, subtitleGap = 20.0f;
    // buttonReserve equals wideSlotAFromRight, so the compact test compares the title block plus
    // 280 pixels with the left edge of the A button. Change the two together.
    constexpr int minimumTitleBlock = 408, contentReserve = 280, buttonReserve = 140;

    // Wide layout: logo, title, buttons from the right edge, and the preset box.
    constexpr float wideLogoX = 16.0f, wideTitleX = 56.0f;
    constexpr int widePowerFromRight = 68, widePowerWidth = 52;
    constexpr int wideHelpFromRight = 92, wideSlotBFromRight = 116, wideSlotAFromRight = 140, wideSmallWidth = 24;
    constexpr int presetBoxLead = 32, wideBoxWidth = 240, narrowBoxWidth = 200;
    // This is wideBoxWidth + captionMargin (240 + 32). While that holds, choosing the wide box
    // also means that the caption is shown.
    constexpr int wideBoxRoom = 272; // room the wide box needs beside the caption
    // A total, not a margin per side: the centred caption keeps at least 16 pixels on its left and
    // right.
    constexpr float captionMargin = 32.0f; // around the maker caption
    constexpr int wideArrowWidth = 28;

    // Compact layout.
    constexpr float compactLogoX = 12.0f, compactTitleX = 46.0f;
    constexpr int compactPowerFromRight = 54, compactPowerWidth = 44;
    constexpr int compactHelpFromRight = 72, compactSlotBFromRight = 90, compactSlotAFromRight = 108, compactSmallWidth = 18;
    constexpr int compactBoxGap = 8, compactBoxTrail = 14, compactMinimumBox = 48;
    constexpr int compactArrowWidth = 16;

    // Brand mark: two chevrons and a diamond (pixels from logoX, and y).
    constexpr float chevronOuterX = 2.8f, chevronInnerX = 11.2f, chevronTopY = 17.36f, chevronBottomY = 38.64f;
    constexpr float markWidth = 28.0f, markStroke = 2.52f, diamondHalf = 2.52f, diamondX = 14.0f;

    // Preset box (pixels).
    constexpr float boxCorner = 5.0f, boxShadowInset = 4.0f, boxShadowY = 1.6f, boxShadowThickness = 1.6f;

    // Buttons (pixels).
    constexpr float underlineHalf = 6.0f, underlineRise = 1.5f, underlineThickness = 1.5f;
    // Halo and lamp share a centre at x = 9.5 (4 + 11 / 2 and 6.5 + 6 / 2); moving or resizing one
    // alone takes them apart.
    constexpr float haloX = 4.0f, haloSize = 11.0f, lampX = 6.5f, lampSize = 6.0f;
    constexpr int powerLabelX = 16;

    // One-off shades of the bar.
    constexpr juce::uint32 barTop = 0xFF2A3038, barBottom = 0xFF1F2329;
    constexpr juce::uint32 boxFill = 0xFF0F1216, boxShadow = 0xB2000000;
    constexpr juce::uint8 haloAlpha = 0x40;
    constexpr juce::uint32 lampOff = 0xFF3B434E;

    /** The preset section inside area: previous, name and next with arrows arrowWidth wide. */
    void placePresetSection (ProTopBar::Layout& layout, juce::Rectangle<int> area, int arrowWidth)
    {
        layout.presetArea = area;
        layout.previous = { area.getX(), rowY, arrowWidth, rowHeight };
        // The name gets what the arrows leave: 240 - 2 x 28 = 184 pixels in the wide box, 144 in
        // the narrow one.
        layout.preset = { area.getX() + arrowWidth, rowY, area.getWidth() - 2 * arrowWidth, rowHeight };
        layout.next = { area.getRight() - arrowWidth, rowY, arrowWidth, rowHeight };
    }
} // namespace

//==============================================================================
ProTopBar::BarButton::BarButton (const juce::String& label, Kind k)
    : juce::Button (label)
    , kind (k)
{
}

// Draws by kind and toggle state, without a background, so whatever the bar painted underneath
// shows through.
void ProTopBar::BarButton::paintButton (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto width = bounds.getWidth(), height = bounds.getHeight();
    const auto on = getToggleState();
    const auto label = getButtonText();

    switch (kind)
    {
        case Kind::Arrow:
        case Kind::PresetName:
        {
            const auto arrow = kind == Kind::Arrow;
            g.setColour (palette::colour (arrow && ! isHighlighted ? palette::textDim : palette::textPrimary));
            g.setFont (monoFont (arrow ? arrowFontSize : presetFontSize));
            // The last argument shortens a name that is too long for its box with an ellipsis.
            g.drawText (label, bounds, juce::Justification::centred, true);
            break;
        }

        case Kind::Slot:
        case Kind::Help:
        {
            auto colour = palette::colour (isHighlighted || isDown ? palette::textPrimary : palette::textDim);
            const auto activeSlot = kind == Kind::Slot && on;

            // The active slot's accent wins over the hover and press shade. Help never gets it,
            // whatever its toggle state.
            if (activeSlot)
                colour = palette::colour (palette::accent);

            g.setColour (colour);
            g.setFont (sansFont (buttonFontSize));
            drawTracked (g, label, bounds, juce::Justification::centred, buttonTracking);

            if (activeSlot)
                g.drawLine (width * 0.5f - underlineHalf, height - underlineRise, width * 0.5f + underlineHalf, height - underlineRise, underlineThickness);

            break;
        }

        case Kind::Power:
        {
            const auto accent = palette::colour (palette::accent);

            if (on)
            {
                g.setColour (accent.withAlpha (haloAlpha));
                g.fillEllipse (haloX, height * 0.5f - haloSize * 0.5f, haloSize, haloSize);
            }

            g.setColour (on ? accent : juce::Colour (lampOff));
            g.fillEllipse (lampX, height * 0.5f - lampSize * 0.5f, lampSize, lampSize);

            // While on, the label keeps the accent and hovering changes nothing; hovering
            // brightens it only while off.
            g.setColour (on ? accent : palette::colour (isHighlighted ? palette::textPrimary : palette::textDim));
            g.setFont (sansFont (buttonFontSize));
            drawTracked (g, label, { (float) powerLabelX, 0.0f, juce::jmax (width - (float) powerLabelX, 0.0f), height }, juce::Justification::centredRight, buttonTracking);
            break;
        }
    }
}

//==============================================================================
ProTopBar::ProTopBar (juce::String titleText, juce::String subtitleText)
    : title (std::move (titleText))
    , subtitle (std::move (subtitleText))
    , logoX (wideLogoX)
    , titleX (wideTitleX)
{
    const std::pair<BarButton*, const char*> buttons[] = {
        { &previousButton, "Previous preset" },
        { &presetButton, "Preset" },
        { &nextButton, "Next preset" },
        { &slotAButton, "Setting A" },
        { &slotBButton, "Setting B" },
        { &helpButton, "Help" },
        { &powerButton, "Power" },
    };

    // The accessible titles give screen readers words where the visible label may be just a symbol
    // or a letter. Without keyboard focus, clicking a button does not take the keys away from
    // another component.
    for (const auto& [button, accessibleTitle] : buttons)
    {
        button->setTitle (accessibleTitle);
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }

    // The button flips its state before onClick runs, so onPower receives the new state. It starts
    // on, so the first click reports false.
    powerButton.setClickingTogglesState (true);
    powerButton.setToggleState (true, juce::dontSendNotification);

    // Each handler looks at its callback at the time of the click, so callbacks can be set or
    // replaced after construction, and an empty one makes the click do nothing.
    previousButton.onClick = [this]
    {
        if (onPrevious)
            onPrevious();
    };
    nextButton.onClick = [this]
    {
        if (onNext)
            onNext();
    };
    presetButton.onClick = [this]
    {
        if (onPresetMenu)
            onPresetMenu();
    };
    helpButton.onClick = [this]
    {
        if (onHelp)
            onHelp();
    };
    // Reports index 0 for A and, below, 1 for B. Unlike power, these buttons are not set to toggle
    // on a click, so the accent follows the toggle state that is set on them separately.
    slotAButton.onClick = [this]
    {
        if (onSlot)
            onSlot (0);
    };
    slotBButton.onClick = [this]
    {
        if (onSlot)
            onSlot (1);
    };
    powerButton.onClick = [this]
    {
        if (onPower)
            onPower (powerButton.getToggleState());
    };
}

// Works from its arguments and the constants alone and touches no component. The button columns
// are measured from the right edge, the title block and preset box from the left, and the space
// between them decides what is shown.
ProTopBar::Layout ProTopBar::layoutFor (int width, float titleWidth, float subtitleWidth, float makerWidth)
{
    Layout layout;

    // Where the subtitle ends in the wide layout; titleBlockLead matches wideTitleX for that
    // reason.
    const auto need = juce::roundToInt (titleBlockLead + titleWidth + subtitleGap + subtitleWidth);
    const auto left = juce::jmax (need, minimumTitleBlock);
    // With the minimum title block of 408 the switch lies at 408 + 280 + 140 = 828 pixels: 828 is
    // still wide, 827 is compact. A longer title or subtitle moves it up by the extra width.
    layout.compact = left + contentReserve > width - buttonReserve;

    if (layout.compact)
    {
        layout.logoX = compactLogoX;
        layout.titleX = compactTitleX;
        layout.showSubtitle = false;
        layout.showMaker = false;
        layout.power = { width - compactPowerFromRight, rowY, compactPowerWidth, rowHeight };
        layout.help = { width - compactHelpFromRight, rowY, compactSmallWidth, rowHeight };
        layout.slotB = { width - compactSlotBFromRight, rowY, compactSmallWidth, rowHeight };
        layout.slotA = { width - compactSlotAFromRight, rowY, compactSmallWidth, rowHeight };

        const auto titleEnd = juce::roundToInt (titleWidth + compactTitleX);
        // The trail of 14 covers the 8 pixels before the box and 6 before the A button. For a
        // width of 600 and a title of 100: the title ends at 146, A starts at 492, and the box is
        // 332 wide, from 154 to 486. The minimum of 48 leaves 16 pixels for the name between the
        // two arrows.
        const auto boxWidth = juce::jmax (layout.slotA.getX() - titleEnd - compactBoxTrail, compactMinimumBox);
        placePresetSection (layout, { titleEnd + compactBoxGap, rowY, boxWidth, rowHeight }, compactArrowWidth);
        return layout;
    }

    layout.logoX = wideLogoX;
    layout.titleX = wideTitleX;
    layout.showSubtitle = true;
    layout.power = { width - widePowerFromRight, rowY, widePowerWidth, rowHeight };
    layout.help = { width - wideHelpFromRight, rowY, wideSmallWidth, rowHeight };
    layout.slotB = { width - wideSlotBFromRight, rowY, wideSmallWidth, rowHeight };
    layout.slotA = { width - wideSlotAFromRight, rowY, wideSmallWidth, rowHeight };

    const auto gap = (float) (layout.slotA.getX() - left);
    // Takes the wide box only if the caption still fits beside it. With a caption of 100 pixels, a
    // gap of 404 or more gives the 240 box and the caption, 364 up to 404 the 200 box and the
    // caption, and less the 200 box alone.
    const auto boxWidth = gap - (float) wideBoxRoom >= makerWidth + captionMargin ? wideBoxWidth : narrowBoxWidth;
    // captionMargin appears twice: the first stands for the space before the box and equals
    // presetBoxLead, the second is the space around the caption.
    layout.showMaker = gap - (float) boxWidth - captionMargin >= makerWidth + captionMargin;
    placePresetSection (layout, { left + presetBoxLead, rowY, boxWidth, rowHeight }, wideArrowWidth);
    return layout;
}

// Measures with the same fonts and tracking that paint uses, so the reserved widths match the
// drawn text.
ProTopBar::Layout ProTopBar::layoutForWidth (int width) const
{
    return layoutFor (width,
                      trackedWidth (sansFont (titleFontSize), title, titleTracking),
                      trackedWidth (sansFont (subtitleFontSize), subtitle, subtitleTracking),
                      trackedWidth (sansFont (makerFontSize), makerCaption, makerTracking));
}

void ProTopBar::resized()
{
    // Paint uses the copies made here and does not work out the layout again, so a change to the
    // texts needs another pass through here to move the boxes.
    const auto layout = layoutForWidth (getWidth());

    compact = layout.compact;
    showSubtitle = layout.showSubtitle;
    showMaker = layout.showMaker;
    logoX = layout.logoX;
    titleX = layout.titleX;
    presetArea = layout.presetArea;

    previousButton.setBounds (layout.previous);
    presetButton.setBounds (layout.preset);
    nextButton.setBounds (layout.next);
    slotAButton.setBounds (layout.slotA);
    slotBButton.setBounds (layout.slotB);
    helpButton.setBounds (layout.help);
    powerButton.setBounds (layout.power);
}

void ProTopBar::paint (juce::Graphics& g)
{
    const auto width = getWidth(), height = getHeight();

    // Background.
    g.setGradientFill (juce::ColourGradient (juce::Colour (barTop), 0.0f, 0.0f, juce::Colour (barBottom), 0.0f, (float) height, false));
    // Fills the clip region with the current fill, here the vertical gradient, so the bar is
    // opaque before the rest is drawn.
    g.fillAll();

    if (width > 0)
    {
        g.setColour (palette::colour (palette::hairlineLight));
        g.fillRect (0, 0, width, 1);
        g.setColour (palette::colour (palette::edgeDark));
        g.fillRect (0, height - 1, width, 1);
    }

    // Brand mark: two chevrons pointing at a diamond.
    const auto accent = palette::colour (palette::accent);
    juce::Path chevrons;
    // The second chevron mirrors the first about logoX + 14: the tips lie at 11.2 and 16.8, and
    // both arms reach 10.64 pixels above and below the centre line.
    chevrons.startNewSubPath (logoX + chevronOuterX, chevronTopY);
    chevrons.lineTo (logoX + chevronInnerX, markCentreY);
    chevrons.lineTo (logoX + chevronOuterX, chevronBottomY);
    chevrons.startNewSubPath (logoX + markWidth - chevronOuterX, chevronTopY);
    chevrons.lineTo (logoX + markWidth - chevronInnerX, markCentreY);
    chevrons.lineTo (logoX + markWidth - chevronOuterX, chevronBottomY);

    g.setColour (accent);
    g.strokePath (chevrons, lorvane::ui::roundedStroke (markStroke));

    juce::Path diamond;
    diamond.addRectangle (-diamondHalf, -diamondHalf, diamondHalf * 2.0f, diamondHalf * 2.0f);
    // The square is built around the origin so that the 45 degree turn is about its own centre;
    // only then is it moved into place. Moving first would swing it away from the mark.
    diamond.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 0.25f).translated (logoX + diamondX, markCentreY));
    g.fillPath (diamond);

    // Title and subtitle.
    const auto titleFont = sansFont (titleFontSize);
    const auto titleWidth = trackedWidth (titleFont, title, titleTracking);
    constexpr float titleSlack = 6.0f; // extra width of the title's box (pixels)

    g.setColour (palette::colour (palette::textPrimary));
    g.setFont (titleFont);
    drawTracked (g, title, { titleX, (float) rowY, titleWidth + titleSlack, (float) rowHeight }, juce::Justification::centredLeft, titleTracking);

    if (showSubtitle)
    {
        const auto subtitleX = titleX + titleWidth + subtitleGap;
        g.setColour (palette::colour (palette::textDim));
        g.setFont (sansFont (subtitleFontSize));
        // The box starts 32 pixels after the title block, and that block includes the subtitle's
        // measured width, so the subtitle has its full width plus about 32 pixels here.
        drawTracked (g, subtitle, { subtitleX, (float) rowY, (float) presetArea.getX() - subtitleX, (float) rowHeight }, juce::Justification::centredLeft, subtitleTracking);
    }

    // Maker caption, centred between the preset box and the A button.
    if (showMaker)
    {
        const auto right = (float) presetArea.getRight();
        g.setColour (accent);
        g.setFont (sansFont (makerFontSize));
        drawTracked (g, makerCaption, { right, (float) rowY, (float) slotAButton.getX() - right, (float) rowHeight }, juce::Justification::centred, makerTracking);
    }

    // Preset box.
    const auto box = presetArea.toFloat();
    // presetArea spans both arrows and the name. Child components paint after their parent, so the
    // labels land on top of this box.
    g.setColour (juce::Colour (boxFill));
    g.fillRoundedRectangle (box, boxCorner);
    g.setColour (palette::colour (palette::edgeDark));
    // halfPixelRect takes only a size, so its result has to be moved to the box's corner.
    g.drawRoundedRectangle (lorvane::ui::halfPixelRect (presetArea.getWidth(), presetArea.getHeight()).translated (box.getX(), box.getY()), boxCorner, 1.0f);
    g.setColour (juce::Colour (boxShadow));
    g.drawLine (box.getX() + boxShadowInset, box.getY() + boxShadowY, box.getRight() - boxShadowInset, box.getY() + boxShadowY, boxShadowThickness);
}
} // namespace lorvane::surface
