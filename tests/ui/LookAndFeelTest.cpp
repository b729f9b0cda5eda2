/*
 * Checks the house style for framework widgets: colour ids, fonts, label placement and the drawing
 * of rotaries, buttons and popup items. A Bare instance carries the style alone, so a test can
 * query it or draw with it and leave the desktop default as it was; a plainly constructed one also
 * holds a shared default, installed while such instances live. Rotary drawing runs on a small
 * state struct: rotaryStateOf reads it from a slider, rotaryArcOrigin picks where the value arc
 * begins, and drawRotary paints from it. The drawing tests paint into an image and compare pixels
 * with expected colours.
 */
#include "UiTestSupport.h"

#include <lorvane/ui/LorvaneLookAndFeel.h>
#include <lorvane/ui/Palette.h>

namespace ui = lorvane::ui;
using LookAndFeel = ui::LorvaneLookAndFeel;

namespace
{
// Radians clockwise from twelve o'clock: 225 to 495 degrees, a sweep of 270. The end lies beyond a
// full turn so that angles keep rising along the sweep; its middle is 2 pi, twelve o'clock again.
constexpr float rotaryStart = 1.25f * juce::MathConstants<float>::pi, rotaryEnd = 2.75f * juce::MathConstants<float>::pi;
} // namespace

TEST (LookAndFeel, SetsTheHouseColoursOnTheFrameworkIds)
{
    LookAndFeel lookAndFeel { LookAndFeel::Bare {} };

    // The values are written out instead of taken from the palette, so a changed palette entry
    // shows up here as a failure. The first byte is alpha: 0x00000000 paints nothing, and
    // 0x4CF0A63C is the accent at about 30 %.
    const std::pair<int, juce::uint32> table[] = {
        { juce::Slider::textBoxTextColourId, 0xFFF0A63C },
        { juce::Slider::textBoxOutlineColourId, 0x00000000 },
        { juce::Slider::textBoxBackgroundColourId, 0x00000000 },
        { juce::Slider::textBoxHighlightColourId, 0x4CF0A63C },
        { juce::ComboBox::backgroundColourId, 0x00000000 },
        { juce::ComboBox::textColourId, 0xFFC9CED6 },
        { juce::ComboBox::outlineColourId, 0xFF2E343C },
        { juce::ComboBox::arrowColourId, 0xFF6D7683 },
        { juce::PopupMenu::backgroundColourId, 0xFF1D2127 },
        { juce::PopupMenu::textColourId, 0xFFC9CED6 },
        { juce::PopupMenu::highlightedBackgroundColourId, 0x12FFFFFF },
        { juce::PopupMenu::highlightedTextColourId, 0xFFFFFFFF },
        { juce::PopupMenu::headerTextColourId, 0xFFAEB5BF },
        { juce::AlertWindow::backgroundColourId, 0xFF1D2127 },
        { juce::AlertWindow::textColourId, 0xFFC9CED6 },
        { juce::AlertWindow::outlineColourId, 0xFF2E343C },
        { juce::TextButton::textColourOffId, 0xFFC9CED6 },
        { juce::TextButton::textColourOnId, 0xFFF0A63C },
        { juce::Label::textColourId, 0xFFC9CED6 },
        { juce::TooltipWindow::backgroundColourId, 0xFF262B32 },
        { juce::TooltipWindow::textColourId, 0xFFC9CED6 },
        { juce::TooltipWindow::outlineColourId, 0xFF2E343C },
    };

    for (const auto& [id, argb] : table)
        EXPECT_EQ (lookAndFeel.findColour (id).getARGB(), argb) << std::hex << id;

    EXPECT_EQ (lookAndFeel.getHouseDefault(), nullptr);
}

