/*
 * Tests a segmented control bound to an audio parameter. Two table tests check the pure mappings,
 * from pixel position and from parameter value to a segment index. The others send synthetic
 * presses into mouseDown or change the parameter directly, then read back the parameter, the
 * highlighted index and the recorder's counts of gestures and values. The last two tests paint the
 * control into a software image and probe single pixels.
 */
#include "UiTestSupport.h"

#include <lorvane/ui/Palette.h>
#include <lorvane/ui/SegmentedControl.h>

namespace ui = lorvane::ui;
using Segmented = ui::SegmentedControl;

namespace
{
// Passed to the controls and also searched for in the painted pixels, so both sides must use this
// one constant.
const juce::Colour fill (ui::palette::accent);

/** A processor with the channel choice (five entries), a control of 220 x 24 on it, and a
    recorder of the parameter's gestures. */
struct Rig
{
    Rig()
        : mode (host.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode", juce::StringArray { "Stereo", "Left", "Right", "Mid", "Side" }, 0)))
    {
        control.setSize (220, 24);
    }

    // Sends a press with no drag or release, so a click has to take full effect in mouseDown. The
    // default y is half the 24 pixel height.
    void click (float x, float y = 12.0f) { control.mouseDown (uitest::mouseEvent (control, { x, y }, { x, y })); }

    // The parameter takes a normalised value: index 3 of five choices becomes 3 / 4 = 0.75.
    // Listeners are notified, so the recorder's value count rises, but no gesture is opened.
    void setIndex (int index) { mode.setValueNotifyingHost (mode.convertTo0to1 ((float) index)); }

    // The order of these members matters. The host owns the parameter that mode refers to, and the
    // control and recorder are built on mode. Destruction runs in reverse, so the recorder removes
    // its listener while the parameter still exists.
    uitest::ParameterHost host;
    juce::AudioParameterChoice& mode;
    Segmented control { mode, { "STEREO", "LEFT", "RIGHT", "MID", "SIDE" }, fill };
    uitest::GestureRecorder recorder { mode };
};
} // namespace

TEST (SegmentedControl, SegmentIndexFromPosition)
{
    struct Case
    {
        float position, length;
        int count, expected;
    };

    // A segment is length / count long: 220 / 5 = 44, so 43.9 falls in segment 0 and 44.0 in
    // segment 1. Positions outside the control are held to the first or last index: 300 / 44 is
    // about 6.8, which gives 4.
    const Case cases[] = {
        { 0.0f, 220.0f, 5, 0 },
        { 43.9f, 220.0f, 5, 0 },
        { 44.0f, 220.0f, 5, 1 },
        { 219.0f, 220.0f, 5, 4 },
        { 220.0f, 220.0f, 5, 4 }, // exactly on the right edge: the last
        { 300.0f, 220.0f, 5, 4 },
        { -5.0f, 220.0f, 5, 0 },
        { 54.9f, 110.0f, 2, 0 },
        { 55.0f, 110.0f, 2, 1 },
        { 10.0f, 0.0f, 3, 0 }, // no length
    };

    for (const auto& c : cases)
        EXPECT_EQ (Segmented::segmentAt (c.position, c.length, c.count), c.expected) << c.position << " of " << c.length;
}

TEST (SegmentedControl, SegmentFromParameterValue)
{
    // Values are in index units, not normalised. The two ties are needed together: rounding halves
    // up would turn 2.5 into 3, and truncating would turn 3.5 into 3.
    const std::pair<float, int> cases[] = {
        { 0.0f, 0 }, { 2.0f, 2 }, { 2.6f, 3 }, { 2.4f, 2 }, { 2.5f, 2 }, { 3.5f, 4 }, // halves to even
        { 9.0f, 4 }, // beyond the last: the last
        { -1.0f, 0 },
        { -0.4f, 0 }, // negative: the first
    };

    for (const auto& [value, segment] : cases)
        EXPECT_EQ (Segmented::segmentForValue (value, 5), segment) << value;
}

TEST (SegmentedControl, HighlightFollowsTheParameterFromAnywhere)
{
    uitest::ParameterHost host;
    auto& engine = host.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "engine", 1 }, "Engine", juce::StringArray { "Live (0 ms)", "Mix (FFT)" }, 1));

    Segmented control (engine, { "LIVE", "MIX" }, fill);
    EXPECT_EQ (control.getSelectedIndex(), 1); // starts on the current choice

    // With two choices, normalised 0 and 1 are exactly indices 0 and 1. The index is read straight
    // after the change with no message loop run, so the control must have followed by then.
    engine.setValueNotifyingHost (0.0f);
    EXPECT_EQ (control.getSelectedIndex(), 0);

    engine.setValueNotifyingHost (1.0f);
    EXPECT_EQ (control.getSelectedIndex(), 1);
}

