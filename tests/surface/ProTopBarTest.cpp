/*
 * Checks the top bar's geometry first as a pure function and then on a real component.
 * Bar::layoutFor turns a bar width and three text widths into rectangles and flags, so the limits
 * can be tested with made-up numbers that depend on no font. A later test measures the real texts
 * and expects the bar to place its buttons just as layoutFor says. The rest covers labels, clicks,
 * which arrive through the message queue and need pumping, and the drawing of a preset name that
 * is too long.
 */
#include "SurfaceTestSupport.h"

#include <lorvane/surface/ProTopBar.h>
#include <lorvane/ui/Typography.h>

namespace surface = lorvane::surface;
using Bar = surface::ProTopBar;

namespace
{
/** Tracked widths of the bar's texts in the house fonts. */
float titleWidthOf (const juce::String& title) { return lorvane::ui::trackedWidth (lorvane::ui::sansFont (18.0f), title, 5.4f); }
float subtitleWidthOf (const juce::String& subtitle) { return lorvane::ui::trackedWidth (lorvane::ui::sansFont (9.0f), subtitle, 1.6f); }
// These font sizes and trackings have to agree with the ones the bar measures with, or layoutFor
// is given other widths here than inside the bar and the comparison below fails.
float makerWidth() { return lorvane::ui::trackedWidth (lorvane::ui::sansFont (11.8f), "LORVANE DSP", 3.2f); }

const juce::String title ("VOREN"), subtitle ("DYNAMIC SPECTRAL UNMASKER");
} // namespace

// The title block is rounded before 420 is added: 476 + 420 = 896 is the first wide width and 895
// the last compact one. With a subtitle of 300.6 the block becomes 477, the limit moves to 897,
// and 896 is compact.
TEST (ProTopBar, LayoutTurnsCompactBelowTheTitleBlockPlus420Pixels)
{
    // Synthetic widths: title 100 and subtitle 300 give a title block of 56 + 100 + 20 + 300 = 476;
    // short texts give the minimum block of 408.
    struct Case
    {
        float titleWidth, subtitleWidth;
        int width;
        bool compact;
    };

    const Case cases[] = {
        { 100.0f, 300.0f, 896, false },
        { 100.0f, 300.0f, 895, true },
        { 100.0f, 300.4f, 895, true }, // 476.4 rounds to 476
        { 100.0f, 300.6f, 896, true }, // 476.6 rounds to 477
        { 10.0f, 10.0f, 828, false }, // at least 408
        { 10.0f, 10.0f, 827, true },
        { 10.0f, 10.0f, 0, true },
    };

    for (const auto& c : cases)
    {
        const auto layout = Bar::layoutFor (c.width, c.titleWidth, c.subtitleWidth, 90.0f);
        EXPECT_EQ (layout.compact, c.compact) << c.width << " " << c.subtitleWidth;
        EXPECT_EQ (layout.showSubtitle, ! c.compact) << c.width;

        // Only the compact case settles the maker caption. A wide bar may lack it too, as at 828
        // in the next test.
        if (c.compact)
        {
            EXPECT_FALSE (layout.showMaker) << c.width;
        }
    }
}

