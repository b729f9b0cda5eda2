#include "UiTestSupport.h"

#include <lorvane/ui/GlowArc.h>
#include <lorvane/ui/Knob.h>

namespace ui = lorvane::ui;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
const juce::Colour knobColour (0xFF40C0FFu); // a colour no other part of the knob uses
const juce::Colour trackColour (0xFF262C34u); // the knob's track
const juce::Point<float> centre (50.0f, 50.0f);

/** The pixel that holds the point at radius along angle from the centre of a 100-pixel knob. */
juce::Point<int> pixelOn (float radius, float angle)
{
    const auto p = centre.getPointOnCircumference (radius, angle);
    return { (int) std::floor (p.x), (int) std::floor (p.y) };
}

juce::Image paintKnob (double minimum, double maximum, double value, bool bipolar)
{
    ui::Knob knob (knobColour);
    knob.setSize (100, 100);
    knob.setRange (minimum, maximum);
    knob.setValue (value, juce::dontSendNotification);
    knob.setBipolar (bipolar);
    return uitest::paintComponent (knob);
}
} // namespace

TEST (Knob, ConstructionSetsRotaryDragWithoutTextBox)
{
    ui::Knob knob (knobColour);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.getMouseDragSensitivity(), 190);

    const auto rotary = knob.getRotaryParameters();
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 1.25f * pi);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 2.75f * pi);
    EXPECT_TRUE (rotary.stopAtEnd);

    EXPECT_EQ (knob.getKnobColour(), knobColour);
    EXPECT_FALSE (knob.isBipolar());
    EXPECT_FALSE (knob.isRingEnabled());
    EXPECT_EQ (knob.getSteps(), 0);
}

TEST (Knob, ValueAngleIsClampedToTheSweep)
{
    const std::pair<double, float> cases[] = {
        { -0.5, -0.75f * pi }, // below the range: the start
        { 0.0, -0.75f * pi },
        { 0.5, 0.0f },
        { 1.0, 0.75f * pi },
        { 1.7, 0.75f * pi }, // above: the end
        { 0.25, -0.375f * pi },
    };

    for (const auto& [proportion, angle] : cases)
        EXPECT_NEAR (ui::Knob::valueAngleForProportion (proportion), angle, 1.0e-6f) << proportion;

    ui::Knob knob (knobColour);
    knob.setRange (0.0, 10.0);
    knob.setValue (7.5, juce::dontSendNotification);
    EXPECT_NEAR (knob.getValueAngle(), 0.375f * pi, 1.0e-6f);

    // A skewed range maps through the slider's proportion.
    knob.setSkewFactorFromMidPoint (1.0);
    knob.setValue (1.0, juce::dontSendNotification);
    EXPECT_NEAR (knob.getValueAngle(), 0.0f, 1.0e-5f);
}

TEST (Knob, EmptyRangePointsAtTheStartOfTheSweep)
{
    ui::Knob knob (knobColour);
    knob.setSize (100, 100);
    knob.setRange (5.0, 5.0);
    knob.setValue (5.0, juce::dontSendNotification);
    EXPECT_FLOAT_EQ (knob.getValueAngle(), -0.75f * pi);

    // The pointer (radius 11 to 22) is drawn at the start angle.
    const auto image = uitest::paintComponent (knob);
    const auto onPointer = pixelOn (16.5f, -0.75f * pi);
    EXPECT_TRUE (uitest::pixelNear (image, onPointer.x, onPointer.y, knobColour, 6));
}

TEST (Knob, ValueArcIsAbsentAtItsOrigin)
{
    // Probes on the track (radius 33) either side of twelve o'clock, where the cap's drop
    // shadow does not reach.
    const auto left = pixelOn (33.0f, -0.6f);
    const auto right = pixelOn (33.0f, 0.6f);

    struct Case
    {
        const char* what;
        double value; // of 0 to 100
        bool bipolar;
        bool arcLeft, arcRight;
    };

    const Case cases[] = {
        { "plain at minimum", 0.0, false, false, false },
        { "plain at middle", 50.0, false, true, false },
        { "plain at maximum", 100.0, false, true, true },
        { "bipolar at centre", 50.0, true, false, false },
        { "bipolar below centre", 30.0, true, true, false },
        { "bipolar above centre", 70.0, true, false, true },
    };

    for (const auto& c : cases)
    {
        const auto image = paintKnob (0.0, 100.0, c.value, c.bipolar);
        EXPECT_TRUE (uitest::pixelNear (image, left.x, left.y, c.arcLeft ? knobColour : trackColour, 3)) << c.what;
        EXPECT_TRUE (uitest::pixelNear (image, right.x, right.y, c.arcRight ? knobColour : trackColour, 3)) << c.what;
    }
}

