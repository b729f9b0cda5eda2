#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane::surface
{
/** A widget T with a settable tooltip (setTooltip, getTooltip); T's constructors unchanged. With
    no text set, it shows no tooltip. The editor puts it on its output meters. */
template <typename T>
class Tip : public T,
            public juce::SettableTooltipClient
{
public:
    using T::T;
};
} // namespace lorvane::surface
