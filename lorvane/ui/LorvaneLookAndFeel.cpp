/*
 * Gives the framework's widgets the house style in two ways: colours stored under framework IDs at
 * construction, and drawing overrides that paint mostly straight from the palette. A normally
 * constructed instance also takes a share of one process-wide default, which wraps a second, Bare
 * instance and lasts as long as somebody holds a share. Rotary sliders pass through a chain: the
 * framework calls drawRotarySlider, rotaryStateOf turns the slider into plain flags, and the
 * static drawRotary paints from those flags and the geometry alone. Pop-up menu and combo box
 * overrides share fonts through their getter methods, so that layout and drawing agree.
 */
#include "LorvaneLookAndFeel.h"

#include "Geometry.h"
#include "Palette.h"
#include "Typography.h"

namespace lorvane::ui
{
namespace
{
    using palette::colour;

    /** Corner radius (pixels) of combo boxes and text buttons. */
    constexpr float fieldCornerRadius = 4.0f;

    /** True when the component itself or one of its children has the keyboard focus. */
    bool hasFocusWithin (const juce::Component& component)
    {
        // isParentOf follows the whole parent chain, so focus in an editor nested inside a box's
        // label counts as well.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && (focused == &component || component.isParentOf (focused));
    }
} // namespace

//==============================================================================
std::shared_ptr<LorvaneLookAndFeel::HouseDefault> LorvaneLookAndFeel::HouseDefault::get()
{
    // A weak pointer, so this static does not keep the default alive. When the last share goes,
    // the default is destroyed, and the next call finds the pointer expired and builds a new one.
    static std::weak_ptr<HouseDefault> shared;

    if (auto existing = shared.lock())
        return existing;

    // The local strong pointer carries the object until the caller has its share; a weak pointer
    // alone would expire at once.
    auto created = std::make_shared<HouseDefault>();
    shared = created;
    return created;
}

// The Bare tag is essential here. The default constructor would call HouseDefault::get() again
// while the first default is still being built, and so never finish.
LorvaneLookAndFeel::HouseDefault::HouseDefault()
    : lookAndFeel (std::make_unique<LorvaneLookAndFeel> (Bare {}))
{
    // The desktop is given a plain pointer; ownership stays with lookAndFeel, which therefore has
    // to outlive its use as the default.
    juce::Desktop::getInstance().setDefaultLookAndFeel (lookAndFeel.get());
}

LorvaneLookAndFeel::HouseDefault::~HouseDefault()
{
    // Menus go first, while the look and feel still exists, because an open menu may be drawing
    // with it.
    juce::PopupMenu::dismissAllActiveMenus();
    lookAndFeel.reset();
}

//==============================================================================
LorvaneLookAndFeel::LorvaneLookAndFeel (Bare)
{
    // The house colours on the framework's colour IDs, in this order.
    setColour (juce::Slider::textBoxTextColourId, colour (palette::accent));
    // With no outline or background, the value text sits directly on whatever lies behind the
    // slider.
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxHighlightColourId, colour (palette::accentWash));
    // drawComboBox takes its fill, outline and arrow colours from the palette, so changing the
    // background, outline or arrow ID on a box does not alter that drawing. The text colour ID is
    // not used there either.
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::ComboBox::textColourId, colour (palette::textPrimary));
    setColour (juce::ComboBox::outlineColourId, colour (palette::outline));
    setColour (juce::ComboBox::arrowColourId, colour (palette::textDim));
    setColour (juce::PopupMenu::backgroundColourId, colour (palette::surfaceMenu));
    setColour (juce::PopupMenu::textColourId, colour (palette::textPrimary));
    // drawPopupMenuItem looks up this colour, the two item text colours and the header colour with
    // findColour, so for menus a change to these IDs does reach the drawing.
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0x12FFFFFFu)); // white at alpha 0x12
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour (juce::PopupMenu::headerTextColourId, colour (palette::textSecondary));
    setColour (juce::AlertWindow::backgroundColourId, colour (palette::surfaceMenu));
    setColour (juce::AlertWindow::textColourId, colour (palette::textPrimary));
    setColour (juce::AlertWindow::outlineColourId, colour (palette::outline));
    setColour (juce::TextButton::textColourOffId, colour (palette::textPrimary));
    setColour (juce::TextButton::textColourOnId, colour (palette::accent));
    setColour (juce::Label::textColourId, colour (palette::textPrimary));
    setColour (juce::TooltipWindow::backgroundColourId, colour (palette::surfaceTooltip));
    setColour (juce::TooltipWindow::textColourId, colour (palette::textPrimary));
    setColour (juce::TooltipWindow::outlineColourId, colour (palette::outline));
}

