/*
 * Picks a display from the pointer position and reports the size of its user area, which excludes
 * space the system reserves, such as a menu bar or taskbar. The live query passes the desktop's
 * displays and pointer to a variant that takes both as arguments.
 */
#include "WindowSize.h"

#include <limits>

namespace lorvane
{
const juce::Displays::Display* WindowSize::chooseDisplay (const juce::Array<juce::Displays::Display>& displays, juce::Point<int> pointer)
{
    for (const auto& display : displays)
        if (display.totalArea.contains (pointer))
            return &display;

    const juce::Displays::Display* nearest = nullptr;
    // Starting at infinity lets the first display win whatever its distance, so a list with
    // displays in it yields a nearest one.
    auto nearestDistance = std::numeric_limits<double>::infinity();

    for (const auto& display : displays)
    {
        const auto distance = display.totalArea.toDouble().getCentre().getDistanceFrom (pointer.toDouble());

        if (distance <= nearestDistance)
        {
            nearest = &display;
            nearestDistance = distance;
        }
    }

    if (nearest != nullptr)
        return nearest;

    for (const auto& display : displays)
        if (display.isMain)
            return &display;

    return nullptr;
}

std::pair<int, int> WindowSize::usableScreenOf (const juce::Array<juce::Displays::Display>& displays, juce::Point<float> pointer) const
{
    if (const auto* display = chooseDisplay (displays, pointer.roundToInt()))
        return { juce::roundToInt (display->userArea.getWidth()), juce::roundToInt (display->userArea.getHeight()) };

    // With the default sizes this is 1560 by 788 * 1560 / 1040 = 1182. The casts to double avoid
    // an integer division.
    return { maxWidth, juce::roundToInt ((double) designHeight * (double) maxWidth / (double) designWidth) };
}

std::pair<int, int> WindowSize::usableScreen() const
{
    auto& desktop = juce::Desktop::getInstance();
    return usableScreenOf (desktop.getDisplays().displays, desktop.getMainMouseSource().getScreenPosition());
}
} // namespace lorvane