TEST (Knob, TicksFollowTheSteps)
{
    // Major ticks run from radius 44.5 to 49.5, minor ones from 46: at radius 45 only a major
    // tick leaves ink, at 47.5 both kinds do. Nothing else is drawn that far out.
    auto inkAt = [] (const juce::Image& image, float radius, float angle)
    {
        const auto p = pixelOn (radius, angle);
        return image.getPixelAt (p.x, p.y) != juce::Colours::black;
    };

    ui::Knob knob (knobColour);
    knob.setSize (100, 100);
    knob.setRange (0.0, 4.0);

    // Five steps: five ticks, the outer two major, the inner three minor; nothing between them.
    knob.setSteps (5);
    auto image = uitest::paintComponent (knob);

    for (int i = 0; i <= 4; ++i)
    {
        const auto angle = -0.75f * pi + 1.5f * pi * (float) i / 4.0f;
        EXPECT_TRUE (inkAt (image, 47.5f, angle)) << i;
        EXPECT_EQ (inkAt (image, 45.0f, angle), i == 0 || i == 4) << i;
        EXPECT_FALSE (inkAt (image, 47.5f, angle + 1.5f * pi / 8.0f)) << i;
    }

    // Continuous: eleven ticks, major at 0, 5 and 10.
    knob.setSteps (0);
    image = uitest::paintComponent (knob);

    for (int i = 0; i <= 10; ++i)
    {
        const auto angle = -0.75f * pi + 1.5f * pi * (float) i / 10.0f;
        EXPECT_TRUE (inkAt (image, 47.5f, angle)) << i;
        EXPECT_EQ (inkAt (image, 45.0f, angle), i % 5 == 0) << i;
    }
}

TEST (Knob, RingShowsItsValueOnlyWhenEnabled)
{
    const auto probe = pixelOn (40.0f, -0.75f * pi + 0.5f * 1.5f * pi * 0.5f); // a quarter of the sweep
    const juce::Colour ringValue (0xFFFF6A45u);

    ui::Knob knob (knobColour);
    knob.setSize (100, 100);
    knob.setRingValue (9.0f); // half of full scale
    EXPECT_EQ (uitest::paintComponent (knob).getPixelAt (probe.x, probe.y), juce::Colours::black);

    knob.setRingEnabled (true);
    EXPECT_TRUE (uitest::pixelNear (uitest::paintComponent (knob), probe.x, probe.y, ringValue, 6));

    knob.setRingValue (0.05f); // below 0.004 of full scale: track only
    EXPECT_FALSE (uitest::pixelNear (uitest::paintComponent (knob), probe.x, probe.y, ringValue, 40));
}

TEST (GlowArc, DrawsACoreOverAWideGlowAndNothingForATinySweep)
{
    const juce::Colour colour (0xFFFF0000u);

    auto draw = [&] (float from, float to)
    {
        return uitest::paintImage (100, 100, [&] (juce::Graphics& g)
                                   { ui::glowArc (g, { 50.0f, 50.0f }, 30.0f, from, to, 4.0f, colour); });
    };

    const auto image = draw (-1.0f, 1.0f);
    EXPECT_TRUE (uitest::pixelNear (image, 50, 20, colour, 0)); // core on the arc at twelve o'clock

    // Between the core's edge (2 pixels) and the glow's (4.5 pixels): the colour at alpha 0x33.
    const auto glow = image.getPixelAt (50, 16);
    EXPECT_NEAR (glow.getRed(), 0x33, 6);
    EXPECT_EQ (glow.getGreen(), 0);

    const auto tiny = draw (0.5f, 0.50005f);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ (tiny.getPixelAt (x, y), juce::Colours::black);
}