// Delegates for the colours, then takes the share. A Bare instance skips the second step and keeps
// an empty pointer; if the instance inside HouseDefault held a share, it would own its own owner
// and neither would ever be freed.
LorvaneLookAndFeel::LorvaneLookAndFeel()
    : LorvaneLookAndFeel (Bare {})
{
    houseDefault = HouseDefault::get();
}

//==============================================================================
void LorvaneLookAndFeel::drawButtonBackground (juce::Graphics& g,
                                               juce::Button& button,
                                               const juce::Colour&,
                                               bool isHighlighted,
                                               bool isDown)
{
    // Brightening amounts for the pointer over and pressed states (down wins).
    constexpr float highlightBrightening = 0.03f, downBrightening = 0.06f;

    // The background colour passed in by the framework is ignored, so a colour set on a single
    // button does not change its fill. Pointer state changes the fill and toggle state changes
    // only the outline, which lets both show at once.
    auto fill = colour (palette::surfaceField);

    if (isDown)
        fill = fill.brighter (downBrightening);
    else if (isHighlighted)
        fill = fill.brighter (highlightBrightening);

    // Fill and outline use the same bounds and radius so that their corners coincide.
    const auto bounds = halfPixelRect (button.getWidth(), button.getHeight());

    g.setColour (fill);
    g.fillRoundedRectangle (bounds, fieldCornerRadius);

    g.setColour (colour (button.getToggleState() ? palette::accent : palette::outline));
    g.drawRoundedRectangle (bounds, fieldCornerRadius, 1.0f);
}

juce::Font LorvaneLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    // The button height is ignored, so the text stays the same size on tall and short buttons.
    constexpr float buttonFontHeight = 11.0f; // framework default face, plain
    return juce::Font (buttonFontHeight);
}

void LorvaneLookAndFeel::drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                                             int width,
                                                             int height,
                                                             const juce::PopupMenu::Options&)
{
    // Menu body: a vertical gradient between these two shades, top to bottom.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF22262Du), 0.0f, 0.0f, juce::Colour (0xFF1A1D22u), 0.0f, (float) height, false));
    // The gradient ends at the full height, so the menu runs through both shades whatever its
    // size.
    g.fillRect (0, 0, width, height);

    // Keeps the light line's width positive: a width of 3 leaves 1 pixel. The line lies on the
    // second pixel row, just inside the border.
    if (width > 2)
    {
        g.setColour (colour (palette::hairlineLight));
        g.fillRect (1, 1, width - 2, 1);
    }

    // Drawn last, so the border covers the outermost pixels of the gradient.
    g.setColour (colour (palette::edgeDark));
    g.drawRect (0, 0, width, height, 1);
}