TEST (ProTopBar, WideLayoutPicksTheBoxWidthAndTheMakerCaptionByTheRoomLeft)
{
    // Title block 408 (short texts), maker caption 90 wide: gap = (W - 140) - 408. The wide box
    // needs gap - 272 >= 122 (W >= 942); the caption needs gap - box - 32 >= 122 (W >= 902 beside
    // the narrow box, W >= 942 beside the wide one).
    struct Case
    {
        int width;
        int boxWidth;
        bool maker;
    };

    const Case cases[] = {
        { 828, 200, false }, // just wide: gap 280
        { 901, 200, false }, // gap 353: one short of the caption
        { 902, 200, true }, // gap 354 = 200 + 32 + 122: the caption beside the narrow box
        { 941, 200, true }, // gap 393: one short of the wide box
        { 942, 240, true }, // gap 394: the wide box, and the caption just fits beside it
        { 1560, 240, true },
    };

    for (const auto& c : cases)
    {
        const auto layout = Bar::layoutFor (c.width, 10.0f, 10.0f, 90.0f);
        ASSERT_FALSE (layout.compact) << c.width;
        // The box starts 32 after the title block, at 440, whatever its width; only its right edge
        // moves when it grows from 200 to 240.
        EXPECT_EQ (layout.presetArea, juce::Rectangle<int> (408 + 32, 14, c.boxWidth, 28)) << c.width;
        EXPECT_EQ (layout.showMaker, c.maker) << c.width;
        EXPECT_EQ (layout.logoX, 16.0f);
        EXPECT_EQ (layout.titleX, 56.0f);

        // Buttons from the right edge, and the preset section inside its box.
        const auto w = c.width;
        // The four buttons touch each other and end 16 before the right edge. At a width of 942
        // they start at 802 (A), 826 (B), 850 (help) and 874 (power), which ends at 926.
        EXPECT_EQ (layout.power, juce::Rectangle<int> (w - 68, 14, 52, 28));
        EXPECT_EQ (layout.help, juce::Rectangle<int> (w - 92, 14, 24, 28));
        EXPECT_EQ (layout.slotB, juce::Rectangle<int> (w - 116, 14, 24, 28));
        EXPECT_EQ (layout.slotA, juce::Rectangle<int> (w - 140, 14, 24, 28));
        EXPECT_EQ (layout.previous, juce::Rectangle<int> (440, 14, 28, 28));
        // The two arrows take 28 each from the box. A box of 200 leaves 144 for the name, from 468
        // to 612, where the next arrow starts; that arrow ends with the box at 640.
        EXPECT_EQ (layout.preset, juce::Rectangle<int> (468, 14, c.boxWidth - 56, 28));
        EXPECT_EQ (layout.next, juce::Rectangle<int> (440 + c.boxWidth - 28, 14, 28, 28));
    }
}

TEST (ProTopBar, CompactLayoutNarrowsTheButtonsAndKeepsThePresetBoxAtLeast48Wide)
{
    // Title 100.4 wide: the box starts at round(146.4) + 8 = 154 and ends 14 before the A button.
    struct Case
    {
        int width;
        int boxWidth;
    };

    // The 14 is both gaps together, 8 before the box and 6 after it. At 400 the A button starts at
    // 292 and the box runs from 154 to 286, which is 132 wide. At 316 the sum gives exactly 48,
    // and below that the minimum takes over.
    const Case cases[] = {
        { 800, 800 - 108 - 146 - 14 },
        { 400, 400 - 108 - 146 - 14 },
        { 316, 48 },
        { 317, 49 },
        { 200, 48 },
        { 0, 48 },
    };

    for (const auto& c : cases)
    {
        // The subtitle is not shown here but still counts towards the limit: 56 + 100.4 + 20 + 300
        // rounds to 476, so all widths below 896 are compact.
        const auto layout = Bar::layoutFor (c.width, 100.4f, 300.0f, 90.0f);
        ASSERT_TRUE (layout.compact) << c.width;
        EXPECT_FALSE (layout.showSubtitle);
        EXPECT_FALSE (layout.showMaker);
        EXPECT_EQ (layout.logoX, 12.0f);
        EXPECT_EQ (layout.titleX, 46.0f);
        EXPECT_EQ (layout.presetArea, juce::Rectangle<int> (154, 14, c.boxWidth, 28)) << c.width;

        const auto w = c.width;
        // The same chain as in the wide layout with narrower buttons, ending 10 before the right
        // edge.
        EXPECT_EQ (layout.power, juce::Rectangle<int> (w - 54, 14, 44, 28));
        EXPECT_EQ (layout.help, juce::Rectangle<int> (w - 72, 14, 18, 28));
        EXPECT_EQ (layout.slotB, juce::Rectangle<int> (w - 90, 14, 18, 28));
        EXPECT_EQ (layout.slotA, juce::Rectangle<int> (w - 108, 14, 18, 28));
        EXPECT_EQ (layout.previous, juce::Rectangle<int> (154, 14, 16, 28));
        // The arrows shrink to 16 each, so the smallest box of 48 still leaves 16 for the name.
        EXPECT_EQ (layout.preset, juce::Rectangle<int> (170, 14, c.boxWidth - 32, 28));
        EXPECT_EQ (layout.next, juce::Rectangle<int> (154 + c.boxWidth - 16, 14, 16, 28));
    }
}

