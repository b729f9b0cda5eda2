/*
 * Turns vertical drags into slider values and shows the slider's text. A press stores the start
 * value and opens the gesture, drags compute the new value from that start, and the release closes
 * the gesture. The slider holds the value; the box redraws when its listener callback runs.
 */
#include "ValueBox.h"

#include "Geometry.h"
#include "Palette.h"
#include "Typography.h"

namespace lorvane::ui
{
namespace
{
    constexpr float cornerRadius = 4.0f; // pixels
    constexpr float boxedFontSize = 12.0f, bareFontSize = 11.0f; // em sizes, pixels
} // namespace

ValueBox::ValueBox (juce::Slider& s)
    : slider (s)
{
    slider.addListener (this);
    setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
}

ValueBox::~ValueBox()
{
    dragNotification.reset();
    slider.removeListener (this);
}

void ValueBox::setBoxed (bool shouldBeBoxed)
{
    boxed = shouldBeBoxed;
    repaint();
}

void ValueBox::setJustification (juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

double ValueBox::dragProportion (double startProportion, int offsetY, int span)
{
    return juce::jlimit (0.0, 1.0, startProportion - (double) offsetY / (double) span);
}

void ValueBox::mouseDown (const juce::MouseEvent&)
{
    startValue = slider.getValue();
    // Assignment alone would build the new notification before destroying the old one, sending the
    // old gesture's end after the new one's start.
    dragNotification.reset(); // a press without a release before it: close that gesture first
    dragNotification = std::make_unique<juce::Slider::ScopedDragNotification> (slider);
}

void ValueBox::mouseDrag (const juce::MouseEvent& e)
{
    // The offset counts from the press, not the last event, so small moves add up even if the
    // slider snaps to steps. From 0.25, 38 pixels up give 0.45, or 0.30 with Shift; changing Shift
    // rescales the whole distance.
    const auto startProportion = slider.valueToProportionOfLength (startValue);
    const auto offsetY = juce::roundToInt (e.position.y - e.mouseDownPosition.y);
    const auto span = e.mods.isShiftDown() ? fineDragSpan : dragSpan;

    slider.setValue (slider.proportionOfLengthToValue (dragProportion (startProportion, offsetY, span)),
                     juce::sendNotificationSync);
}

void ValueBox::mouseUp (const juce::MouseEvent&)
{
    dragNotification.reset();
}

void ValueBox::sliderValueChanged (juce::Slider*)
{
    repaint();
}

void ValueBox::paint (juce::Graphics& g)
{
    if (boxed)
    {
        g.setColour (palette::colour (palette::surfaceWell));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
        g.setColour (palette::colour (palette::outline));
        g.drawRoundedRectangle (halfPixelRect (getWidth(), getHeight()), cornerRadius, 1.0f);
    }

    g.setColour (palette::colour (palette::textPrimary));
    g.setFont (monoFont (boxed ? boxedFontSize : bareFontSize));
    // The last argument turns off the ellipsis for text that is too wide.
    g.drawText (slider.getTextFromValue (slider.getValue()), getLocalBounds(), justification, false);
}
} // namespace lorvane::ui
