#pragma once

#include "AltReset.h"

#include <lorvane/ui/Knob.h>

namespace lorvane::surface
{
/** The panel's large rotary control: the kit's Knob drawn as a recessed well with a tick ring, a
    glowing value arc on a track and a grained cap with a pointer, for a component of about
    100 x 100 pixels (radii are fixed pixels around the centre; the well is 47.7 pixels).

    Dragging is direct (190 pixels of vertical travel for the full range) and becomes the
    framework's fine velocity drag while Shift is held. An Alt-click resets the value to the
    slider's double-click return value as one complete gesture (see AltReset); the owner enables
    the double-click return with the parameter's default, and Alt as its single-click modifier.
    The knob never takes keyboard focus.

    The detent count (setSteps: 0 or 1 continuous, else the tick ring shows one tick per step) and
    the bipolar flag (setBipolar: the value arc starts at twelve o'clock) are the Knob's. */
class ProKnob : public AltReset<lorvane::ui::Knob>
{
public:
    /** Velocity drag while Shift is held: sensitivity, threshold (pixels) and offset. */
    static constexpr double fineSensitivity = 0.25;
    static constexpr int fineThreshold = 1;
    static constexpr double fineOffset = 0.0;

    /** A knob whose value arc and pointer are drawn in knobColour. */
    explicit ProKnob (juce::Colour knobColour);

    /** Well, lip, tick ring, track, value arc, skirt, shadow, cap, highlight, grain, cap edge,
        sheen and pointer. */
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProKnob)
};
} // namespace lorvane::surface
