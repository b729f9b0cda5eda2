#include "SurfaceTestSupport.h"

#include <lorvane/surface/ProKnob.h>
#include <lorvane/ui/Geometry.h>
#include <lorvane/ui/Palette.h>

namespace surface = lorvane::surface;

namespace
{
const juce::Colour knobAccent (lorvane::ui::palette::accent);

/** A 100 x 100 knob bound to a parameter from -24 to +24 with default 0 (the value 12 at the
    start), its double-click return enabled on the default with Alt as the single-click modifier,
    as the editor sets it up. */
struct KnobRig
{
    KnobRig()
    {
        knob.setSize (100, 100);
        knob.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (12.0f));
        gestures.values = 0;
    }

    void press (juce::Point<float> at, juce::ModifierKeys mods) { knob.mouseDown (uitest::mouseEvent (knob, at, at, mods)); }
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods) { knob.mouseDrag (uitest::mouseEvent (knob, to, from, mods)); }
    void release (juce::Point<float> from, juce::Point<float> at, juce::ModifierKeys mods) { knob.mouseUp (uitest::mouseEvent (knob, at, from, mods)); }

    uitest::ParameterHost host;
    juce::AudioParameterFloat& parameter = host.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "intrim", 1 }, "Trim", juce::NormalisableRange<float> (-24.0f, 24.0f), 0.0f));
    surface::ProKnob knob { knobAccent };
    juce::SliderParameterAttachment attachment { parameter, knob };
    uitest::GestureRecorder gestures { parameter };
};

const juce::Point<float> centre { 50.0f, 50.0f };
const auto plainClick = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
} // namespace

TEST (ProKnob, ConstructionKeepsTheKnobDragAndAddsShiftVelocityDrag)
{
    surface::ProKnob knob (knobAccent);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getMouseDragSensitivity(), 190);
    EXPECT_FALSE (knob.getWantsKeyboardFocus());
    EXPECT_FALSE (knob.getVelocityBasedMode());
    EXPECT_DOUBLE_EQ (knob.getVelocitySensitivity(), 0.25);
    EXPECT_EQ (knob.getVelocityThreshold(), 1);
    EXPECT_DOUBLE_EQ (knob.getVelocityOffset(), 0.0);
    EXPECT_TRUE (knob.getVelocityModeIsSwappable());
    EXPECT_EQ (knob.getSteps(), 0);
    EXPECT_FALSE (knob.isBipolar());
    EXPECT_EQ (knob.getKnobColour(), knobAccent);
}

TEST (ProKnob, AltClickResetsToTheDefaultAsOneCompleteGesture)
{
    for (const auto mods : { surfacetest::altPress(), surfacetest::altPress (juce::ModifierKeys::shiftModifier) })
    {
        KnobRig rig;
        rig.press (centre, mods);

        EXPECT_FLOAT_EQ (rig.parameter.get(), 0.0f);
        EXPECT_DOUBLE_EQ (rig.knob.getValue(), 0.0);
        EXPECT_EQ (rig.gestures.starts, 1);
        EXPECT_EQ (rig.gestures.ends, 1); // closed before the button is even released
        EXPECT_EQ (rig.gestures.values, 1);

        // The rest of the press moves nothing and opens nothing.
        rig.drag (centre, centre.translated (0.0f, -60.0f), mods);
        rig.release (centre, centre.translated (0.0f, -60.0f), mods);
        EXPECT_FLOAT_EQ (rig.parameter.get(), 0.0f);
        EXPECT_EQ (rig.gestures.starts, 1);
        EXPECT_EQ (rig.gestures.ends, 1);
    }
}

TEST (ProKnob, AltDragAfterAnEarlierDragStillMovesNothing)
{
    // The framework slider keeps the drag state of its last press; a reset press must not replay it.
    KnobRig rig;
    rig.press (centre, plainClick);
    rig.drag (centre, centre.translated (0.0f, -19.0f), plainClick); // up a tenth of the range
    rig.release (centre, centre.translated (0.0f, -19.0f), plainClick);
    EXPECT_NEAR (rig.parameter.get(), 12.0f + 4.8f, 0.01f);
    EXPECT_EQ (rig.gestures.starts, 1);

    rig.press (centre, surfacetest::altPress());
    rig.drag (centre, centre.translated (0.0f, -50.0f), surfacetest::altPress());
    EXPECT_FLOAT_EQ (rig.parameter.get(), 0.0f);
    rig.release (centre, centre.translated (0.0f, -50.0f), surfacetest::altPress());
    EXPECT_EQ (rig.gestures.starts, 2);
    EXPECT_EQ (rig.gestures.ends, 2);
    EXPECT_EQ (rig.gestures.mostOpen, 1);

    // And the next plain press drags again.
    rig.press (centre, plainClick);
    rig.drag (centre, centre.translated (0.0f, 19.0f), plainClick);
    rig.release (centre, centre.translated (0.0f, 19.0f), plainClick);
    EXPECT_NEAR (rig.parameter.get(), -4.8f, 0.01f);
}