TEST (ProTopBar, TheBarMeasuresItsOwnTextsAndPlacesItsButtons)
{
    // The limit depends on the real fonts, so it is worked out from the measured widths instead of
    // being written down as a number.
    const auto left = juce::jmax (juce::roundToInt (56.0f + titleWidthOf (title) + 20.0f + subtitleWidthOf (subtitle)), 408);

    Bar bar (title, subtitle);

    // One bar goes through all the widths, from wide to compact and back to wide at 1560, so a
    // layout left over from the previous size would show.
    for (const auto width : { left + 420, left + 419, 1040, 780, 1560 })
    {
        bar.setSize (width, 56);
        const auto expected = Bar::layoutFor (width, titleWidthOf (title), subtitleWidthOf (subtitle), makerWidth());

        // Checked against the limit worked out above and not only against layoutFor, so an error
        // shared by the bar and layoutFor would still be noticed.
        EXPECT_EQ (bar.isCompact(), width < left + 420) << width;
        EXPECT_EQ (bar.isCompact(), expected.compact) << width;
        EXPECT_EQ (bar.isSubtitleShown(), expected.showSubtitle) << width;
        EXPECT_EQ (bar.isMakerShown(), expected.showMaker) << width;
        EXPECT_EQ (bar.getLogoX(), expected.logoX) << width;
        EXPECT_EQ (bar.getTitleX(), expected.titleX) << width;
        EXPECT_EQ (bar.getPresetArea(), expected.presetArea) << width;
        EXPECT_EQ (bar.previousButton.getBounds(), expected.previous) << width;
        EXPECT_EQ (bar.presetButton.getBounds(), expected.preset) << width;
        EXPECT_EQ (bar.nextButton.getBounds(), expected.next) << width;
        EXPECT_EQ (bar.slotAButton.getBounds(), expected.slotA) << width;
        EXPECT_EQ (bar.slotBButton.getBounds(), expected.slotB) << width;
        EXPECT_EQ (bar.helpButton.getBounds(), expected.help) << width;
        EXPECT_EQ (bar.powerButton.getBounds(), expected.power) << width;
    }
}

TEST (ProTopBar, ButtonsHaveTheirLabelsKindsAndAccessibleTitles)
{
    Bar bar (title, subtitle);
    using Kind = Bar::BarButton::Kind;

    struct Case
    {
        // A reference, so the checks see the bar's own buttons; the bar has to outlive the table.
        Bar::BarButton& button;
        const char* label;
        Kind kind;
        const char* accessibleTitle;
    };

    const Case cases[] = {
        { bar.previousButton, "\xe2\x80\xb9", Kind::Arrow, "Previous preset" },
        { bar.presetButton, "Init", Kind::PresetName, "Preset" },
        { bar.nextButton, "\xe2\x80\xba", Kind::Arrow, "Next preset" },
        { bar.slotAButton, "A", Kind::Slot, "Setting A" },
        { bar.slotBButton, "B", Kind::Slot, "Setting B" },
        { bar.helpButton, "?", Kind::Help, "Help" },
        { bar.powerButton, "PWR", Kind::Power, "Power" },
    };

    for (const auto& c : cases)
    {
        // The arrow labels hold bytes outside ASCII, which a juce::String built straight from a
        // char pointer does not accept, hence the explicit UTF-8 conversion.
        EXPECT_EQ (c.button.getButtonText(), juce::String::fromUTF8 (c.label)) << c.accessibleTitle;
        EXPECT_EQ (c.button.getKind(), c.kind) << c.accessibleTitle;
        EXPECT_EQ (c.button.getTitle(), juce::String (c.accessibleTitle));
        EXPECT_EQ (c.button.getParentComponent(), &bar);
        EXPECT_TRUE (c.button.isVisible());
        EXPECT_FALSE (c.button.getWantsKeyboardFocus());
        // Only the power button flips its own state on a click.
        EXPECT_EQ (c.button.getClickingTogglesState(), c.kind == Kind::Power);
    }

    EXPECT_TRUE (bar.powerButton.getToggleState());
    EXPECT_FALSE (bar.slotAButton.getToggleState());
}