TEST (SegmentedControl, ClickSetsTheSegmentAsOneCompleteGesture)
{
    Rig rig;
    EXPECT_EQ (rig.control.getSelectedIndex(), 0);

    rig.click (100.0f); // segment 2 of 5 (44 pixels each)
    EXPECT_EQ (rig.mode.getIndex(), 2);
    EXPECT_EQ (rig.control.getSelectedIndex(), 2);
    EXPECT_EQ (rig.recorder.starts, 1);
    EXPECT_EQ (rig.recorder.ends, 1);
    // One press gives one value change inside its gesture; setting the parameter twice would count
    // 2.
    EXPECT_EQ (rig.recorder.values, 1);

    rig.click (220.0f); // the right edge: the last segment
    EXPECT_EQ (rig.mode.getIndex(), 4);
    EXPECT_EQ (rig.recorder.starts, 2);
}

TEST (SegmentedControl, ClickingTheSelectedSegmentSendsNothing)
{
    Rig rig;
    rig.setIndex (3);
    // setIndex has already been counted as a value change, so the clicks are compared with this
    // baseline and not with zero.
    const auto valuesBefore = rig.recorder.values;

    // Segment 3 spans 132 to 176. The presses land at 154, its middle, and at 133, just inside its
    // leading edge.
    rig.click (3.5f * 44.0f);
    rig.click (3.0f * 44.0f + 1.0f);
    EXPECT_EQ (rig.recorder.starts, 0);
    EXPECT_EQ (rig.recorder.values, valuesBefore);
    EXPECT_EQ (rig.mode.getIndex(), 3);
}

TEST (SegmentedControl, ClickingTheHighlightedSegmentOfAnInBetweenValueSendsNothing)
{
    // A continuous parameter at 2.6 highlights segment 3; a click there leaves it at 2.6.
    uitest::ParameterHost host;
    auto& position = host.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "position", 1 }, "Position", 0.0f, 4.0f, 2.6f));
    uitest::GestureRecorder recorder (position);

    Segmented control (position, { "A", "B", "C", "D", "E" }, fill);
    control.setSize (220, 24);
    EXPECT_EQ (control.getSelectedIndex(), 3);

    // 150 / 44 is about 3.4, so this hits segment 3, the one 2.6 rounds to. Writing the index here
    // would move the parameter to 3.0.
    control.mouseDown (uitest::mouseEvent (control, { 150.0f, 12.0f }, { 150.0f, 12.0f }));
    EXPECT_EQ (recorder.starts, 0);
    EXPECT_EQ (recorder.values, 0);
    EXPECT_FLOAT_EQ (position.get(), 2.6f);

    // Another segment: its index exactly.
    control.mouseDown (uitest::mouseEvent (control, { 50.0f, 12.0f }, { 50.0f, 12.0f }));
    // 50 / 44 is about 1.1, hence segment 1.
    EXPECT_EQ (recorder.starts, 1);
    EXPECT_FLOAT_EQ (position.get(), 1.0f);
    EXPECT_EQ (control.getSelectedIndex(), 1);
}

