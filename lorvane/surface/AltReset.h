#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane::surface
{
/** A slider T (a juce::Slider or derived from one; T's constructors unchanged) that an Alt-click
    resets to its double-click return value, as one complete change gesture: drag start, the value
    with synchronous notification (so a value box beside it shows it at once), drag end. The press
    does nothing else: no drag starts, and the rest of that press (drags, release) is ignored.

    Without Alt, with the double-click return disabled or on a disabled slider, the press is T's
    own. The owner enables the double-click return with the parameter's default value. */
template <typename T>
class AltReset : public T
{
public:
    using T::T;

    /** True for a press that resets: Alt held, the double-click return enabled, the slider enabled. */
    bool isResetPress (const juce::MouseEvent& e) const
    {
        return e.mods.isAltDown() && this->isDoubleClickReturnEnabled() && this->isEnabled();
    }

    /** Resets the value as one gesture on an Alt-click; otherwise T's own press. */
    void mouseDown (const juce::MouseEvent& e) override
    {
        resetting = isResetPress (e);

        if (! resetting)
        {
            T::mouseDown (e);
            return;
        }

        const juce::Slider::ScopedDragNotification gesture (*this);
        this->setValue (this->getDoubleClickReturnValue(), juce::sendNotificationSync);
    }

    /** Ignored for the rest of a resetting press. The framework slider keeps the drag state of
        the press before it; in its velocity mode (Alt swaps a plain slider into it) a drag would
        hide and pin the pointer although it moves nothing. */
    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (! resetting)
            T::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (resetting)
            resetting = false;
        else
            T::mouseUp (e);
    }

private:
    bool resetting = false;
};
} // namespace lorvane::surface