TEST (LookAndFeel, EditorsShareOneHouseDefaultThatIsTheDesktopDefaultWhileAnyIsOpen)
{
    // Must be fetched before the first full instance exists, because from then on the same call
    // returns the house default. It is the reference for the check after the last editor closes.
    auto& frameworkDefault = juce::LookAndFeel::getDefaultLookAndFeel();

    // Held by pointers so that the test decides when each one is destroyed.
    auto first = std::make_unique<LookAndFeel>();
    ASSERT_NE (first->getHouseDefault(), nullptr);
    auto& house = first->getHouseDefault()->getLookAndFeel();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &house);
    EXPECT_NE (&house, first.get()); // the default is its own Bare instance

    auto second = std::make_unique<LookAndFeel>();
    EXPECT_EQ (second->getHouseDefault(), first->getHouseDefault());

    // The instance that caused the installation goes first on purpose: the default must belong to
    // the holders jointly, not to its first user. The check below reaches it through the second
    // instance, which still holds it.
    first.reset(); // closing the first editor keeps it installed
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->getHouseDefault()->getLookAndFeel());

    second.reset(); // closing the last removes it
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &frameworkDefault);

    // A later editor gets a fresh one.
    LookAndFeel later;
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &later.getHouseDefault()->getLookAndFeel());
}

TEST (LookAndFeel, RotaryStateReadsPropertiesByPresenceOnly)
{
    juce::Slider slider;
    auto state = LookAndFeel::rotaryStateOf (slider);
    EXPECT_FALSE (state.bipolar);
    EXPECT_FALSE (state.inverse);
    EXPECT_TRUE (state.enabled);
    EXPECT_FALSE (state.hover);

    // Storing false does not switch a mode off, since the value is not looked at; the property has
    // to be absent, as on the fresh slider above.
    slider.getProperties().set ("bipolar", false); // present, so bipolar all the same
    slider.getProperties().set ("inverseArc", 0);
    state = LookAndFeel::rotaryStateOf (slider);
    EXPECT_TRUE (state.bipolar);
    EXPECT_TRUE (state.inverse);

    // Disabled through a parent.
    juce::Component parent;
    // The slider's own enabled flag stays true. Component::isEnabled also takes the parents into
    // account, so a rotary in a disabled panel is reported as disabled too.
    parent.addAndMakeVisible (slider);
    parent.setEnabled (false);
    EXPECT_FALSE (LookAndFeel::rotaryStateOf (slider).enabled);
    EXPECT_FALSE (LookAndFeel::rotaryStateOf (slider).hover);
}

TEST (LookAndFeel, RotaryArcOriginByMode)
{
    struct Case
    {
        bool bipolar, inverse;
        float origin;
    };

    // Bipolar arcs begin at the middle of the sweep, (1.25 pi + 2.75 pi) / 2 = 2 pi, and there the
    // inverse flag makes no difference. Without bipolar, inverse moves the origin from the start
    // to the end.
    const Case cases[] = {
        { false, false, rotaryStart },
        { true, false, 2.0f * juce::MathConstants<float>::pi },
        { false, true, rotaryEnd },
        { true, true, 2.0f * juce::MathConstants<float>::pi }, // bipolar wins
    };

    for (const auto& c : cases)
    {
        LookAndFeel::RotaryState state;
        state.bipolar = c.bipolar;
        state.inverse = c.inverse;
        EXPECT_FLOAT_EQ (LookAndFeel::rotaryArcOrigin (rotaryStart, rotaryEnd, state), c.origin) << c.bipolar << c.inverse;
    }
}

