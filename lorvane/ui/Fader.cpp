/*
 * Paints a horizontal slider and supplies a second value mapping that puts zero in the middle of
 * the travel. The framework's drag handling goes through the two overridden mapping methods, while
 * paint places marks, fill and thumb through positionOfValue; both paths ask
 * usesZeroCentredMapping first, so they switch mapping together. Paint works from back to front,
 * so the thumb covers whatever lies beneath it.
 */
#include "Fader.h"

#include "Palette.h"
#include "Typography.h"

namespace lorvane::ui
{
namespace
{
    // Vertical layout, in pixels from the top.
    constexpr float grooveTop = 7.0f, grooveHeight = 9.0f, grooveCorner = 4.0f;
    // The fill spans y 8 to 15 inside a groove of y 7 to 16, which leaves one pixel of the well
    // showing above and below.
    constexpr float fillTop = 8.0f, fillBottom = 15.0f, fillCorner = 3.0f;
    // The half-pixel top puts a 1-pixel stroke on whole pixels: centred on 7.5 and 15.5, it covers
    // rows 7 and 15, the outermost rows of the groove. The thumb edge is offset in the same way.
    constexpr float edgeTop = 7.5f, edgeHeight = 8.0f, edgeCorner = 3.5f;
    constexpr float thumbTop = 1.0f, thumbHeight = 21.0f, thumbHalfWidth = 7.5f, thumbCorner = 3.0f;
    constexpr float thumbShadowTop = 3.0f;
    constexpr float thumbEdgeTop = 1.5f, thumbEdgeHeight = 20.0f, thumbEdgeHalfWidth = 7.0f, thumbEdgeCorner = 2.5f;
    constexpr float thumbLineTop = 5.0f, thumbLineBottom = 18.0f, thumbLineThickness = 2.0f;
    constexpr float thumbMidStop = 0.5f;
    constexpr float tickTop = 18.0f, zeroTickBottom = 22.0f, tickBottom = 20.0f;
    constexpr float labelTop = 23.0f, labelWidth = 30.0f, labelHeight = 10.0f;
    constexpr float markFontSize = 8.0f;
    constexpr float zeroMarkBelow = 0.001f;
    // The uint8 type matters: withAlpha reads a uint8 as 0 to 255 but a float as 0 to 1. 0x57 is
    // 87 of 255, about 34 percent.
    constexpr juce::uint8 fillAlpha = 0x57;

