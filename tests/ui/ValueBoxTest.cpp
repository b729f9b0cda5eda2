#include "UiTestSupport.h"

#include <lorvane/ui/Palette.h>
#include <lorvane/ui/ValueBox.h>

namespace ui = lorvane::ui;

namespace
{
/** Counts a slider's drag gestures and the most open at once. */
struct DragCounter : juce::Slider::Listener
{
    int starts = 0, ends = 0, open = 0, mostOpen = 0;

    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override { ++starts, mostOpen = juce::jmax (mostOpen, ++open); }
    void sliderDragEnded (juce::Slider*) override { ++ends, --open; }
};

/** A value box on a slider from 0 to 1 starting at start, 40 x 20 pixels, pressed at (20, 10). */
struct BoxRig
{
    explicit BoxRig (double start)
    {
        slider.setRange (0.0, 1.0);
        slider.setValue (start, juce::dontSendNotification);
        box.setSize (40, 20);
    }

    void press (juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier) { box.mouseDown (uitest::mouseEvent (box, pressAt, pressAt, mods)); }

    /** Drags to a vertical offset (pixels, down positive) from the press. */
    void dragTo (float offsetY, bool shift = false)
    {
        auto mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | (shift ? juce::ModifierKeys::shiftModifier : 0));
        box.mouseDrag (uitest::mouseEvent (box, pressAt.translated (0.0f, offsetY), pressAt, mods));
    }

    void release() { box.mouseUp (uitest::mouseEvent (box, pressAt, pressAt)); }

    const juce::Point<float> pressAt { 20.0f, 10.0f };
    juce::Slider slider;
    ui::ValueBox box { slider };
};
} // namespace

