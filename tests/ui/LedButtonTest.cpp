/*
 * Checks a push button with an optional lamp at two levels. The colour rules are tested as plain
 * data through lookFor, which turns a role, an on state, a pointer state and a custom colour into
 * text, frame and glow colours without needing a component. The later tests build real buttons,
 * paint them into an image and probe its pixels for colours and layout. Size and toggle state have
 * to be set before painting, because the image is a snapshot of that moment.
 */
#include "UiTestSupport.h"

#include <lorvane/ui/LedButton.h>
#include <lorvane/ui/Palette.h>

namespace ui = lorvane::ui;
using Led = ui::LedButton;
using Role = Led::Role;

TEST (LedButton, ColoursByRole)
{
    struct Case
    {
        Role role;
        bool on, hot;
        // Packed as alpha, red, green, blue. The 0x17 in 0x17F0A63C is about 9 % opacity, while
        // the lit Clip row has an opaque glow, matching the solid red body that the painting test
        // looks for.
        juce::uint32 text, frame, glow;
    };

    const Case cases[] = {
        { Role::Accent, false, false, 0xFF6D7683, 0xFF2E343C, 0x00000000 },
        { Role::Clip, false, true, 0xFFC9CED6, 0xFF3D4551, 0x00000000 },
        { Role::Danger, true, false, 0xFFFF4530, 0x80FF4530, 0x1AFF4530 },
        { Role::Good, true, false, 0xFF57D97A, 0x7357D97A, 0x1757D97A },
        { Role::Clip, true, false, 0xFF12151A, 0xFFFF4530, 0xFFFF4530 },
        { Role::Plain, true, false, 0xFFF0A63C, 0xFFA97728, 0x17F0A63C },
        { Role::Accent, true, true, 0xFFF0A63C, 0xFFA97728, 0x17F0A63C }, // on ignores the pointer
    };

    for (const auto& c : cases)
    {
        // The empty custom colour has alpha 0, which counts as none, so the role's own colours are
        // expected. A failure prints role, on and hot run together; the last two digits tell the
        // rows of one role apart.
        const auto look = Led::lookFor (c.role, c.on, c.hot, {});
        EXPECT_EQ (look.text.getARGB(), c.text) << (int) c.role << c.on << c.hot;
        EXPECT_EQ (look.frame.getARGB(), c.frame) << (int) c.role << c.on << c.hot;
        EXPECT_EQ (look.glow.getARGB(), c.glow) << (int) c.role << c.on << c.hot;
    }
}

TEST (LedButton, CustomColourReplacesTheAccentOfPlainAndAccentOnly)
{
    const juce::Colour custom (0xFF5FA8D3u);

    for (const auto role : { Role::Plain, Role::Accent })
    {
        const auto look = Led::lookFor (role, true, false, custom);
        EXPECT_EQ (look.text, custom);
        // Each of red, green and blue times 20/27, truncated: 0x5F -> 70, 0xA8 -> 124, 0xD3 -> 156.
        EXPECT_EQ (look.frame.getARGB(), 0xFF467C9Cu);
        // The glow takes the custom red, green and blue unscaled and keeps the built-in alpha
        // 0x17. The built-in frame is not a product of the 20/27 rule, which would turn 0xF0 into
        // 0xB1 rather than 0xA9.
        EXPECT_EQ (look.glow.getARGB(), 0x175FA8D3u);
    }

    EXPECT_EQ (Led::lookFor (Role::Danger, true, false, custom).text.getARGB(), 0xFFFF4530u);
    EXPECT_EQ (Led::lookFor (Role::Accent, false, false, custom).text.getARGB(), 0xFF6D7683u); // off: no custom
    EXPECT_EQ (Led::lookFor (Role::Accent, true, false, juce::Colour (0x00FF0000u)).text.getARGB(), 0xFFF0A63Cu); // alpha 0: ignored
}

TEST (LedButton, ConstructionNamesTheButtonAfterItsText)
{
    Led button ("SC LISTEN", Role::Accent, 8.0f, 1.4f, 3.0f, true);
    EXPECT_EQ (button.getName(), "SC LISTEN");
    EXPECT_EQ (button.getButtonText(), "SC LISTEN");
    EXPECT_EQ (button.getRole(), Role::Accent);
    EXPECT_TRUE (button.hasLamp());
    EXPECT_TRUE (button.isFramed());
    EXPECT_FALSE (button.getClickingTogglesState()); // the owner decides
}