TEST (LookAndFeel, RotaryValueArcColourByStateAndAbsentAtItsOrigin)
{
    // A 64-pixel slider: r = 28, track radius 27, thickness 2.8. The probe sits on the track a
    // little clockwise of the start of the sweep.
    constexpr int size = 64;
    const float probeAngle = rotaryStart + 0.3f;
    // Works out to about (8.1, 44.6), so pixel (8, 44). At position 0.5 the arc runs from 1.25 pi
    // to 2 pi and covers the probe at about 1.35 pi; at position 0 it has no length.
    const auto probe = juce::Point<float> (32.0f, 32.0f).getPointOnCircumference (27.0f, probeAngle).toInt();

    auto draw = [&] (float position, LookAndFeel::RotaryState state)
    {
        return uitest::paintImage (size, size, [&] (juce::Graphics& g)
                                   { LookAndFeel::drawRotary (g, { 0, 0, size, size }, position, rotaryStart, rotaryEnd, state); });
    };

    LookAndFeel::RotaryState normal, hover, disabled, bipolar;
    hover.hover = true;
    disabled.enabled = false;
    bipolar.bipolar = true;

    EXPECT_TRUE (uitest::pixelNear (draw (0.5f, normal), probe.x, probe.y, juce::Colour (ui::palette::accent)));
    EXPECT_TRUE (uitest::pixelNear (draw (0.5f, hover), probe.x, probe.y, juce::Colour (ui::palette::accentHot)));
    EXPECT_TRUE (uitest::pixelNear (draw (0.5f, disabled), probe.x, probe.y, juce::Colour (ui::palette::accentDim)));

    // At the origin: only the track.
    EXPECT_TRUE (uitest::pixelNear (draw (0.0f, normal), probe.x, probe.y, juce::Colour (ui::palette::outline)));

    // Bipolar at the centre draws no arc; bipolar below the centre covers the probe.
    const auto top = juce::Point<float> (32.0f, 32.0f).getPointOnCircumference (27.0f, 2.0f * juce::MathConstants<float>::pi - 0.2f).toInt();
    EXPECT_TRUE (uitest::pixelNear (draw (0.5f, bipolar), top.x, top.y, juce::Colour (ui::palette::outline)));
    // Position 0.2 points at 1.25 pi + 0.2 * 1.5 pi = 1.55 pi, so the arc spans 1.55 pi to 2 pi.
    // The upper probe at about 1.94 pi lies inside it, the lower one at about 1.35 pi outside,
    // which is why the next check expects bare track.
    EXPECT_TRUE (uitest::pixelNear (draw (0.2f, bipolar), top.x, top.y, juce::Colour (ui::palette::accent)));
    EXPECT_TRUE (uitest::pixelNear (draw (0.2f, bipolar), probe.x, probe.y, juce::Colour (ui::palette::outline)));
}

TEST (LookAndFeel, RotaryNarrowerThanItsMarginStillDraws)
{
    // Up to 8 pixels the 4-pixel margin leaves an area of zero size at (5, 5): every such rotary
    // is the same small drawing around that point (its body, of negative radius, tolerated), never
    // one that moves with the negative size the margin would leave.
    const auto draw = [] (int size)
    {
        // The area starts at (1, 1), so the margin puts the inner corner at (5, 5) for each size.
        // With size 3 an unlimited width would be 3 - 8 = -5, and the centre would slide to 2.5.
        return uitest::paintImage (12, 12, [size] (juce::Graphics& g)
                                   { LookAndFeel::drawRotary (g, { 1, 1, size, size }, 0.5f, rotaryStart, rotaryEnd, {}); });
    };

    const auto atEight = draw (8);
    // Without this the comparison below could pass on blank images.
    EXPECT_FALSE (uitest::pixelNear (atEight, 5, 5, juce::Colours::black, 8)) << "nothing drawn at the centre";

    for (const auto size : { 0, 3, 6 })
    {
        const auto image = draw (size);
        // Differences are counted rather than asserted pixel by pixel, so a failure gives one
        // message per size with the number of pixels that changed.
        int differing = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                differing += image.getPixelAt (x, y) != atEight.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0) << "size " << size;
    }
}

TEST (LookAndFeel, ButtonBackgroundBrightensWhenHighlightedAndDown)
{
    LookAndFeel lookAndFeel { LookAndFeel::Bare {} };
    juce::TextButton button;
    button.setSize (40, 20);

    struct Case
    {
        bool highlighted, down, on;
        juce::uint32 fill, outline;
    };

    // Highlighting adds 6 to each of red, green and blue (0x1E to 0x24), pressing adds 12 (0x1E to
    // 0x2A). The toggle state changes the outline and leaves the fill alone.
    const Case cases[] = {
        { false, false, false, 0xFF1E2228, 0xFF2E343C },
        { true, false, false, 0xFF24282E, 0xFF2E343C },
        { false, true, false, 0xFF2A2E34, 0xFF2E343C },
        { true, true, false, 0xFF2A2E34, 0xFF2E343C }, // down wins
        { false, false, true, 0xFF1E2228, 0xFFF0A63C },
    };

    for (const auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        // The highlighted and down states come in as arguments, so no mouse has to be simulated,
        // whereas the toggle state is read from the button. The red background passed in must have
        // no effect: none of the expected fills contains it.
        const auto image = uitest::paintImage (40, 20, [&] (juce::Graphics& g)
                                               { lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, c.highlighted, c.down); });
        EXPECT_TRUE (uitest::pixelNear (image, 20, 10, juce::Colour (c.fill), 0)) << c.highlighted << c.down;
        EXPECT_TRUE (uitest::pixelNear (image, 20, 0, juce::Colour (c.outline), 4)) << c.highlighted << c.down << c.on;
    }
}

