#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mouse events made up without a display, for driving widgets from tests and tools: a
    component's mouseDown, mouseDrag and mouseUp take them as if the pointer had done it. */
namespace lorvane::ui::synthetic
{
/** A mouse event on component at a local position (pixels), pressed at pressPosition, by the
    main mouse source with the given buttons and keys held. */
inline juce::MouseEvent mouseEvent (juce::Component& component,
                                    juce::Point<float> position,
                                    juce::Point<float> pressPosition,
                                    juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             position,
                             modifiers,
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             now,
                             pressPosition,
                             now,
                             1,
                             false);
}
} // namespace lorvane::ui::synthetic
