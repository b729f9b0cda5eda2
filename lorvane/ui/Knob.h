#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane::ui
{
/** The kit's rotary control: a juce::Slider with rotary vertical drag (190 pixels for the full
    range), no text box and a 270-degree sweep, drawn as a tick scale, a glowing value arc on a
    track, an optional outer ring and a shaded cap with a pointer. The drawing is designed for a
    component of about 100 x 100 pixels; radii are fixed pixels around the centre.

    Angles are radians clockwise from twelve o'clock; the sweep runs from -0.75 pi to +0.75 pi. */
class Knob : public juce::Slider
{
public:
    /** Start and end of the sweep (radians) and its extent. */
    static constexpr float sweepStart = -0.75f * juce::MathConstants<float>::pi;
    static constexpr float sweepEnd = 0.75f * juce::MathConstants<float>::pi;
    static constexpr float sweepExtent = sweepEnd - sweepStart;

    /** Ring value that fills the whole outer ring (decibels of reduction, shown by the owner). */
    static constexpr float ringFullScale = 18.0f;

    /** A knob whose value arc and pointer are drawn in colour. */
    explicit Knob (juce::Colour colour);

    /** The value-arc and pointer colour. */
    juce::Colour getKnobColour() const { return colour; }

    /** Bipolar: the value arc starts at twelve o'clock instead of the start of the sweep.
        Repaints only when the flag changes. */
    void setBipolar (bool shouldBeBipolar);
    bool isBipolar() const { return bipolar; }

    /** Number of detent positions shown by the ticks; 0 or 1 means continuous (11 ticks). */
    void setSteps (int numberOfSteps);
    int getSteps() const { return steps; }

    /** The outer ring at radius 40 pixels and the amount it shows (full sweep at ringFullScale;
        not limited to it). */
    void setRingEnabled (bool shouldShowRing);
    bool isRingEnabled() const { return ringEnabled; }
    void setRingValue (float value);
    float getRingValue() const { return ringValue; }

    /** The angle (radians) of a proportion of the range: the sweep start for a negative
        proportion, else the proportion limited to 1 along the sweep. */
    static float valueAngleForProportion (double proportion);

    /** The angle (radians) of the current value; the sweep start when the range is empty. */
    float getValueAngle();

    /** The ticks, ring, track, value arc, shadow, cap, sheen and pointer. */
    void paint (juce::Graphics& g) override;

private:
    juce::Colour colour;
    bool ringEnabled = false;
    int steps = 0;
    bool bipolar = false;
    float ringValue = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace lorvane::ui