TEST (LedButton, ClipButtonThatIsOnIsSolidRedWithDarkText)
{
    Led clip ("CLIP", Role::Clip, 8.0f, 1.4f, 3.0f, false);
    clip.setSize (44, 18);
    clip.setToggleState (true, juce::dontSendNotification);

    const auto image = uitest::paintComponent (clip);
    const juce::Colour red (ui::palette::signalRed);

    // Body corners inside the radius, and the edges next to the label.
    for (const auto& [x, y] : { std::pair<int, int> { 3, 3 }, { 40, 3 }, { 3, 14 }, { 40, 14 }, { 22, 2 }, { 22, 15 } })
        EXPECT_TRUE (uitest::pixelNear (image, x, y, red, 0)) << x << "," << y;

    bool darkText = false;
    // One close pixel is enough, since anti-aliased glyph edges blend into the red around them.
    for (int x = 8; x < 36; ++x)
        for (int y = 5; y < 13; ++y)
            darkText = darkText || uitest::colourDistance (image.getPixelAt (x, y), juce::Colour (0xFF12151Au)) < 20;
    EXPECT_TRUE (darkText);

    // Off: no body, just the frame.
    clip.setToggleState (false, juce::dontSendNotification);
    const auto off = uitest::paintComponent (clip);
    EXPECT_TRUE (uitest::pixelNear (off, 3, 3, juce::Colours::black, 0));
    EXPECT_TRUE (uitest::pixelNear (off, 22, 0, juce::Colour (ui::palette::outline), 2));
}

TEST (LedButton, LampAndLabelAreCentredTogether)
{
    Led button ("SC LISTEN", Role::Accent, 8.0f, 1.4f, 3.0f, true);
    button.setSize (96, 22);
    button.setToggleState (true, juce::dontSendNotification);

    const auto image = uitest::paintComponent (button);

    // Columns with bright pixels inside the frame: the lamp dot (not its faint halo) and the
    // label.
    int left = 96, right = -1;
    // The two-pixel inset matters: the lit frame, 0xFFA97728, has a brightness of about 0.66 and
    // would otherwise count as ink. The right column is inclusive, hence the + 1 in the centre
    // below: columns 10 and 85 give 48.
    for (int y = 2; y < 20; ++y)
        for (int x = 2; x < 94; ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                left = juce::jmin (left, x), right = juce::jmax (right, x);

    // Lamp (12 pixels to the label) and label are centred as one group.
    EXPECT_NEAR ((float) (left + right + 1) * 0.5f, 48.0f, 1.5f);

    // The lamp dot's centre: amber when on, dark when off.
    const auto lampX = left + 3;
    EXPECT_LT (uitest::colourDistance (image.getPixelAt (lampX, 11), juce::Colour (ui::palette::accent)), 30);

    button.setToggleState (false, juce::dontSendNotification);
    // The column found in the lit image is used again, because the dark lamp has a brightness of
    // about 0.27 and the scan above would miss it.
    const auto off = uitest::paintComponent (button);
    EXPECT_TRUE (uitest::pixelNear (off, lampX, 11, juce::Colour (0xFF333A44u), 2));
}

TEST (LedButton, LampGroupWiderThanTheButtonOverflowsBothSides)
{
    Led button ("PERCEPTUAL", Role::Accent, 8.0f, 1.4f, 3.0f, true);
    button.setSize (40, 22);
    button.setToggleState (true, juce::dontSendNotification);

    // Drawn into a wider image with the button in the middle: ink on both sides of it.
    const auto image = uitest::paintImage (120, 22, [&] (juce::Graphics& g)
                                           {
        // The button now covers columns 40 to 79. paintEntireComponent does not clip to the
        // component's own bounds, so an overflowing group leaves ink beyond them.
        g.setOrigin (40, 0);
        button.paintEntireComponent (g, true); });

    bool inkLeft = false, inkRight = false;
    // The 0.3 threshold keeps a faint glow from passing as ink: 0xF0 at alpha 0x17 over black has
    // a brightness of less than 0.1.
    for (int y = 0; y < 22; ++y)
    {
        for (int x = 0; x < 40; ++x)
            inkLeft = inkLeft || image.getPixelAt (x, y).getBrightness() > 0.3f;
        for (int x = 80; x < 120; ++x)
            inkRight = inkRight || image.getPixelAt (x, y).getBrightness() > 0.3f;
    }

    EXPECT_TRUE (inkLeft);
    EXPECT_TRUE (inkRight);
}