// Paints one row from back to front: highlight, then tick or icon, then chevron, then texts. A
// separator is drawn on its own and returns before any of that.
void LorvaneLookAndFeel::drawPopupMenuItem (juce::Graphics& g,
                                            const juce::Rectangle<int>& area,
                                            bool isSeparator,
                                            bool isActive,
                                            bool isHighlighted,
                                            bool isTicked,
                                            bool hasSubMenu,
                                            const juce::String& text,
                                            const juce::String& shortcutKeyText,
                                            const juce::Drawable* icon,
                                            const juce::Colour* textColour)
{
    // Item geometry, in pixels.
    constexpr int separatorInset = 10;
    constexpr int rowInsetX = 4, rowInsetY = 1;
    constexpr float highlightCornerRadius = 3.0f;
    constexpr int tickCentreX = 12, tickDiameter = 6;
    constexpr int iconInsetX = 4, iconInsetY = 2, iconSize = 16;
    constexpr int chevronInset = 12;
    constexpr float chevronThickness = 1.4f;
    constexpr int textLeft = 28, minimumRowWidth = 24;
    constexpr int textTrimWithSubMenu = 46, textTrimWithout = 34;

    if (isSeparator)
    {
        // A dark line with a light one directly below it looks like a groove. For an area at y 0
        // with height 9, the lines fall on rows 4 and 5.
        const auto y = area.getY() + area.getHeight() / 2;
        g.setColour (colour (palette::edgeDark));
        g.fillRect (area.getX() + separatorInset, y, area.getWidth() - 2 * separatorInset, 1);
        g.setColour (colour (palette::hairlineLight));
        g.fillRect (area.getX() + separatorInset, y + 1, area.getWidth() - 2 * separatorInset, 1);
        return;
    }

    // Clamped because a tiny area would give a negative size: a width of 6 less 8 becomes 0, not
    // -2.
    const auto rowWidth = juce::jmax (0, area.getWidth() - 2 * rowInsetX);
    const auto rowHeight = juce::jmax (0, area.getHeight() - 2 * rowInsetY);
    const juce::Rectangle<int> row (area.getX() + rowInsetX, area.getY() + rowInsetY, rowWidth, rowHeight);

    // An inactive item gets no highlight, even with the pointer over it.
    if (isActive && isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRoundedRectangle (row.toFloat(), highlightCornerRadius);
    }

    // The order of the tests sets the precedence. A colour supplied for the item wins even when
    // the item is inactive or highlighted; next comes the disabled colour, and only an active item
    // reaches the choice between highlighted and normal text.
    juce::Colour ink;

    if (textColour != nullptr)
        ink = *textColour;
    else if (! isActive)
        ink = colour (palette::textDisabled);
    else
        ink = findColour (isHighlighted ? juce::PopupMenu::highlightedTextColourId : juce::PopupMenu::textColourId);

    g.setFont (getPopupMenuFont());

    // The tick and the icon share the left margin and the tick wins, so a ticked item does not
    // show its icon. The dot spans 9 to 15 pixels from the row's left edge, which keeps it clear
    // of the text.
    if (isTicked)
    {
        g.setColour (colour (palette::accent));
        g.fillEllipse ((float) (row.getX() + tickCentreX - tickDiameter / 2),
                       (float) (row.getY() + rowHeight / 2 - tickDiameter / 2),
                       (float) tickDiameter,
                       (float) tickDiameter);
    }
    else if (icon != nullptr)
    {
        // The icon is scaled to fit with its proportions kept. A row 20 pixels high gives it a box
        // of 16 by 16.
        icon->drawWithin (g,
                          juce::Rectangle<float> ((float) (row.getX() + iconInsetX),
                                                  (float) (row.getY() + iconInsetY),
                                                  (float) iconSize,
                                                  (float) (rowHeight - 2 * iconInsetY)),
                          juce::RectanglePlacement::centred,
                          1.0f);
    }

    // Set only now because the tick changes the current colour. The chevron, the text and the
    // shortcut all use this ink.
    g.setColour (ink);

    if (hasSubMenu)
    {
        // The anchor is not the tip. In an area 200 wide at x 0 the row ends at 196, ax is 184,
        // and the chevron runs from 181 to its tip at 185.
        const auto ax = (float) (row.getRight() - chevronInset);
        const auto ay = (float) (row.getY() + rowHeight / 2);
        juce::Path chevron;
        chevron.startNewSubPath (ax - 3.0f, ay - 4.0f); // a chevron 4 wide and 8 high
        chevron.lineTo (ax + 1.0f, ay);
        chevron.lineTo (ax - 3.0f, ay + 4.0f);
        g.strokePath (chevron, roundedStroke (chevronThickness));
    }

    // The larger trim keeps the text clear of the chevron. In an area 200 wide at x 0 the text box
    // is 146 wide with a submenu, so it ends at 174 and the chevron starts at 181; without one it
    // is 158 wide and ends at 186. The outer clamp turns a negative width into 0 in very narrow
    // areas.
    const auto textWidth = juce::jmax (0, juce::jmax (area.getWidth() - 2 * rowInsetX, minimumRowWidth) - (hasSubMenu ? textTrimWithSubMenu : textTrimWithout));
    const juce::Rectangle<int> textBox (area.getX() + textLeft, row.getY(), textWidth, rowHeight);

    // Limited to one line; text that is too long is squeezed first and then cut short with an
    // ellipsis. The shortcut uses the same box, set against its right edge.
    g.drawFittedText (text, textBox, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
        g.drawText (shortcutKeyText, textBox, juce::Justification::centredRight, true);
}

void LorvaneLookAndFeel::drawPopupMenuSectionHeaderWithOptions (juce::Graphics& g,
                                                                const juce::Rectangle<int>& area,
                                                                const juce::String& sectionName,
                                                                const juce::PopupMenu::Options&)
{
    // Header text size and insets, in pixels.
    constexpr float headerFontSize = 10.5f;
    constexpr int insetX = 14, insetTop = 4;

    g.setFont (sansFont (headerFontSize));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // Both sizes are clamped at 0. The height is raised to at least the top inset before the inset
    // is taken off, so an area 24 high leaves 20 and one 3 high leaves 0.
    g.drawFittedText (sectionName.toUpperCase(),
                      area.getX() + insetX,
                      area.getY() + insetTop,
                      juce::jmax (0, area.getWidth() - 2 * insetX),
                      juce::jmax (area.getHeight(), insetTop) - insetTop,
                      juce::Justification::centredLeft,
                      1);
}

// Used by drawPopupMenuItem and also by the framework's own item measuring, so a change of size
// here alters the width of menus as well as their text.
juce::Font LorvaneLookAndFeel::getPopupMenuFont()
{
    constexpr float menuFontSize = 12.5f;
    return sansFont (menuFontSize);
}

// The same border applies to every menu, since the options are not consulted.
int LorvaneLookAndFeel::getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&)
{
    constexpr int menuBorder = 6; // pixels between the menu's edge and its items
    return menuBorder;
}