TEST (SegmentedControl, VerticalControlTakesTheIndexFromY)
{
    Rig rig;
    rig.control.setVertical (true);
    rig.control.setSize (40, 100); // 20 pixels a segment

    // y gives 65 / 20 = 3.25, so segment 3. The x of 39 is chosen to disagree: taken along the 40
    // pixel width it would give segment 4.
    rig.click (39.0f, 65.0f);
    EXPECT_EQ (rig.mode.getIndex(), 3);
}

TEST (SegmentedControl, WithoutLabelsItIgnoresClicksAndDrawsOnlyItsWell)
{
    uitest::ParameterHost host;
    // Starts on index 1, so a click wrongly resolved to segment 0 would show up as a change.
    auto& choice = host.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "c", 1 }, "C", juce::StringArray { "A", "B" }, 1));
    uitest::GestureRecorder recorder (choice);

    Segmented control (choice, {}, fill);
    control.setSize (100, 24);
    control.mouseDown (uitest::mouseEvent (control, { 10.0f, 10.0f }, { 10.0f, 10.0f }));
    EXPECT_EQ (recorder.starts, 0);
    EXPECT_EQ (choice.getIndex(), 1);

    const auto image = uitest::paintComponent (control);
    for (int x = 2; x < 98; ++x)
        ASSERT_TRUE (uitest::pixelNear (image, x, 12, juce::Colour (ui::palette::surfaceWell), 0)) << x;
}

TEST (SegmentedControl, FillsTheSelectedSegmentOnly)
{
    Rig rig;

    // Segments are 44 pixels wide; probe near the top of each, clear of the labels.
    auto filledSegments = [&]
    {
        // Paints afresh on each call, so the result reflects the parameter's current value.
        const auto image = uitest::paintComponent (rig.control);
        juce::Array<int> filled;

        for (int i = 0; i < 5; ++i)
            if (uitest::pixelNear (image, i * 44 + 6, 3, fill, 0))
                filled.add (i);

        return filled;
    };

    EXPECT_EQ (filledSegments(), juce::Array<int> { 0 });

    rig.setIndex (3);
    EXPECT_EQ (filledSegments(), juce::Array<int> { 3 });

    // Dividers in the outline colour at each segment's leading edge: the line at x = 88 covers
    // half of columns 87 and 88.
    const auto image = uitest::paintComponent (rig.control);
    // A one pixel line centred on x = 88 runs from 87.5 to 88.5, which leaves each column an even
    // mix of outline and well. This boundary lies between segments 1 and 2, both unselected here,
    // so the fill of segment 3 doesn't enter the mix.
    const auto halfOutline = juce::Colour (ui::palette::surfaceWell).interpolatedWith (juce::Colour (ui::palette::outline), 0.5f);
    EXPECT_TRUE (uitest::pixelNear (image, 88, 12, halfOutline, 3));
    EXPECT_TRUE (uitest::pixelNear (image, 87, 12, halfOutline, 3));
    EXPECT_TRUE (uitest::pixelNear (image, 86, 12, juce::Colour (ui::palette::surfaceWell), 1));

    // Selected label in dark text on the fill, the others in textDim on the well.
    bool darkText = false, dimText = false;
    for (int y = 6; y < 18; ++y)
        for (int x = 0; x < 44; ++x)
        {
            // Glyph edges are blended with what lies behind them, so one pixel close to the full
            // text colour is enough. Columns 132 to 175 hold the selected label and 0 to 43 an
            // unselected one.
            darkText = darkText || uitest::colourDistance (image.getPixelAt (3 * 44 + x, y), juce::Colour (0xFF12151Au)) < 12;
            dimText = dimText || uitest::colourDistance (image.getPixelAt (x, y), juce::Colour (ui::palette::textDim)) < 12;
        }
    EXPECT_TRUE (darkText);
    EXPECT_TRUE (dimText);
}
