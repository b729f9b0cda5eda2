#include "SurfaceTestSupport.h"

#include <lorvane/surface/AltReset.h>
#include <lorvane/surface/SegmentTips.h>
#include <lorvane/surface/Tip.h>
#include <lorvane/ui/BarMeter.h>
#include <lorvane/ui/Fader.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/SegmentedControl.h>

namespace surface = lorvane::surface;
namespace ui = lorvane::ui;

namespace
{
const juce::Colour amber (ui::palette::accent);
const auto plain = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

/** The mix fader as the editor builds it: 0 to 100 % with default 100, at 50, 200 x 34 pixels,
    its double-click return on the default with Alt as the single-click modifier, and a value box
    beside it that records what it shows whenever the fader's value changes. */
struct FaderRig : juce::Slider::Listener
{
    /** The adapted fader, or with adapted false the kit's fader alone, for comparison. */
    explicit FaderRig (bool adapted = true)
        : faderOwner (adapted ? std::make_unique<surface::AltReset<ui::Fader>> (amber, juce::Array<float>())
                              : std::make_unique<ui::Fader> (amber, juce::Array<float>()))
    {
        fader.setSize (200, 34);
        fader.setDoubleClickReturnValue (true, 100.0, juce::ModifierKeys::altModifier);
        mix.setValueNotifyingHost (mix.convertTo0to1 (50.0f));
        gestures.values = 0;
        fader.addListener (this);
    }

    ~FaderRig() override { fader.removeListener (this); }

    void sliderValueChanged (juce::Slider*) override { shown.add (fader.getValue()); }

    void press (float x, juce::ModifierKeys mods) { fader.mouseDown (uitest::mouseEvent (fader, { x, 12.0f }, { x, 12.0f }, mods)); }
    void drag (float from, float to, juce::ModifierKeys mods) { fader.mouseDrag (uitest::mouseEvent (fader, { to, 12.0f }, { from, 12.0f }, mods)); }
    void release (float from, float at, juce::ModifierKeys mods) { fader.mouseUp (uitest::mouseEvent (fader, { at, 12.0f }, { from, 12.0f }, mods)); }

    /** Where the framework's press puts a value (pixels along the fader). */
    float at (double value) { return fader.getPositionOfValue (value); }

    uitest::ParameterHost host;
    juce::AudioParameterFloat& mix = host.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "mix", 1 }, "Mix", juce::NormalisableRange<float> (0.0f, 100.0f), 100.0f));
    std::unique_ptr<ui::Fader> faderOwner;
    ui::Fader& fader = *faderOwner;
    juce::SliderParameterAttachment attachment { mix, fader };
    uitest::GestureRecorder gestures { mix };
    juce::Array<double> shown;
};
} // namespace

TEST (AltReset, AltClickOnTheFaderResetsToTheDefaultInOneGestureShownAtOnce)
{
    FaderRig rig;
    rig.press (30.0f, surfacetest::altPress());

    EXPECT_FLOAT_EQ (rig.mix.get(), 100.0f);
    EXPECT_EQ (rig.gestures.starts, 1);
    EXPECT_EQ (rig.gestures.ends, 1);
    EXPECT_EQ (rig.gestures.values, 1);
    EXPECT_EQ (rig.shown, juce::Array<double> { 100.0 }); // synchronously, during the press

    // The rest of the press moves nothing, even after earlier plain drags left their state behind.
    rig.drag (30.0f, 60.0f, surfacetest::altPress());
    rig.release (30.0f, 60.0f, surfacetest::altPress());
    EXPECT_FLOAT_EQ (rig.mix.get(), 100.0f);

    rig.press (rig.at (30.0), plain); // a plain press jumps to the pointer and drags
    rig.drag (rig.at (30.0), rig.at (20.0), plain);
    rig.release (rig.at (30.0), rig.at (20.0), plain);
    EXPECT_NEAR (rig.mix.get(), 20.0f, 0.01f);
    EXPECT_EQ (rig.gestures.starts, 2);

    rig.press (150.0f, surfacetest::altPress());
    rig.drag (150.0f, 20.0f, surfacetest::altPress());
    rig.release (150.0f, 20.0f, surfacetest::altPress());
    EXPECT_FLOAT_EQ (rig.mix.get(), 100.0f);
    EXPECT_EQ (rig.gestures.starts, 3);
    EXPECT_EQ (rig.gestures.ends, 3);
    EXPECT_EQ (rig.gestures.mostOpen, 1);
}