// The pressed flag and the button rectangle are ignored: the arrow is placed from the box's width
// and height, and pressing the box changes nothing here.
void LorvaneLookAndFeel::drawComboBox (juce::Graphics& g,
                                       int width,
                                       int height,
                                       bool,
                                       int,
                                       int,
                                       int,
                                       int,
                                       juce::ComboBox& box)
{
    // Arrow: a triangle 7 wide and 4.5 high, 13 pixels in from the right edge, just above the
    // vertical centre.
    constexpr float arrowInset = 13.0f, arrowHalfWidth = 3.5f, arrowTop = 1.5f, arrowBottom = 3.0f;

    const auto bounds = halfPixelRect (width, height);

    g.setColour (colour (palette::surfaceField));
    g.fillRoundedRectangle (bounds, fieldCornerRadius);

    // Keyboard focus is shown by the outline alone. The test includes children because, in an
    // editable box, the focus sits in the text editor and not in the box itself.
    g.setColour (colour (hasFocusWithin (box) ? palette::accentDim : palette::outline));
    g.drawRoundedRectangle (bounds, fieldCornerRadius, 1.0f);

    // m is the arrow's centre line and n a height just above the middle. For a box of 120 by 24
    // they are 107 and 11, which puts the flat top from 103.5 to 110.5 at y 9.5 and the tip at
    // (107, 14).
    const auto m = (float) width - arrowInset;
    const auto n = (float) height * 0.5f - 1.0f;
    juce::Path arrow;
    arrow.addTriangle (m - arrowHalfWidth, n - arrowTop, m + arrowHalfWidth, n - arrowTop, m, n + arrowBottom);
    g.setColour (colour (palette::textDim));
    g.fillPath (arrow);
}