TEST (ProTopBar, ClicksCallTheirCallbacksAndPowerToggles)
{
    Bar bar (title, subtitle);
    bar.setSize (1040, 56);
    juce::StringArray calls;

    bar.onPrevious = [&]
    { calls.add ("previous"); };
    bar.onNext = [&]
    { calls.add ("next"); };
    bar.onPresetMenu = [&]
    { calls.add ("menu"); };
    bar.onHelp = [&]
    { calls.add ("help"); };
    bar.onSlot = [&] (int slot)
    { calls.add ("slot " + juce::String (slot)); };
    bar.onPower = [&] (bool on)
    { calls.add (on ? "power on" : "power off"); };

    // Power is listed twice: it starts on, so the first click reports off and the second on, which
    // leaves the state as it was.
    for (auto* button : { &bar.previousButton, &bar.nextButton, &bar.presetButton, &bar.helpButton, &bar.slotAButton, &bar.slotBButton, &bar.powerButton, &bar.powerButton })
    {
        button->triggerClick();
        // triggerClick only posts the click. Pumping after each one delivers it before the next is
        // sent, which keeps the recorded order certain.
        surfacetest::pumpMessages();
    }

    EXPECT_EQ (calls.joinIntoString (", "), "previous, next, menu, help, slot 0, slot 1, power off, power on");
    EXPECT_TRUE (bar.powerButton.getToggleState());

    // The slot buttons do not toggle by themselves: the owner sets their states.
    EXPECT_FALSE (bar.slotAButton.getToggleState());
}

TEST (ProTopBar, ClicksWithoutCallbacksDoNothing)
{
    Bar bar (title, subtitle);
    bar.setSize (1040, 56);

    for (auto* button : { &bar.previousButton, &bar.nextButton, &bar.presetButton, &bar.helpButton, &bar.slotAButton, &bar.slotBButton, &bar.powerButton })
        button->triggerClick();

    // One pump is enough here, since the order of the clicks does not matter.
    surfacetest::pumpMessages();
    // Power starts on and was clicked once, so being off also proves that the clicks really
    // arrived.
    EXPECT_FALSE (bar.powerButton.getToggleState()); // it still toggles
}

TEST (ProTopBar, ALongPresetNameFillsItsButtonAndStaysInsideIt)
{
    Bar bar (title, subtitle);
    bar.setSize (1040, 56);
    bar.presetButton.setButtonText ("Factory: A Preset Name Far Too Long For The Box");
    const auto full = uitest::paintComponent (bar);

    bar.presetButton.setButtonText ({});
    // The two pictures differ only in the button's text, so each differing pixel belongs to the
    // name.
    const auto empty = uitest::paintComponent (bar);

    const auto area = bar.presetButton.getBounds();
    // The starting values lie beyond both ends of the bar: if no pixel differed, first would stay
    // 1040 and last -1, and the two edge checks below would fail.
    int first = 1040, last = -1, outside = 0;

    for (int y = 0; y < 56; ++y)
        for (int x = 0; x < 1040; ++x)
            if (full.getPixelAt (x, y) != empty.getPixelAt (x, y))
            {
                outside += area.contains (x, y) ? 0 : 1;
                first = juce::jmin (first, x);
                last = juce::jmax (last, x);
            }

    // Cut to the button (ending in an ellipsis) rather than overflowing or shrinking.
    EXPECT_EQ (outside, 0);
    // Ink within 6 pixels of the left edge and 10 of the right means that the name uses the full
    // width of the button.
    EXPECT_LE (first, area.getX() + 6);
    EXPECT_GE (last, area.getRight() - 10);
}
