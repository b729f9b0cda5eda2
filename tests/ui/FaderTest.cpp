#include "UiTestSupport.h"

#include <lorvane/ui/Fader.h>
#include <lorvane/ui/Palette.h>

namespace ui = lorvane::ui;

namespace
{
const juce::Colour faderColour (ui::palette::accent);
const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));
} // namespace

TEST (Fader, ConstructionIsALinearHorizontalSliderWithoutTextBox)
{
    ui::Fader fader (faderColour, { -12.0f, 0.0f, 12.0f });
    EXPECT_EQ (fader.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (fader.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (fader.getMarks().size(), 3);
    EXPECT_FALSE (fader.isZeroCentred());
}

TEST (Fader, ZeroCentredMappingPutsZeroAtTheMiddle)
{
    // -24 ... +12: each side linear.
    const std::pair<double, double> valueToProportion[] = {
        { -24.0, 0.0 }, { -12.0, 0.25 }, { 0.0, 0.5 }, { 6.0, 0.75 }, { 12.0, 1.0 }, { -30.0, 0.0 }, { 20.0, 1.0 }, // limited
    };

    for (const auto& [value, proportion] : valueToProportion)
        EXPECT_DOUBLE_EQ (ui::Fader::zeroCentredProportion (value, -24.0, 12.0), proportion) << value;

    const std::pair<double, double> proportionToValue[] = {
        { 0.0, -24.0 },
        { 0.25, -12.0 },
        { 0.5, 0.0 },
        { 0.75, 6.0 },
        { 1.0, 12.0 },
    };

    for (const auto& [proportion, value] : proportionToValue)
        EXPECT_DOUBLE_EQ (ui::Fader::zeroCentredValue (proportion, -24.0, 12.0), value) << proportion;

    // Only ranges that straddle zero unevenly.
    struct RangeCase
    {
        double minimum, maximum;
        bool applies;
    };

    const RangeCase ranges[] = {
        { -24.0, 12.0, true },
        { -6.0, 18.0, true },
        { -12.0, 12.0, false },
        { 0.0, 100.0, false },
        { -20.0, -1.0, false },
        { 0.0, 0.0, false },
    };

    for (const auto& r : ranges)
        EXPECT_EQ (ui::Fader::isZeroCentredRange (r.minimum, r.maximum), r.applies) << r.minimum << " " << r.maximum;
}

TEST (Fader, SliderMappingUsesZeroCentringOnlyWhenSwitchedOnAndApplicable)
{
    ui::Fader fader (faderColour, {});
    fader.setRange (-24.0, 12.0);

    EXPECT_NEAR (fader.valueToProportionOfLength (0.0), 24.0 / 36.0, 1.0e-12); // off: the framework's
    fader.setZeroCentred (true);
    EXPECT_TRUE (fader.usesZeroCentredMapping());
    EXPECT_DOUBLE_EQ (fader.valueToProportionOfLength (0.0), 0.5);
    EXPECT_DOUBLE_EQ (fader.valueToProportionOfLength (-12.0), 0.25);
    EXPECT_DOUBLE_EQ (fader.proportionOfLengthToValue (0.25), -12.0);
    EXPECT_DOUBLE_EQ (fader.proportionOfLengthToValue (0.75), 6.0);

    // A symmetric range: the flag changes nothing.
    fader.setRange (-12.0, 12.0);
    EXPECT_FALSE (fader.usesZeroCentredMapping());
    EXPECT_DOUBLE_EQ (fader.valueToProportionOfLength (6.0), 0.75);

    // A skewed range without zero-centring keeps the framework's skew.
    fader.setRange (20.0, 20000.0);
    fader.setSkewFactor (0.25);
    EXPECT_NEAR (fader.proportionOfLengthToValue (0.5), 20.0 + 19980.0 * std::pow (0.5, 4.0), 1.0e-6);
}

TEST (Fader, PositionOfValueOnTheTravel)
{
    ui::Fader fader (faderColour, {});
    fader.setSize (220, 34); // travel from 10 to 210, length 200

    struct Case
    {
        double minimum, maximum;
        bool zeroCentred;
        double value;
        float x;
    };

    const Case cases[] = {
        { 0.0, 100.0, false, 0.0, 10.0f },
        { 0.0, 100.0, false, 100.0, 210.0f },
        { 0.0, 100.0, false, 25.0, 60.0f },
        { -12.0, 12.0, false, 0.0, 110.0f },
        { -24.0, 12.0, false, 0.0, 10.0f + 200.0f * 24.0f / 36.0f },
        { -24.0, 12.0, true, 0.0, 110.0f },
        { -24.0, 12.0, true, -12.0, 60.0f },
        { 0.0, 0.5, false, 0.25, 60.0f }, // a range narrower than 1 is drawn as if 1 wide
        { 0.0, 0.5, false, 0.5, 110.0f },
    };

    for (const auto& c : cases)
    {
        fader.setRange (c.minimum, c.maximum);
        fader.setZeroCentred (c.zeroCentred);
        EXPECT_NEAR (fader.positionOfValue (c.value), c.x, 1.0e-4f) << c.minimum << " " << c.maximum << " " << c.value;
    }

    // Skewed ranges are still drawn linearly.
    fader.setZeroCentred (false);
    fader.setRange (0.0, 100.0);
    fader.setSkewFactor (0.3);
    EXPECT_NEAR (fader.positionOfValue (50.0), 110.0f, 1.0e-4f);
}

TEST (Fader, MarkLabelsAndTheirBoxes)
{
    const std::pair<float, juce::String> labels[] = {
        { 12.0f, "+12" },
        { 6.0f, "+6" },
        { 0.0f, "0" },
        { -6.0f, minus + "6" },
        { -12.0f, minus + "12" },
        { 0.0005f, "+0" }, // greater than zero: a sign and its integer part
        { -6.7f, minus + "6" }, // truncated toward zero
        { 2.9f, "+2" },
    };

    for (const auto& [mark, text] : labels)
        EXPECT_EQ (ui::Fader::markLabel (mark), text) << mark;

    EXPECT_TRUE (ui::Fader::isZeroMark (0.0f));
    EXPECT_TRUE (ui::Fader::isZeroMark (0.0005f));
    EXPECT_TRUE (ui::Fader::isZeroMark (-0.0009f));
    EXPECT_FALSE (ui::Fader::isZeroMark (0.001f));

    // Label boxes are 30 wide, centred on the mark, kept inside the component.
    EXPECT_FLOAT_EQ (ui::Fader::markLabelLeft (10.0f, 190), 0.0f);
    EXPECT_FLOAT_EQ (ui::Fader::markLabelLeft (100.0f, 190), 85.0f);
    EXPECT_FLOAT_EQ (ui::Fader::markLabelLeft (180.0f, 190), 160.0f);
}

TEST (Fader, DrawsFillFromTheOriginToTheValueAndMarksOnlyWhenGiven)
{
    // Output fader: -12 ... +12, 220 wide (travel 10 to 210); zero at x = 110.
    const auto fill = faderColour.withAlpha ((juce::uint8) 0x57);
    const auto filled = juce::Colour (ui::palette::surfaceWell).overlaidWith (fill);
    const juce::Colour well (ui::palette::surfaceWell);

    auto paint = [&] (double value, juce::Array<float> marks)
    {
        ui::Fader fader (faderColour, std::move (marks));
        fader.setSize (220, 34);
        fader.setRange (-12.0, 12.0);
        fader.setValue (value, juce::dontSendNotification);
        return uitest::paintComponent (fader);
    };

    // Value -6 (x = 60): filled between 60 and 110 (away from the thumb), well elsewhere.
    auto image = paint (-6.0, {});
    EXPECT_TRUE (uitest::pixelNear (image, 85, 11, filled, 3));
    EXPECT_TRUE (uitest::pixelNear (image, 150, 11, well, 0));
    EXPECT_TRUE (uitest::pixelNear (image, 30, 11, well, 0));

    // Value +6 (x = 160): the fill is on the other side.
    image = paint (6.0, {});
    EXPECT_TRUE (uitest::pixelNear (image, 135, 11, filled, 3));
    EXPECT_TRUE (uitest::pixelNear (image, 85, 11, well, 0));

    // The thumb line in the fader colour at the value.
    EXPECT_TRUE (uitest::pixelNear (image, 160, 12, faderColour, 40));

    // No marks: nothing below the groove and thumb.
    for (int y = 24; y < 34; ++y)
        for (int x = 0; x < 220; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colours::black) << x << "," << y;

    // With marks: the zero tick reaches y = 22, the others y = 20; labels below.
    image = paint (6.0, { -12.0f, 0.0f, 12.0f });
    EXPECT_NE (image.getPixelAt (110, 21), juce::Colours::black);
    EXPECT_NE (image.getPixelAt (10, 19), juce::Colours::black); // the -12 tick at x = 10 ends at y = 20
    EXPECT_EQ (image.getPixelAt (10, 21), juce::Colours::black);

    bool labelInk = false;
    for (int y = 23; y < 33; ++y)
        for (int x = 100; x < 120; ++x)
            labelInk = labelInk || image.getPixelAt (x, y) != juce::Colours::black;
    EXPECT_TRUE (labelInk);
}