// positionComboBoxText takes the label's font from here, so this is the one place to change it.
juce::Font LorvaneLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    constexpr float comboFontHeight = 12.0f; // framework default face, plain
    return juce::Font (comboFontHeight);
}

void LorvaneLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text sits 8 pixels in from the left and clear of the 16-pixel arrow zone on the right.
    constexpr int textLeft = 8, textRightReserve = 24;

    // The reserve counts the left inset as well: 8 + 16 = 24. In a box of 120 by 24 the label
    // covers x 8 to 104 and y 1 to 23, leaving the outline's top and bottom rows uncovered.
    label.setBounds (textLeft, 1, box.getWidth() - textRightReserve, box.getHeight() - 2);

    const auto font = getComboBoxFont (box);

    // Layout can run often, so the font is set only when it really differs.
    if (label.getFont() != font)
        label.setFont (font);
}

//==============================================================================
LorvaneLookAndFeel::RotaryState LorvaneLookAndFeel::rotaryStateOf (const juce::Slider& slider)
{
    RotaryState state;
    state.enabled = slider.isEnabled();
    // Depends on the line above: a disabled slider does not report hover, so drawRotary can pick
    // its pointer colour from hover alone.
    state.hover = state.enabled && slider.isMouseOverOrDragging();
    state.bipolar = slider.getProperties().contains ("bipolar");
    state.inverse = slider.getProperties().contains ("inverseArc");
    return state;
}

// Bipolar takes precedence when both flags are set. For a sweep from -2.4 to 2.4 the origin is 0
// when bipolar, 2.4 when only inverse, and -2.4 with neither.
float LorvaneLookAndFeel::rotaryArcOrigin (float startAngle, float endAngle, const RotaryState& state)
{
    if (state.bipolar)
        return (startAngle + endAngle) * 0.5f;

    return state.inverse ? endAngle : startAngle;
}