TEST (ValueBox, DragProportionIsOffsetOverSpanLimitedToTheRange)
{
    struct Case
    {
        double start;
        int offset, span;
        double expected;
    };

    const Case cases[] = {
        { 0.5, -19, 190, 0.6 },
        { 0.5, 19, 190, 0.4 },
        { 0.5, -76, 760, 0.6 },
        { 0.5, -95, 190, 1.0 },
        { 0.5, -400, 190, 1.0 },
        { 0.5, 400, 190, 0.0 },
        { 0.0, 0, 190, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ui::ValueBox::dragProportion (c.start, c.offset, c.span), c.expected, 1.0e-12) << c.start << " " << c.offset;
}

TEST (ValueBox, DragSpans190PixelsOr760WithShift)
{
    struct Case
    {
        float offsetY;
        bool shift;
        double expected;
    };

    const Case cases[] = {
        { -19.0f, false, 0.6 }, // up raises
        { 19.0f, false, 0.4 }, // down lowers
        { -190.0f, false, 1.0 }, // a full range is 190 pixels
        { -76.0f, true, 0.6 }, // four times finer with Shift
        { 76.0f, true, 0.4 },
        { -18.6f, false, 0.6 }, // the offset is rounded to whole pixels
        { -19.4f, false, 0.6 },
    };

    for (const auto& c : cases)
    {
        BoxRig rig (0.5);
        rig.press();
        rig.dragTo (c.offsetY, c.shift);
        EXPECT_NEAR (rig.slider.getValue(), c.expected, 1.0e-9) << c.offsetY << (c.shift ? " shift" : "");
        rig.release();
    }
}

TEST (ValueBox, OffsetIsAlwaysMeasuredFromThePressAndTheStartValue)
{
    BoxRig rig (0.9);
    rig.press();

    rig.dragTo (-100.0f); // beyond the top: held at the end
    EXPECT_DOUBLE_EQ (rig.slider.getValue(), 1.0);

    rig.dragTo (-19.0f); // back, still at or beyond the end: 0.9 + 0.1
    EXPECT_NEAR (rig.slider.getValue(), 1.0, 1.0e-9);

    rig.dragTo (-10.0f); // back within the range
    EXPECT_NEAR (rig.slider.getValue(), 0.9 + 10.0 / 190.0, 1.0e-9);

    rig.dragTo (-76.0f, true); // Shift pressed mid-drag: the whole offset re-scaled
    EXPECT_NEAR (rig.slider.getValue(), 1.0, 1.0e-9);

    rig.dragTo (-38.0f, true);
    EXPECT_NEAR (rig.slider.getValue(), 0.95, 1.0e-9);

    rig.dragTo (-38.0f, false); // and released again
    EXPECT_NEAR (rig.slider.getValue(), 1.0, 1.0e-9);

    rig.dragTo (0.0f);
    EXPECT_NEAR (rig.slider.getValue(), 0.9, 1.0e-9);
    rig.release();
}

TEST (ValueBox, DragFollowsTheSlidersOwnMapping)
{
    // A skewed range: the drag moves the proportion, not the value, linearly.
    BoxRig rig (0.0);
    rig.slider.setRange (20.0, 20000.0);
    rig.slider.setSkewFactor (0.25);
    rig.slider.setValue (rig.slider.proportionOfLengthToValue (0.5), juce::dontSendNotification);

    rig.press();
    rig.dragTo (-19.0f);
    EXPECT_NEAR (rig.slider.valueToProportionOfLength (rig.slider.getValue()), 0.6, 1.0e-9);
    rig.release();
}

TEST (ValueBox, OneGesturePerPressEvenWithTwoPresses)
{
    BoxRig rig (0.5);
    DragCounter counter;
    rig.slider.addListener (&counter);

    rig.press();
    EXPECT_EQ (counter.starts, 1);
    EXPECT_TRUE (rig.box.isDragging());

    rig.press(); // a second press without a release (some hosts do this)
    EXPECT_EQ (counter.starts, 2);
    EXPECT_EQ (counter.ends, 1);
    EXPECT_EQ (counter.open, 1);

    rig.release();
    EXPECT_EQ (counter.ends, 2);
    EXPECT_EQ (counter.open, 0);
    EXPECT_EQ (counter.mostOpen, 1);
    EXPECT_FALSE (rig.box.isDragging());

    rig.release(); // a stray release closes nothing more
    EXPECT_EQ (counter.ends, 2);

    rig.slider.removeListener (&counter);
}

TEST (ValueBox, DestroyingTheBoxClosesAnOpenGesture)
{
    juce::Slider slider;
    DragCounter counter;
    slider.addListener (&counter);

    {
        ui::ValueBox box (slider);
        box.setSize (40, 20);
        box.mouseDown (uitest::mouseEvent (box, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
        EXPECT_EQ (counter.open, 1);
    }

    EXPECT_EQ (counter.open, 0);
    EXPECT_EQ (counter.ends, 1);
    slider.removeListener (&counter);
}

TEST (ValueBox, DrawsTheSlidersTextInABoxOrBare)
{
    juce::Slider slider;
    slider.setRange (0.0, 10.0, 0.1);
    slider.setValue (8.8, juce::dontSendNotification);

    ui::ValueBox box (slider);
    box.setSize (60, 20);
    EXPECT_EQ (box.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));

    // Boxed: the well fills the corners' inside and the outline runs along the edge.
    auto image = uitest::paintComponent (box, juce::Colours::white);
    EXPECT_TRUE (uitest::pixelNear (image, 4, 10, juce::Colour (ui::palette::surfaceWell), 0));
    EXPECT_TRUE (uitest::pixelNear (image, 30, 0, juce::Colour (ui::palette::outline), 2));

    // Text in textPrimary somewhere in the middle.
    bool sawText = false;
    for (int x = 10; x < 50; ++x)
        for (int y = 4; y < 16; ++y)
            sawText = sawText || uitest::colourDistance (image.getPixelAt (x, y), juce::Colour (ui::palette::textPrimary)) < 30;
    EXPECT_TRUE (sawText);

    // Bare: no well.
    box.setBoxed (false);
    image = uitest::paintComponent (box, juce::Colours::white);
    EXPECT_TRUE (uitest::pixelNear (image, 4, 10, juce::Colours::white, 0));
}
