#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane::surface
{
/** A widget T (T's constructors unchanged) with one tooltip per equal share of its width, chosen
    by the pointer's horizontal position; with as many tips as segments, each segment shows its
    own. The control's orientation is not consulted. With no tips, no tooltip. */
template <typename T>
class SegmentTips : public T,
                    public juce::TooltipClient
{
public:
    using T::T;

    /** The tooltip of each share of the width, left to right. Empty after construction. */
    juce::StringArray tips;

    /** The tip shown at a local x position (pixels) among count tips over width pixels: x rounded
        to the nearest pixel, times count, divided by width (truncating toward zero), limited to
        0 to count - 1. -1 when count is 0 or width is 0 or less. */
    static int tipIndex (float localX, int count, int width)
    {
        if (count <= 0 || width <= 0)
            return -1;

        return juce::jlimit (0, count - 1, (juce::roundToInt (localX) * count) / width);
    }

    /** The tip at a local x position (pixels); empty when there are no tips or no width. */
    juce::String tipAt (float localX) const
    {
        const auto index = tipIndex (localX, tips.size(), this->getWidth());
        return index < 0 ? juce::String() : tips[index];
    }

    /** The tip under the desktop's mouse position. */
    juce::String getTooltip() override
    {
        if (tips.isEmpty() || this->getWidth() <= 0)
            return {};

        const auto pointer = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
        return tipAt (this->getLocalPoint (nullptr, pointer).x);
    }
};
} // namespace lorvane::surface
