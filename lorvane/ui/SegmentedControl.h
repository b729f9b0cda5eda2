#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace lorvane::ui
{
/** A row (or column) of labelled segments bound to a choice parameter whose real value is the
    segment index. Pressing a segment sets the parameter to its index as one complete host
    gesture; changes of the parameter from anywhere move the highlight. Pressing the selected
    segment does nothing. The parameter must outlive the control. */
class SegmentedControl : public juce::Component
{
public:
    /** A control for parameter with one segment per label (in index order), the selected one
        filled in colour. The highlight starts on the parameter's current value. */
    SegmentedControl (juce::RangedAudioParameter& parameter, juce::StringArray labels, juce::Colour colour);
    ~SegmentedControl() override;

    /** Stack the segments top to bottom instead of left to right. */
    void setVertical (bool shouldBeVertical);
    bool isVertical() const { return vertical; }

    /** The highlighted segment's index. */
    int getSelectedIndex() const { return selected; }

    /** The bound parameter. */
    juce::RangedAudioParameter& getParameter() const { return parameter; }

    const juce::StringArray& getLabels() const { return labels; }
    juce::Colour getSegmentColour() const { return colour; }

    /** The segment under a position (pixels along the control's length of length pixels) among
        count equal segments, limited to 0 to count - 1. */
    static int segmentAt (float position, float length, int count);

    /** The segment that a parameter value (real, not normalised) highlights among count: the
        value rounded to the nearest integer (halves to even), at least 0, at most count - 1. */
    static int segmentForValue (float value, int count);

    /** Selects the segment under the pointer; see the class comment. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Well, selected fill, tracked labels, dividers and outline. */
    void paint (juce::Graphics& g) override;

private:
    void valueChanged (float value);

    juce::RangedAudioParameter& parameter;
    juce::StringArray labels;
    juce::Colour colour;
    int selected = 0;
    bool vertical = false;
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SegmentedControl)
};
} // namespace lorvane::ui
