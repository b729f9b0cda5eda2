/*
 * Maps a pointer press to a segment index and a parameter value back to a highlight. A press only
 * writes the parameter through the attachment; the selected index changes in valueChanged, which
 * the attachment calls, so presses, automation and the start-up value reach the display by one
 * path. Hit testing and painting both divide the control's length by the label count, so pressed
 * and drawn areas match.
 */
#include "SegmentedControl.h"

#include "Geometry.h"
#include "Palette.h"
#include "Typography.h"

#include <cmath>

namespace lorvane::ui
{
namespace
{
    // The selected fill is clipped 1 pixel inside the well, so its radius is 1 less to keep the
    // curves concentric.
    constexpr float wellCorner = 5.0f, selectedCorner = 4.0f; // pixels
    constexpr float labelFontSize = 9.0f, labelTracking = 0.9f; // pixels
    constexpr juce::uint32 selectedTextColour = 0xFF12151A; // dark text on the fill
} // namespace

SegmentedControl::SegmentedControl (juce::RangedAudioParameter& p, juce::StringArray segmentLabels, juce::Colour segmentColour)
    : parameter (p)
    , labels (std::move (segmentLabels))
    , colour (segmentColour)
    , attachment (p, [this] (float value)
                  { valueChanged (value); })
{
    // Runs valueChanged, which reads labels; they are declared before the attachment and so
    // already filled.
    attachment.sendInitialUpdate();
}

SegmentedControl::~SegmentedControl() = default;

void SegmentedControl::setVertical (bool shouldBeVertical)
{
    vertical = shouldBeVertical;
    repaint();
}

int SegmentedControl::segmentAt (float position, float length, int count)
{
    // Written as a negation so that a NaN length also returns 0.
    if (count <= 0 || ! (length > 0.0f))
        return 0;

    // Three segments over 90 pixels are 30 wide: 59 gives 1, 60 gives 2, and 90 gives 3, limited
    // to 2.
    const auto segment = (int) (position / (length / (float) count)); // truncated toward zero
    return juce::jlimit (0, count - 1, segment);
}

int SegmentedControl::segmentForValue (float value, int count)
{
    const auto rounded = (int) std::nearbyint (value); // the default rounding mode: halves to even
    return rounded < 0 ? 0 : juce::jmin (rounded, count - 1);
}

void SegmentedControl::valueChanged (float value)
{
    selected = segmentForValue (value, labels.size());
    repaint();
}

void SegmentedControl::mouseDown (const juce::MouseEvent& e)
{
    const auto count = labels.size();

    if (count <= 0)
        return;

    const auto segment = vertical ? segmentAt (e.position.y, (float) getHeight(), count)
                                  : segmentAt (e.position.x, (float) getWidth(), count);

    if (segment == selected)
        return;

    attachment.setValueAsCompleteGesture ((float) segment);
}

void SegmentedControl::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto n = (float) juce::jmax (labels.size(), 1);

    g.setColour (palette::colour (palette::surfaceWell));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, wellCorner);
    g.setFont (sansFont (labelFontSize));

    for (int i = 0; i < labels.size(); ++i)
    {
        const auto segment = vertical ? juce::Rectangle<float> (0.0f, (float) i * height / n, width, height / n)
                                      : juce::Rectangle<float> ((float) i * width / n, 0.0f, width / n, height);

        if (i == selected)
        {
            // The clip rounds only the corners shared with the well and leaves inner edges
            // straight; it ends with this block, so the label and divider are not clipped by it.
            juce::Graphics::ScopedSaveState saved (g);
            juce::Path clip;
            clip.addRoundedRectangle (1.0f, 1.0f, juce::jmax (width - 2.0f, 0.0f), juce::jmax (height - 2.0f, 0.0f), selectedCorner);
            g.reduceClipRegion (clip);
            g.setColour (colour);
            g.fillRect (segment);
        }

        g.setColour (juce::Colour (i == selected ? selectedTextColour : palette::textDim));
        drawTracked (g, labels[i], segment, juce::Justification::centred, labelTracking);

        // The divider is drawn once the segments on both sides are filled, so neither fill covers
        // it.
        if (i >= 1)
        {
            g.setColour (palette::colour (palette::outline));

            if (vertical)
                g.drawLine (1.0f, segment.getY(), width - 1.0f, segment.getY(), 1.0f);
            else
                g.drawLine (segment.getX(), 1.0f, segment.getX(), height - 1.0f, 1.0f);
        }
    }

    g.setColour (palette::colour (palette::outline));
    g.drawRoundedRectangle (halfPixelRect (getWidth(), getHeight()), wellCorner, 1.0f);
}
} // namespace lorvane::ui