    // One-off shades of the fader.
    constexpr juce::uint32 zeroTickColour = 0xFF5A6472;
    constexpr juce::uint32 zeroLabelColour = 0xFF98A2B0, labelColour = 0xFF5F6874;
    constexpr juce::uint32 grooveEdgeColour = 0xFF0C0F12;
    constexpr juce::uint32 originLineColour = 0x66C9CED6; // textPrimary at alpha 0x66
    constexpr juce::uint32 thumbShadowColour = 0x57000000;
    constexpr juce::uint32 thumbTopColour = 0xFF39414C, thumbMidColour = 0xFF2C323B, thumbBottomColour = 0xFF20252C;
    constexpr juce::uint32 thumbEdgeColour = 0xFF0D1013;
} // namespace

Fader::Fader (juce::Colour faderColour, juce::Array<float> scaleMarks)
    : colour (faderColour)
    , marks (std::move (scaleMarks))
{
    setSliderStyle (juce::Slider::LinearHorizontal);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
}

void Fader::setZeroCentred (bool shouldBeZeroCentred)
{
    zeroCentred = shouldBeZeroCentred;
    repaint();
}

bool Fader::isZeroCentredRange (double minimum, double maximum)
{
    // A symmetric range such as -12 to 12 is left out because a plain linear mapping already puts
    // its zero in the middle.
    return minimum < 0.0 && maximum > 0.0 && minimum != -maximum;
}

bool Fader::usesZeroCentredMapping() const
{
    return zeroCentred && isZeroCentredRange (getMinimum(), getMaximum());
}

double Fader::zeroCentredProportion (double value, double minimum, double maximum)
{
    // Needs minimum < 0 < maximum, as each side divides by its own end. For -60 to 6, a value of
    // -15 gives 0.5 - 0.5 * 0.25 = 0.375 and 3 gives 0.5 + 0.5 * 0.5 = 0.75.
    const auto proportion = value < 0.0 ? 0.5 - 0.5 * value / minimum : 0.5 + 0.5 * value / maximum;
    return juce::jlimit (0.0, 1.0, proportion);
}

double Fader::zeroCentredValue (double proportion, double minimum, double maximum)
{
    // t runs from 0 to 2, with 1 at the centre. For -60 to 6, proportion 0.375 gives t = 0.75 and
    // 0.25 * -60 = -15; 0.75 gives t = 1.5 and 0.5 * 6 = 3. The proportion is not limited here.
    const auto t = 2.0 * proportion;
    return proportion < 0.5 ? (1.0 - t) * minimum : (t - 1.0) * maximum;
}

double Fader::valueToProportionOfLength (double value)
{
    // This test must stay the same as the one in proportionOfLengthToValue: the two methods have
    // to remain inverses, or a dragged thumb would not stay under the mouse.
    if (usesZeroCentredMapping())
        return zeroCentredProportion (value, getMinimum(), getMaximum());

    return juce::Slider::valueToProportionOfLength (value);
}

double Fader::proportionOfLengthToValue (double proportion)
{
    if (usesZeroCentredMapping())
        return zeroCentredValue (proportion, getMinimum(), getMaximum());

    return juce::Slider::proportionOfLengthToValue (proportion);
}

float Fader::positionOfValue (double value)
{
    const auto length = (float) getWidth() - 2.0f * travelInset;

    if (usesZeroCentredMapping())
        return travelInset + length * (float) valueToProportionOfLength (value);

    // The lower bound of 1 also keeps an empty range from dividing by zero. With a width of 220
    // the length is 200, so 2.5 in a range of 0 to 10 lands at 10 + 2.5 * 200 / 10 = 60. Values
    // outside the range are not limited on this branch.
    const auto span = juce::jmax (getMaximum() - getMinimum(), 1.0);
    return travelInset + (float) ((value - getMinimum()) * (double) length / span);
}

juce::String Fader::markLabel (float mark)
{
    if (mark > 0.0f)
        return "+" + juce::String ((int) mark);

    // The cast drops the fraction, so -2.5 is labelled with a 2. The escaped bytes are the UTF-8
    // form of the minus sign and need CharPointer_UTF8 to be read as one character.
    if (mark < 0.0f)
        return juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + juce::String ((int) -mark);

    return "0";
}

bool Fader::isZeroMark (float mark)
{
    return std::abs (mark) < zeroMarkBelow;
}

float Fader::markLabelLeft (float x, int width)
{
    // In a component 200 wide, x = 10 gives -5, which becomes 0, and x = 190 gives 175, which
    // becomes 170, so the box ends at the right edge.
    const auto left = x - labelWidth * 0.5f;
    return left < 0.0f ? 0.0f : juce::jmin (left, (float) width - labelWidth);
}

void Fader::paint (juce::Graphics& g)
{
    const auto width = getWidth();
    const auto length = (float) width - 2.0f * travelInset;

    // Scale marks.
    g.setFont (monoFont (markFontSize));

    for (const auto mark : marks)
    {
        // Marks share the thumb's mapping, so the thumb sits exactly over a mark when the value
        // equals it.
        const auto x = positionOfValue (mark);
        const auto zero = isZeroMark (mark);

        g.setColour (zero ? juce::Colour (zeroTickColour) : palette::colour (palette::outline));
        g.drawLine (x, tickTop, x, zero ? zeroTickBottom : tickBottom, 1.0f);

        g.setColour (juce::Colour (zero ? zeroLabelColour : labelColour));
        g.drawText (markLabel (mark), juce::Rectangle<float> (markLabelLeft (x, width), labelTop, labelWidth, labelHeight), juce::Justification::centred, false);
    }

    // Groove.
    g.setColour (palette::colour (palette::surfaceWell));
    g.fillRoundedRectangle (travelInset, grooveTop, length, grooveHeight, grooveCorner);

    // Fill from the origin (zero within the range) to the value.
    const auto origin = juce::jlimit (getMinimum(), getMaximum(), 0.0);
    // The origin is the end of the range nearest to zero when zero lies outside it: 1 for a range
    // of 1 to 10, -5 for -20 to -5.
    const auto xo = positionOfValue (origin);
    const auto xv = positionOfValue (getValue());

    {
        // The saved state confines the rounded clip to this block; without the restore, the edge,
        // origin line and thumb below would be cut to the groove.
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path clip;
        clip.addRoundedRectangle (travelInset + 1.0f, fillTop, juce::jmax (length - 2.0f, 0.0f), fillBottom - fillTop, fillCorner);
        g.reduceClipRegion (clip);
        g.setColour (colour.withAlpha (fillAlpha));
        // The value can lie on either side of the origin, so the two positions are sorted to keep
        // the width from going negative.
        g.fillRect (juce::Rectangle<float>::leftTopRightBottom (juce::jmin (xo, xv), fillTop, juce::jmax (xo, xv), fillBottom));
    }

    // Groove edge.
    g.setColour (juce::Colour (grooveEdgeColour));
    g.drawRoundedRectangle (travelInset + 0.5f, edgeTop, juce::jmax ((float) width - 2.0f * travelInset - 1.0f, 0.0f), edgeHeight, edgeCorner, 1.0f);

    // Origin line.
    g.setColour (juce::Colour (originLineColour));
    g.drawLine (xo, fillTop, xo, fillBottom, 1.0f);

    // Thumb: shadow, body, edge and line.
    g.setColour (juce::Colour (thumbShadowColour));
    g.fillRoundedRectangle (xv - thumbHalfWidth, thumbShadowTop, 2.0f * thumbHalfWidth, thumbHeight, thumbCorner);

    juce::ColourGradient body (juce::Colour (thumbTopColour), xv, thumbTop, juce::Colour (thumbBottomColour), xv, thumbTop + thumbHeight, false);
    body.addColour (thumbMidStop, juce::Colour (thumbMidColour));
    g.setGradientFill (body);
    g.fillRoundedRectangle (xv - thumbHalfWidth, thumbTop, 2.0f * thumbHalfWidth, thumbHeight, thumbCorner);

    g.setColour (juce::Colour (thumbEdgeColour));
    g.drawRoundedRectangle (xv - thumbEdgeHalfWidth, thumbEdgeTop, 2.0f * thumbEdgeHalfWidth, thumbEdgeHeight, thumbEdgeCorner, 1.0f);

    g.setColour (colour);
    g.drawLine (xv, thumbLineTop, xv, thumbLineBottom, thumbLineThickness);
}
} // namespace lorvane::ui
