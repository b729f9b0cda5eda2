#include "SurfaceTestSupport.h"

#include <lorvane/surface/WindowSize.h>

using Display = juce::Displays::Display;

namespace
{
/** A display with a total area and a user area inset from it (a menu bar of 25 at the top and a
    dock of 60 at the bottom, as on a Mac). */
Display display (juce::Rectangle<int> total, bool isMain = false)
{
    Display d {};
    d.isMain = isMain;
    d.totalArea = total;
    d.userArea = total.withTrimmedTop (25).withTrimmedBottom (60);
    d.scale = 1.0;
    d.dpi = 96.0;
    return d;
}

/** Two side-by-side screens: the main 1920 x 1080 at the origin and a 1440 x 900 right of it. */
juce::Array<Display> sideBySide()
{
    return { display ({ 0, 0, 1920, 1080 }, true), display ({ 1920, 0, 1440, 900 }) };
}

/** The index in the list of the display chosen for a pointer, -1 for none. */
int chosen (const juce::Array<Display>& displays, juce::Point<int> pointer)
{
    const auto* d = lorvane::WindowSize::chooseDisplay (displays, pointer);
    return d == nullptr ? -1 : (int) (d - displays.begin());
}
} // namespace

TEST (WindowSize, ThePointerChoosesTheDisplayWhoseAreaHoldsItLeftAndTopEdgesIncluded)
{
    const auto displays = sideBySide();

    struct Case
    {
        int x, y, display;
    };

    const Case cases[] = {
        { 500, 500, 0 },
        { 0, 0, 0 }, // left and top edges belong to the display
        { 1919, 1079, 0 },
        { 1920, 10, 1 }, // the right edge of the first is the left edge of the second
        { 3359, 899, 1 },
        { 2000, 0, 1 },
        { 1000, 1080, 0 }, // the bottom edge is outside: nearest centre, the first
        { 3360, 450, 1 }, // the right edge of the last: nearest, the second
    };

    for (const auto& c : cases)
        EXPECT_EQ (chosen (displays, { c.x, c.y }), c.display) << c.x << ", " << c.y;

    // Displays stacked vertically: the top edge of the lower one belongs to it.
    const juce::Array<Display> stacked { display ({ 0, 0, 1600, 1000 }, true), display ({ 0, 1000, 1600, 1000 }) };
    EXPECT_EQ (chosen (stacked, { 800, 999 }), 0);
    EXPECT_EQ (chosen (stacked, { 800, 1000 }), 1);
}

TEST (WindowSize, OutsideEveryDisplayTheNearestCentreWinsAndTheLaterOneOnATie)
{
    // Two screens with a gap between them: x 0 ... 1000 and 1200 ... 2200, both 800 high; their
    // centres are (500, 400) and (1700, 400).
    const juce::Array<Display> gap { display ({ 0, 0, 1000, 800 }, true), display ({ 1200, 0, 1000, 800 }) };

    struct Case
    {
        int x, y, display;
    };

    const Case cases[] = {
        { 1050, 400, 0 },
        { 1150, 400, 1 },
        { 1099, 400, 0 },
        { 1100, 400, 1 }, // equally far from both centres: the later one
        { 1100, -5000, 1 },
        { -3000, 400, 0 },
        { 1101, 9000, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (chosen (gap, { c.x, c.y }), c.display) << c.x << ", " << c.y;

    // The main flag does not outweigh the nearer centre, nor the display under the pointer.
    const juce::Array<Display> secondMain { display ({ 0, 0, 1000, 800 }), display ({ 1200, 0, 1000, 800 }, true) };
    EXPECT_EQ (chosen (secondMain, { 1050, 400 }), 0);
    EXPECT_EQ (chosen (secondMain, { 10, 10 }), 0);

    // A single display is chosen wherever the pointer is.
    const juce::Array<Display> one { display ({ 0, 0, 1000, 800 }) };
    EXPECT_EQ (chosen (one, { -50000, 50000 }), 0);

    EXPECT_EQ (chosen ({}, { 0, 0 }), -1);
}

TEST (WindowSize, UsableScreenIsTheChosenUserAreaOrTheLargestWindowWithoutAnyDisplay)
{
    const lorvane::WindowSize size;
    EXPECT_EQ (size.designWidth, 1040);
    EXPECT_EQ (size.designHeight, 788);
    EXPECT_EQ (size.minWidth, 780);
    EXPECT_EQ (size.maxWidth, 1560);
    EXPECT_EQ (size.savedWidth, 0);
    EXPECT_FALSE (size.ready);

    const auto displays = sideBySide();
    EXPECT_EQ (size.usableScreenOf (displays, { 100.4f, 100.4f }), std::make_pair (1920, 995));
    EXPECT_EQ (size.usableScreenOf (displays, { 1919.6f, 10.0f }), std::make_pair (1440, 815)); // rounds to 1920
    EXPECT_EQ (size.usableScreenOf (displays, { 1919.4f, 10.0f }), std::make_pair (1920, 995));

    EXPECT_EQ (size.usableScreenOf ({}, { 0.0f, 0.0f }), std::make_pair (1560, 1182));

    // The fallback follows the record's sizes: 788 x 1200 / 1040 = 909.2.
    lorvane::WindowSize other;
    other.maxWidth = 1200;
    EXPECT_EQ (other.usableScreenOf ({}, { 0.0f, 0.0f }), std::make_pair (1200, 909));

    // On the desktop: the same rules on the desktop's own displays and pointer.
    auto& desktop = juce::Desktop::getInstance();
    EXPECT_EQ (size.usableScreen(), size.usableScreenOf (desktop.getDisplays().displays, desktop.getMainMouseSource().getScreenPosition()));
}
