#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane::ui
{
/** The kit's horizontal fader: a linear horizontal juce::Slider without text box, drawn as a
    recessed groove filled from zero (or the range start) to the value, a raised thumb and an
    optional row of scale marks with labels. The vertical layout is fixed for a component about
    34 pixels high; the travel runs from x = 10 to x = width - 10.

    Optionally zero-centred: for a range that straddles zero unevenly, zero sits at the middle of
    the travel with each side mapped linearly. */
class Fader : public juce::Slider
{
public:
    /** Travel inset (pixels) from either side of the component. */
    static constexpr float travelInset = 10.0f;

    /** A fader filled in colour with scale marks at the given values (the parameter's own
        units, drawn in array order; empty for none). */
    Fader (juce::Colour colour, juce::Array<float> marks);

    /** Zero-centred mapping on or off (off by default). */
    void setZeroCentred (bool shouldBeZeroCentred);
    bool isZeroCentred() const { return zeroCentred; }

    /** True when the zero-centred mapping applies: it is switched on and the range runs from
        below zero to above zero unevenly. */
    bool usesZeroCentredMapping() const;

    /** Whether a range from minimum to maximum is mapped zero-centred (minimum < 0 < maximum and
        minimum != -maximum). */
    static bool isZeroCentredRange (double minimum, double maximum);

    /** Zero-centred value to proportion: minimum to 0, zero to 0.5, maximum to 1, linear on
        either side, limited to 0 to 1. */
    static double zeroCentredProportion (double value, double minimum, double maximum);

    /** Zero-centred proportion (0 to 1) to value, the inverse of zeroCentredProportion. */
    static double zeroCentredValue (double proportion, double minimum, double maximum);

    /** The slider's mapping, zero-centred when that applies, else the framework's. */
    double valueToProportionOfLength (double value) override;
    double proportionOfLengthToValue (double proportion) override;

    /** The x position (pixels) at which a value is drawn: along the zero-centred mapping when it
        applies, else linear in the value over a range at least 1 wide (skew ignored). */
    float positionOfValue (double value);

    /** A scale mark's label: "+" and the integer part for a positive mark, the minus sign U+2212
        and the integer part of its magnitude for a negative one, "0" for zero. */
    static juce::String markLabel (float mark);

    /** True for a mark drawn as the zero mark (|mark| < 0.001). */
    static bool isZeroMark (float mark);

    /** The left edge (pixels) of a mark label's 30-pixel box centred on x, kept inside a
        component of the given width. */
    static float markLabelLeft (float x, int width);

    const juce::Array<float>& getMarks() const { return marks; }
    juce::Colour getFaderColour() const { return colour; }

    /** Marks, groove, fill, origin line and thumb. */
    void paint (juce::Graphics& g) override;

private:
    bool zeroCentred = false;
    juce::Colour colour;
    juce::Array<float> marks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Fader)
};
} // namespace lorvane::ui