TEST (LookAndFeel, FontsOfFrameworkWidgets)
{
    LookAndFeel lookAndFeel { LookAndFeel::Bare {} };
    juce::ComboBox box;
    juce::TextButton button;
    EXPECT_FLOAT_EQ (lookAndFeel.getComboBoxFont (box).getHeight(), 12.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 20).getHeight(), 11.0f);
    EXPECT_TRUE (lookAndFeel.getPopupMenuFont().getTypefaceName().startsWith ("IBM Plex Sans"));
    EXPECT_EQ (lookAndFeel.getPopupMenuBorderSizeWithOptions ({}), 6);

    juce::Label label;
    box.setSize (120, 24);
    lookAndFeel.positionComboBoxText (box, label);
    // From the 120 x 24 box: 8 pixels are left free on the left and 120 - 8 - 96 = 16 on the
    // right, with 1 above and below.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (8, 1, 96, 22));

    juce::Slider slider;
    // The caller owns the returned label, hence the unique_ptr.
    std::unique_ptr<juce::Label> textBox (lookAndFeel.createSliderTextBox (slider));
    EXPECT_EQ (textBox->getJustificationType(), juce::Justification::centred);
    // The accent, as for the slider's text box id in the colour table, and not the 0xFFC9CED6 that
    // ordinary labels get.
    EXPECT_EQ (textBox->findColour (juce::Label::textColourId).getARGB(), 0xFFF0A63Cu);
    EXPECT_EQ (textBox->findColour (juce::Label::backgroundWhenEditingColourId).getARGB(), 0xFF101317u);
    EXPECT_EQ (textBox->findColour (juce::Label::outlineWhenEditingColourId).getARGB(), 0xFFA97728u);
}

TEST (LookAndFeel, PopupMenuItemColours)
{
    LookAndFeel lookAndFeel { LookAndFeel::Bare {} };
    const juce::Rectangle<int> area (0, 0, 200, 24);

    // The tick dot sits at (16, 12) of the item; an icon would be there too, but a ticked item
    // never shows its icon.
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f)));
    icon.setFill (juce::Colours::blue);

    // The flags after the area are separator, active, highlighted, ticked and submenu. Both
    // drawings pass the icon and differ in the ticked flag alone, so one probe tells which of the
    // two was drawn.
    const auto ticked = uitest::paintImage (200, 24, [&] (juce::Graphics& g)
                                            { lookAndFeel.drawPopupMenuItem (g, area, false, true, false, true, false, "Item", {}, &icon, nullptr); });
    EXPECT_TRUE (uitest::pixelNear (ticked, 16, 12, juce::Colour (ui::palette::accent), 8));

    const auto withIcon = uitest::paintImage (200, 24, [&] (juce::Graphics& g)
                                              { lookAndFeel.drawPopupMenuItem (g, area, false, true, false, false, false, "Item", {}, &icon, nullptr); });
    EXPECT_TRUE (uitest::pixelNear (withIcon, 16, 12, juce::Colours::blue, 8));

    // A separator: a dark line at the middle row.
    const auto separator = uitest::paintImage (200, 8, [&] (juce::Graphics& g)
                                               {
        // The white ground has to be laid before the item. Images start out black, against which a
        // dark line would hardly stand out, and white left at x = 5 proves that the line stops
        // short of the edge.
        g.fillAll (juce::Colours::white);
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 200, 8 }, true, true, false, false, false, {}, {}, nullptr, nullptr); });
    EXPECT_TRUE (uitest::pixelNear (separator, 100, 4, juce::Colour (ui::palette::edgeDark), 0));
    EXPECT_TRUE (uitest::pixelNear (separator, 5, 4, juce::Colours::white, 0)); // 10 pixels in from each end
}