// Paints back to front, each layer over the one before: shadow, body, face, track, value arc,
// pointer. It needs no slider object, since everything it depends on comes in as arguments.
void LorvaneLookAndFeel::drawRotary (juce::Graphics& g,
                                     juce::Rectangle<int> area,
                                     float sliderPos,
                                     float startAngle,
                                     float endAngle,
                                     const RotaryState& state)
{
    // House rotary geometry, relative to r = half the smaller side of the area less a 4-pixel
    // margin: the body 5 pixels inside the track, the face a bevel inside the body.
    constexpr float margin = 4.0f, bodyInset = 5.0f;
    constexpr float shadowDrop = 0.1f; // of the body radius
    constexpr float bevelFraction = 0.06f, minBevel = 1.5f; // face inset from the body
    constexpr float trackFraction = 0.1f, minTrack = 2.2f; // track thickness
    constexpr float pointerFrom = 0.52f, pointerTo = 0.8f; // of the body radius
    constexpr float pointerFraction = 0.11f, minPointer = 2.5f;
    constexpr float noArcBelow = 0.01f; // radians between value and origin that draw no arc

    // The clamps stop the width and height from going negative in areas narrower than both
    // margins. An area of 64 by 64 gives bounds of 56 by 56, so r is 28 and the body radius rb is
    // 23; the examples below use these numbers.
    const juce::Rectangle<float> bounds ((float) area.getX() + margin,
                                         (float) area.getY() + margin,
                                         juce::jmax (0.0f, (float) area.getWidth() - 2.0f * margin),
                                         juce::jmax (0.0f, (float) area.getHeight() - 2.0f * margin));
    const auto centre = bounds.getCentre();
    const auto r = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    const auto rb = r - bodyInset;

    g.setColour (juce::Colour (0x59000000u)); // shadow
    // Same radius as the body but 2.3 pixels lower, so once the opaque body covers it only a
    // crescent at the bottom is left.
    fillCircle (g, { centre.x, centre.y + shadowDrop * rb }, rb);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF3A424Cu), centre.x, centre.y - rb, juce::Colour (0xFF15181Du), centre.x, centre.y + rb, false));
    fillCircle (g, centre, rb); // body

    // 6 percent of 23 is 1.38, so the minimum of 1.5 applies and ri is 21.5. The fraction takes
    // over once rb exceeds 25. The ring left between body and face is the visible bevel.
    const auto ri = rb - juce::jmax (bevelFraction * rb, minBevel);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF2C323Bu), centre.x, centre.y - ri, juce::Colour (0xFF1F242Bu), centre.x, centre.y + ri, false));
    fillCircle (g, centre, ri); // face

    // Track and value arc share this stroke and the radius r - 1, so the arc covers the track
    // exactly. Here the thickness is 2.8; the minimum applies when r is below 22.
    const auto arcStroke = roundedStroke (juce::jmax (trackFraction * r, minTrack));
    g.setColour (colour (palette::outline));
    g.strokePath (arcPath (centre, r - 1.0f, startAngle, endAngle), arcStroke);

    // Both the end of the arc and the pointer use this angle, so they always agree.
    const auto angle = startAngle + sliderPos * (endAngle - startAngle);
    const auto origin = rotaryArcOrigin (startAngle, endAngle, state);

    // A value at its origin, such as a bipolar slider at its middle, shows the bare track and no
    // arc.
    if (std::abs (angle - origin) > noArcBelow)
    {
        // Disabled is tested first, so the dim colour wins whatever hover says in a state built by
        // another caller.
        const auto arcColour = ! state.enabled ? palette::accentDim
                                               : (state.hover ? palette::accentHot : palette::accent);
        g.setColour (colour (arcColour));
        // The value can lie on either side of the origin, so the angles are sorted to run from
        // smaller to larger. A bipolar sweep from -2.4 to 2.4 at position 0.25 has angle -1.2 and
        // origin 0, and the arc runs from -1.2 to 0.
        g.strokePath (arcPath (centre, r - 1.0f, juce::jmin (angle, origin), juce::jmax (angle, origin)), arcStroke);
    }

    // Both ends scale with the body radius: here the line runs from about 12 to 18.4 pixels from
    // the centre, inside the face's 21.5.
    juce::Path pointer;
    pointer.startNewSubPath (pointOnCircle (centre, pointerFrom * rb, angle));
    pointer.lineTo (pointOnCircle (centre, pointerTo * rb, angle));
    g.setColour (state.hover ? juce::Colours::white : juce::Colour (0xFFD7DBE1u));
    g.strokePath (pointer, roundedStroke (juce::jmax (pointerFraction * r, minPointer)));
}

void LorvaneLookAndFeel::drawRotarySlider (juce::Graphics& g,
                                           int x,
                                           int y,
                                           int width,
                                           int height,
                                           float sliderPos,
                                           float rotaryStartAngle,
                                           float rotaryEndAngle,
                                           juce::Slider& slider)
{
    // Only translates the framework's call, so the style itself is changed in drawRotary.
    drawRotary (g, { x, y, width, height }, sliderPos, rotaryStartAngle, rotaryEndAngle, rotaryStateOf (slider));
}

juce::Label* LorvaneLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    constexpr float textBoxFontHeight = 12.0f; // framework default face, plain

    // The base class creates the label and colours it from the slider, so the house settings have
    // to follow to take effect. They also override text box colours set on a single slider. The
    // caller takes ownership of the returned label.
    auto* label = LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (juce::Font (textBoxFontHeight));
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::textColourId, colour (palette::accent));
    // The editing colours apply only while the value is being typed; then the box gains a visible
    // background and outline that it lacks at rest.
    label->setColour (juce::Label::backgroundWhenEditingColourId, colour (palette::surfaceWell));
    label->setColour (juce::Label::outlineWhenEditingColourId, colour (palette::accentDim));
    label->setColour (juce::Label::textWhenEditingColourId, colour (palette::textPrimary));
    // These are text editor IDs set on the label on purpose: a label copies its explicitly set
    // colours to the editor it opens.
    label->setColour (juce::TextEditor::highlightColourId, colour (palette::accentWash));
    label->setColour (juce::TextEditor::highlightedTextColourId, colour (palette::textPrimary));
    return label;
}
} // namespace lorvane::ui
