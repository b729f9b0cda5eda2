#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lorvane::ui
{
/** A number display for a slider that edits it by vertical dragging: up raises the value, the
    full range takes 190 pixels (760 with Shift held, four times finer). Each press opens one
    drag gesture on the slider (which starts the host's change gesture through a parameter
    attachment) and the release closes it. The text is the slider's own value text. */
class ValueBox : public juce::Component,
                 public juce::Slider::Listener
{
public:
    /** Vertical drag distances (pixels) for the whole range, without and with Shift. */
    static constexpr int dragSpan = 190;
    static constexpr int fineDragSpan = 760;

    /** A box showing and editing slider, which must outlive it. */
    explicit ValueBox (juce::Slider& slider);

    /** Ends an open drag gesture and stops listening to the slider. */
    ~ValueBox() override;

    /** Draw the recessed box behind the text (default) or the bare text. */
    void setBoxed (bool shouldBeBoxed);
    bool isBoxed() const { return boxed; }

    /** Placement of the text in the box; centred by default. */
    void setJustification (juce::Justification newJustification);
    juce::Justification getJustification() const { return justification; }

    /** True while a press has a drag gesture open on the slider. */
    bool isDragging() const { return dragNotification != nullptr; }

    /** The proportion (0 to 1) a drag gives: the start proportion less the vertical offset
        (pixels, down positive) over the span (pixels), limited to the range. */
    static double dragProportion (double startProportion, int offsetY, int span);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Repaints when the slider's value changes, from any source. */
    void sliderValueChanged (juce::Slider*) override;

    /** The recessed box (when boxed) and the value text in IBM Plex Mono. */
    void paint (juce::Graphics& g) override;

protected:
    juce::Slider& getSlider() { return slider; }

private:
    juce::Slider& slider;
    bool boxed = true;
    juce::Justification justification = juce::Justification::centred;
    double startValue = 0.0;
    std::unique_ptr<juce::Slider::ScopedDragNotification> dragNotification;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBox)
};
} // namespace lorvane::ui