TEST (ProKnob, AltClickWithoutDoubleClickReturnIsAPlainPress)
{
    KnobRig rig;
    rig.knob.setDoubleClickReturnValue (false, 0.0);

    rig.press (centre, surfacetest::altPress());
    EXPECT_EQ (rig.gestures.starts, 1); // the framework's drag gesture is open
    EXPECT_EQ (rig.gestures.ends, 0);
    EXPECT_FLOAT_EQ (rig.parameter.get(), 12.0f);

    rig.drag (centre, centre.translated (0.0f, -19.0f), surfacetest::altPress());
    rig.release (centre, centre.translated (0.0f, -19.0f), surfacetest::altPress());
    EXPECT_NEAR (rig.parameter.get(), 16.8f, 0.01f);
    EXPECT_EQ (rig.gestures.ends, 1);
}

TEST (ProKnob, ValueArcRunsFromItsOriginToTheValue)
{
    // Probes on the track circle (radius 33) at the start of the sweep, at twelve o'clock and a
    // little right of it; the value arc is knobAccent there, the bare track is grey.
    const auto at = [] (float angle)
    { return lorvane::ui::pointOnCircle ({ 50.0f, 50.0f }, 33.0f, angle).roundToInt(); };

    const auto start = at (-0.7f * juce::MathConstants<float>::pi);
    const auto leftOfTop = at (-0.3f);
    const auto rightOfTop = at (0.3f);

    struct Case
    {
        bool bipolar;
        double value; // of -24 ... +24
        bool start, leftOfTop, rightOfTop; // knobAccent at each probe
    };

    const Case cases[] = {
        { false, 24.0, true, true, true },
        { false, -24.0, false, false, false },
        { false, 0.0, true, true, false },
        { true, 0.0, false, false, false }, // bipolar at its origin: no arc
        { true, 12.0, false, false, true },
        { true, -12.0, false, true, false },
    };

    for (const auto& c : cases)
    {
        surface::ProKnob knob (knobAccent);
        knob.setSize (100, 100);
        knob.setRange (-24.0, 24.0);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setBipolar (c.bipolar);
        const auto image = uitest::paintComponent (knob);

        const auto amberAt = [&image] (juce::Point<int> p)
        { return uitest::colourDistance (image.getPixelAt (p.x, p.y), knobAccent) < 50; };

        EXPECT_EQ (amberAt (start), c.start) << c.bipolar << " " << c.value;
        EXPECT_EQ (amberAt (leftOfTop), c.leftOfTop) << c.bipolar << " " << c.value;
        EXPECT_EQ (amberAt (rightOfTop), c.rightOfTop) << c.bipolar << " " << c.value;
    }
}

TEST (ProKnob, TickRingFollowsTheStepCount)
{
    // Ticks lie between radius 41.4 (minor) or 40.05 (major) and 44.55 on the dark well. At
    // radius 43, a tick is brighter than the well 0.12 rad (5 pixels) to either side of it; half-way
    // between two ticks nothing stands out.
    const auto brightestNear = [] (const juce::Image& image, float angle)
    {
        const auto p = lorvane::ui::pointOnCircle ({ 50.0f, 50.0f }, 43.0f, angle).roundToInt();
        float brightest = 0.0f;

        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                brightest = juce::jmax (brightest, image.getPixelAt (p.x + dx, p.y + dy).getBrightness());

        return brightest;
    };

    const auto tickAt = [&brightestNear] (const juce::Image& image, float angle)
    {
        const auto beside = juce::jmax (brightestNear (image, angle - 0.12f), brightestNear (image, angle + 0.12f));
        return brightestNear (image, angle) > beside + 0.03f;
    };

    const auto sweep = 1.5f * juce::MathConstants<float>::pi, first = -0.75f * juce::MathConstants<float>::pi;

    struct Case
    {
        int steps, intervals;
    };

    for (const auto& c : { Case { 0, 10 }, Case { 1, 10 }, Case { 5, 4 }, Case { 3, 2 } })
    {
        surface::ProKnob knob (knobAccent);
        knob.setSize (100, 100);
        knob.setSteps (c.steps);
        const auto image = uitest::paintComponent (knob);

        for (int i = 0; i <= c.intervals; ++i)
            EXPECT_TRUE (tickAt (image, first + sweep * (float) i / (float) c.intervals)) << c.steps << " tick " << i;

        EXPECT_FALSE (tickAt (image, first + sweep * 0.5f / (float) c.intervals)) << c.steps;
    }
}

TEST (ProKnob, PointerFollowsTheValueAndAnEmptyRangeSitsAtTheStart)
{
    struct Case
    {
        double minimum, maximum, value;
        float angle;
    };

    const Case cases[] = {
        { 0.0, 1.0, 0.5, 0.0f },
        { 0.0, 1.0, 1.0, 0.75f * juce::MathConstants<float>::pi },
        { 5.0, 5.0, 5.0, -0.75f * juce::MathConstants<float>::pi },
    };

    for (const auto& c : cases)
    {
        surface::ProKnob knob (knobAccent);
        knob.setSize (100, 100);
        knob.setRange (c.minimum, c.maximum);
        knob.setValue (c.value, juce::dontSendNotification);
        const auto image = uitest::paintComponent (knob);
        const auto tip = lorvane::ui::pointOnCircle ({ 50.0f, 50.0f }, 18.0f, c.angle).roundToInt();
        EXPECT_LT (uitest::colourDistance (image.getPixelAt (tip.x, tip.y), knobAccent), 40) << c.value;
    }
}