TEST (AltReset, WithoutAltOrWithTheReturnDisabledThePressIsTheSlidersOwn)
{
    struct Case
    {
        const char* name;
        bool returnEnabled;
        juce::ModifierKeys mods;
    };

    const Case cases[] = {
        { "plain press", true, plain },
        { "Alt with the return disabled", false, surfacetest::altPress() }, // the framework's Alt drag
    };

    for (const auto& c : cases)
    {
        // The same press, drag and release on the adapted fader and on the kit's fader alone.
        FaderRig adapted (true), alone (false);
        float values[2][2];
        int i = 0;

        for (auto* rig : { &adapted, &alone })
        {
            rig->fader.setDoubleClickReturnValue (c.returnEnabled, 100.0);
            const auto from = rig->at (40.0), to = rig->at (70.0);

            rig->press (from, c.mods);
            EXPECT_EQ (rig->gestures.starts, 1) << c.name; // the framework's gesture is open
            EXPECT_EQ (rig->gestures.ends, 0) << c.name;
            values[i][0] = rig->mix.get();

            rig->drag (from, to, c.mods);
            values[i][1] = rig->mix.get();

            rig->release (from, to, c.mods);
            EXPECT_EQ (rig->gestures.ends, 1) << c.name;
            ++i;
        }

        EXPECT_EQ (values[0][0], values[1][0]) << c.name;
        EXPECT_EQ (values[0][1], values[1][1]) << c.name;
        EXPECT_NE (values[0][1], values[0][0]) << c.name; // it dragged
        EXPECT_NE (values[0][1], 100.0f) << c.name;
    }
}

TEST (AltReset, ADisabledFaderIgnoresAltClick)
{
    FaderRig rig;
    rig.fader.setEnabled (false);
    rig.press (30.0f, surfacetest::altPress());
    rig.release (30.0f, 30.0f, surfacetest::altPress());
    EXPECT_FLOAT_EQ (rig.mix.get(), 50.0f);
    EXPECT_EQ (rig.gestures.starts, 0);
}

TEST (SegmentTips, TipIndexIsTheRoundedXTimesCountOverWidthLimitedToTheTips)
{
    struct Case
    {
        float x;
        int count, width, index;
    };

    const Case cases[] = {
        { 0.0f, 5, 220, 0 },
        { 43.0f, 5, 220, 0 }, // 43 x 5 / 220 = 0
        { 43.4f, 5, 220, 0 },
        { 43.5f, 5, 220, 1 }, // rounds to 44
        { 44.0f, 5, 220, 1 }, // 44 x 5 / 220 = 1
        { 131.0f, 5, 220, 2 },
        { 132.0f, 5, 220, 3 },
        { 219.0f, 5, 220, 4 },
        { 220.0f, 5, 220, 4 }, // at or beyond the right edge: the last tip
        { 400.0f, 5, 220, 4 },
        { -1.0f, 5, 220, 0 }, // left of the control: the first
        { -100.0f, 5, 220, 0 },
        { 54.0f, 2, 110, 0 },
        { 55.0f, 2, 110, 1 },
        { 10.0f, 0, 220, -1 }, // no tips
        { 10.0f, 5, 0, -1 }, // no width
    };

    for (const auto& c : cases)
        EXPECT_EQ (surface::SegmentTips<ui::SegmentedControl>::tipIndex (c.x, c.count, c.width), c.index) << c.x << " " << c.count << " " << c.width;
}

TEST (SegmentTips, TipsFollowTheSegmentsAndNoTipsMeansNoTooltip)
{
    uitest::ParameterHost host;
    auto& mode = host.add (std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { "mode", 1 }, "Mode", juce::StringArray { "Stereo", "Left", "Right", "Mid", "Side" }, 0));
    surface::SegmentTips<ui::SegmentedControl> control (mode, juce::StringArray { "STEREO", "LEFT", "RIGHT", "MID", "SIDE" }, amber);
    control.setSize (220, 24);

    EXPECT_TRUE (control.tips.isEmpty());
    EXPECT_EQ (control.tipAt (10.0f), juce::String());
    EXPECT_EQ (control.getTooltip(), juce::String());

    control.tips = { "both", "left", "right", "mid", "side" };
    EXPECT_EQ (control.tipAt (0.0f), "both");
    EXPECT_EQ (control.tipAt (43.0f), "both");
    EXPECT_EQ (control.tipAt (44.0f), "left");
    EXPECT_EQ (control.tipAt (219.0f), "side");
    EXPECT_EQ (control.tipAt (-3.0f), "both");
    EXPECT_EQ (control.tipAt (250.0f), "side");

    // The desktop's pointer picks one of them, whatever it is over.
    EXPECT_TRUE (control.tips.contains (control.getTooltip()));

    // The index comes from x even for a control stacked vertically.
    control.setVertical (true);
    control.setSize (220, 200);
    EXPECT_EQ (control.tipAt (100.0f), "right"); // 100 x 5 / 220 = 2
    EXPECT_EQ (control.tipAt (140.0f), "mid");

    control.setSize (0, 24);
    EXPECT_EQ (control.getTooltip(), juce::String());
}

TEST (Tip, AMeterShowsTheTextSetLastAndNoneBeforeThat)
{
    std::atomic<float> level { 0.0f }, peak { 0.0f };
    surface::Tip<ui::BarMeter> meter (level, peak);

    EXPECT_EQ (meter.getTooltip(), juce::String());
    meter.setTooltip ("Output level, left");
    meter.setTooltip ("Output level and peak, left");
    EXPECT_EQ (meter.getTooltip(), "Output level and peak, left");

    // Still the meter it wraps.
    juce::TooltipClient* client = &meter;
    ui::BarMeter* base = &meter;
    EXPECT_EQ (client->getTooltip(), "Output level and peak, left");
    EXPECT_FLOAT_EQ (base->getPeakDb(), ui::BarMeter::floorDb);
}
