// The widget kit's pictures (lorvane/ui): knobs, value boxes, faders, meters, segmented
// controls, lamp buttons and the look and feel's own pieces, each in its states.

#include "Pictures.h"

#include <processor/ParameterIds.h>

#include <lorvane/ui/BarMeter.h>
#include <lorvane/ui/Fader.h>
#include <lorvane/ui/Knob.h>
#include <lorvane/ui/LedButton.h>
#include <lorvane/ui/LorvaneLookAndFeel.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/SegmentedControl.h>
#include <lorvane/ui/ValueBox.h>

#include <atomic>
#include <memory>

namespace ids = voren::ids;

namespace snapshot
{
namespace ui = lorvane::ui;

namespace
{
    /** A parameter that is not part of a processor, enough for a segmented control to show. */
    std::unique_ptr<juce::AudioParameterChoice> makeChoice (const juce::String& id, const juce::StringArray& choices, int index)
    {
        // The id doubles as the parameter's name, and 1 is its version hint. The index is the
        // default choice, which a new parameter also starts on, so callers pick the first segment
        // shown with it. The caller owns the result and has to keep it alive as long as the
        // control built on it.
        return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, id, choices, index);
    }
} // namespace

// Takes three routes to a knob picture: the Knob widget, the look and feel's static drawRotary
// called directly, and a framework slider that reaches the look and feel through setLookAndFeel.
// Only the last one uses the lookAndFeel argument.
bool knobs (Gallery& gallery, ui::LorvaneLookAndFeel& lookAndFeel)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);
    const juce::Colour blue (ui::palette::sidechain); // the analyzer's sidechain blue

    struct KnobCase
    {
        const char* name;
        juce::Colour colour;
        double minimum, maximum, value;
        bool bipolar;
        int steps;
        // Tested with >= 0 in the loop, so a ring value of 0 still switches the ring on; the rows
        // without a ring use -1.
        float ring; // < 0: no ring
    };

    // The last row covers a range without length: from 5 to 5, a plain (value - minimum) /
    // (maximum - minimum) would be 0 / 0. Keep it when the knob's drawing changes.
    const KnobCase cases[] = {
        { "knob-plain", amber, 0.0, 100.0, 35.0, false, 0, -1.0f },
        { "knob-min", amber, 0.0, 100.0, 0.0, false, 0, -1.0f },
        { "knob-max", amber, 0.0, 100.0, 100.0, false, 0, -1.0f },
        { "knob-bipolar-left", blue, -24.0, 24.0, -9.0, true, 0, -1.0f },
        { "knob-bipolar-centre", blue, -24.0, 24.0, 0.0, true, 0, -1.0f },
        { "knob-steps5", amber, 0.0, 4.0, 3.0, false, 5, -1.0f },
        { "knob-ring", amber, 0.0, 100.0, 60.0, false, 0, 9.0f },
        { "knob-empty-range", amber, 5.0, 5.0, 5.0, false, 0, -1.0f },
    };

    for (const auto& c : cases)
    {
        ui::Knob knob (c.colour);
        knob.setSize (100, 100);
        knob.setRange (c.minimum, c.maximum);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setBipolar (c.bipolar);
        knob.setSteps (c.steps);

        if (c.ring >= 0.0f)
        {
            knob.setRingEnabled (true);
            knob.setRingValue (c.ring);
        }

        // The shot comes first so that a failure already recorded in ok cannot skip it; the other
        // functions here combine their results the same way.
        ok = gallery.shoot (c.name, knob) && ok;
    }

    // The look and feel's own rotary slider, as framework sliders draw it.
    struct RotaryCase
    {
        const char* name;
        float position;
        ui::LorvaneLookAndFeel::RotaryState state;
    };

    // The four flags are positional. Against the normal row, the hover row sets the first, the
    // disabled row clears the second, the bipolar row sets the third and the inverse row sets the
    // fourth. The origin row keeps the normal flags and moves the position to 0.
    const RotaryCase rotaries[] = {
        { "knob-lookandfeel-normal", 0.6f, { false, true, false, false } },
        { "knob-lookandfeel-hover", 0.6f, { true, true, false, false } },
        { "knob-lookandfeel-disabled", 0.6f, { false, false, false, false } },
        { "knob-lookandfeel-bipolar", 0.3f, { false, true, true, false } },
        { "knob-lookandfeel-inverse", 0.6f, { false, true, false, true } },
        { "knob-lookandfeel-origin", 0.0f, { false, true, false, false } },
    };

    // Radians clockwise from twelve o'clock: 225 to 495 degrees, a sweep of 270 with the gap at
    // the bottom. Position 0.5 points straight up, and 0.6 gives 225 + 162 = 387 degrees, or 27
    // past the top.
    const auto start = 1.25f * juce::MathConstants<float>::pi, end = 2.75f * juce::MathConstants<float>::pi;

    for (const auto& c : rotaries)
        ok = gallery.draw (c.name, 64, 64, [&c, start, end] (juce::Graphics& g)
                           { ui::LorvaneLookAndFeel::drawRotary (g, { 0, 0, 64, 64 }, c.position, start, end, c.state); })
             && ok;

    // Without a text box the slider leaves its whole 64 x 64 area to the rotary, the same size as
    // the direct drawings above.
    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setSize (64, 64);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.75, juce::dontSendNotification);
    ok = gallery.shoot ("knob-lookandfeel-slider", slider) && ok;
    // The look and feel belongs to the caller, so the slider lets go of it once its picture is
    // taken.
    slider.setLookAndFeel (nullptr);

    return ok;
}

// Two boxes share one slider, and the order of the shots matters: the first three pictures show
// -3.5, and the value changes only after them.
bool valueBoxes (Gallery& gallery)
{
    bool ok = true;
    juce::Slider slider;
    slider.setRange (-12.0, 12.0, 0.1);
    slider.setValue (-3.5, juce::dontSendNotification);
    slider.setTextValueSuffix (" dB");

    ui::ValueBox boxed (slider);
    boxed.setSize (72, 22);
    ok = gallery.shoot ("valuebox-boxed", boxed) && ok;

    ui::ValueBox bare (slider);
    bare.setBoxed (false);
    bare.setSize (72, 22);
    ok = gallery.shoot ("valuebox-bare", bare) && ok;

    bare.setJustification (juce::Justification::centredLeft);
    ok = gallery.shoot ("valuebox-bare-left", bare) && ok;

    // Only the slider is touched here. The box taken first is shot again, so this picture also
    // shows that a box follows its slider after construction.
    slider.setValue (12.0, juce::dontSendNotification);
    ok = gallery.shoot ("valuebox-boxed-max", boxed) && ok;
    return ok;
}

bool faders (Gallery& gallery)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);

    struct FaderCase
    {
        const char* name;
        double minimum, maximum, value;
        // Positions in the fader's own units, not fractions of its width: the marks of the output
        // rows run from -12 to 12 like their range.
        juce::Array<float> marks;
        // The two rows over -24 to 12 differ only in this flag. On a linear scale -6 lies at 18 /
        // 36, half way, and 0 at 24 / 36, two thirds along; comparing the pair shows what the flag
        // does to an uneven range.
        bool zeroCentred;
        bool enabled;
    };

    const FaderCase cases[] = {
        { "fader-mix", 0.0, 100.0, 70.0, {}, false, true },
        { "fader-output-marks", -12.0, 12.0, -4.5, { -12.0f, -6.0f, 0.0f, 6.0f, 12.0f }, false, true },
        { "fader-output-boost", -12.0, 12.0, 7.5, { -12.0f, -6.0f, 0.0f, 6.0f, 12.0f }, false, true },
        { "fader-zero-centred", -24.0, 12.0, -6.0, { -24.0f, -12.0f, 0.0f, 6.0f, 12.0f }, true, true },
        { "fader-uneven-linear", -24.0, 12.0, -6.0, { -24.0f, -12.0f, 0.0f, 6.0f, 12.0f }, false, true },
        { "fader-at-minimum", 0.0, 100.0, 0.0, {}, false, true },
        { "fader-narrow-range", 0.0, 0.5, 0.25, {}, false, true },
        { "fader-disabled", 0.0, 100.0, 40.0, {}, false, false },
    };

    for (const auto& c : cases)
    {
        ui::Fader fader (amber, c.marks);
        fader.setSize (190, 34);
        fader.setRange (c.minimum, c.maximum);
        fader.setZeroCentred (c.zeroCentred);
        fader.setValue (c.value, juce::dontSendNotification);
        fader.setEnabled (c.enabled);
        ok = gallery.shoot (c.name, fader) && ok;
    }

    return ok;
}

// Plays the part of the audio side and of the display timer: it stores levels in two atomics and
// calls poll() by hand, so a picture depends on the number of polls and not on elapsed time.
bool meters (Gallery& gallery)
{
    bool ok = true;

    struct MeterCase
    {
        const char* name;
        // Linear gain, not decibels: 0.125 is about -18 dB, 0.5 about -6 dB, 1.0 is 0 dB and 2.5
        // about +8 dB, above full scale.
        float level, peak;
        // The window pictures poll once per 1/30 s of audio, so 30 polls correspond to one second
        // there and 6 to a fifth of a second.
        int polls; // polls with these values
        int pollsOfSilence; // then polls of silence
    };

    const MeterCase cases[] = {
        { "meter-silence", 0.0f, 0.0f, 30, 0 },
        { "meter-minus18", 0.125f, 0.25f, 30, 0 },
        { "meter-0db-peak", 1.0f, 1.0f, 30, 0 },
        { "meter-peak-falling", 0.5f, 1.0f, 30, 6 },
        { "meter-over", 2.5f, 2.5f, 30, 0 },
    };

    for (const auto& c : cases)
    {
        // Declared before the meter that is built on them, so they are destroyed after it.
        std::atomic<float> level { c.level }, peak { c.peak };
        ui::BarMeter meter (level, peak);
        meter.setSize (200, 10);

        for (int i = 0; i < c.polls; ++i)
            meter.poll();

        // The zeros matter only to rows with pollsOfSilence above 0. The others make no further
        // poll here, while meter-peak-falling is caught 6 polls into its fall.
        level = 0.0f;
        peak = 0.0f;

        for (int i = 0; i < c.pollsOfSilence; ++i)
            meter.poll();

        ok = gallery.shoot (c.name, meter) && ok;
    }

    return ok;
}

// Each control is built on a parameter from makeChoice, declared before it so that it outlives the
// control. The labels are separate from the parameter's choices and are given in the same order,
// such as "LIVE" for "Live (0 ms)".
bool segmented (Gallery& gallery)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);

    auto mode = makeChoice (ids::mode, { "Stereo", "Left", "Right", "Mid", "Side" }, 0);
    ui::SegmentedControl modeControl (*mode, { "STEREO", "LEFT", "RIGHT", "MID", "SIDE" }, amber);
    modeControl.setSize (220, 24);
    ok = gallery.shoot ("segmented-mode-stereo", modeControl) && ok;

    // The setter expects a normalised value, so the index is converted first: "Mid" is index 3 of
    // 0 to 4, which gives 0.75. The control itself is not touched between the two shots; its
    // change comes from the parameter.
    mode->setValueNotifyingHost (mode->convertTo0to1 (3.0f));
    ok = gallery.shoot ("segmented-mode-mid", modeControl) && ok;

    auto engine = makeChoice (ids::engine, { "Live (0 ms)", "Mix (FFT)" }, 1);
    ui::SegmentedControl engineControl (*engine, { "LIVE", "MIX" }, amber);
    engineControl.setSize (110, 24);
    ok = gallery.shoot ("segmented-engine-mix", engineControl) && ok;

    auto column = makeChoice ("column", { "A", "B", "C" }, 1);
    ui::SegmentedControl vertical (*column, { "ONE", "TWO", "THREE" }, amber);
    vertical.setVertical (true);
    // Three labels in 72 pixels leave 24 for each, the height the horizontal controls have.
    vertical.setSize (60, 72);
    ok = gallery.shoot ("segmented-vertical", vertical) && ok;

    auto none = makeChoice ("none", { "A" }, 0);
    // Covers a control with no segments at all, where a division by the number of labels would
    // have zero below the line. The parameter still has one choice.
    ui::SegmentedControl empty (*none, {}, amber);
    empty.setSize (110, 24);
    ok = gallery.shoot ("segmented-no-labels", empty) && ok;

    return ok;
}

bool ledButtons (Gallery& gallery)
{
    bool ok = true;
    using Role = ui::LedButton::Role;

    struct LedCase
    {
        const char* name;
        const char* text;
        Role role;
        bool lamp, on;
        // Button state put on by hand, as no mouse is there to cause it. Only the hover and down
        // rows differ from normal.
        juce::Button::ButtonState state;
        juce::Colour custom;
        bool framed, vertical;
        int width, height;
    };

    // A default colour is fully transparent. Every row passes it except led-custom-on, which
    // brings the sidechain blue.
    const juce::Colour none;
    const auto normal = juce::Button::buttonNormal, over = juce::Button::buttonOver, down = juce::Button::buttonDown;

    // The first four rows vary one button through its states, so their pictures can be read side
    // by side. The last row gives "PERCEPTUAL" and its lamp 50 pixels where led-custom-on has 110,
    // to fix what happens when they do not fit.
    const LedCase cases[] = {
        { "led-accent-off", "SC LISTEN", Role::Accent, true, false, normal, none, true, false, 96, 22 },
        { "led-accent-off-hover", "SC LISTEN", Role::Accent, true, false, over, none, true, false, 96, 22 },
        { "led-accent-off-down", "SC LISTEN", Role::Accent, true, false, down, none, true, false, 96, 22 },
        { "led-accent-on", "SC LISTEN", Role::Accent, true, true, normal, none, true, false, 96, 22 },
        { "led-plain-on", "DELTA", Role::Plain, false, true, normal, none, true, false, 70, 22 },
        { "led-danger-on", "BYPASS", Role::Danger, false, true, normal, none, true, false, 70, 22 },
        { "led-good-on", "READY", Role::Good, false, true, normal, none, true, false, 70, 22 },
        { "led-clip-on", "CLIP", Role::Clip, false, true, normal, none, true, false, 44, 18 },
        { "led-clip-off", "CLIP", Role::Clip, false, false, normal, none, true, false, 44, 18 },
        { "led-custom-on", "PERCEPTUAL", Role::Accent, true, true, normal, juce::Colour (ui::palette::sidechain), true, false, 110, 22 },
        { "led-unframed-on", "DELTA", Role::Accent, false, true, normal, none, false, false, 70, 22 },
        { "led-vertical-text", "SIDE", Role::Accent, false, true, normal, none, true, true, 22, 60 },
        { "led-lamp-overflow", "PERCEPTUAL", Role::Accent, true, true, normal, none, true, false, 50, 22 },
    };

    for (const auto& c : cases)
    {
        constexpr float fontSize = 8.0f, tracking = 1.4f, cornerRadius = 3.0f; // the editor's sizes
        ui::LedButton button (c.text, c.role, fontSize, tracking, cornerRadius, c.lamp);
        button.setSize (c.width, c.height);
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setCustomColour (c.custom);
        button.setFramed (c.framed);
        button.setVerticalText (c.vertical);
        // Separate from the toggle state: hover and down describe the mouse, while setToggleState
        // above decides whether the button is on.
        button.setState (c.state);
        ok = gallery.shoot (c.name, button) && ok;
    }

    return ok;
}

// Draws framework widgets under the given look and feel, then calls its menu functions directly,
// since a real pop-up menu would need a window on a display.
bool lookAndFeelPieces (Gallery& gallery, ui::LorvaneLookAndFeel& lookAndFeel)
{
    bool ok = true;

    juce::ComboBox combo;
    combo.setLookAndFeel (&lookAndFeel);
    // Ids count up from 1, so "Factory: Kick vs Bass" is 1 and "Vocal Pocket" is 2. Id 0 is not
    // available for an item: a combo box uses it for no selection.
    combo.addItemList ({ "Factory: Kick vs Bass", "Vocal Pocket" }, 1);
    combo.setSelectedId (1, juce::dontSendNotification);
    combo.setSize (180, 26);
    ok = gallery.shoot ("lookandfeel-combo", combo) && ok;
    combo.setLookAndFeel (nullptr);

    for (const auto on : { false, true })
    {
        juce::TextButton button ("Save");
        button.setLookAndFeel (&lookAndFeel);
        button.setToggleState (on, juce::dontSendNotification);
        button.setSize (80, 26);
        ok = gallery.shoot (on ? "lookandfeel-textbutton-on" : "lookandfeel-textbutton-off", button) && ok;
        button.setLookAndFeel (nullptr);
    }

    // A pop-up menu as the framework lays one out: border 6, items 24 high.
    ok = gallery.draw ("lookandfeel-menu", 220, 172, [&lookAndFeel] (juce::Graphics& g)
                       {
        const juce::PopupMenu::Options options;
        constexpr int width = 220, border = 6, itemHeight = 24;
        lookAndFeel.drawPopupMenuBackgroundWithOptions (g, width, 172, options);

        // Local to the drawing function, so each run starts again at the top border. The rows land
        // at y = 6, 30, 54 and 78, the separator at 102, and the last two rows at 110 and 134.
        int y = border;
        lookAndFeel.drawPopupMenuSectionHeaderWithOptions (g, { 0, y, width, itemHeight }, "Factory", options);
        y += itemHeight;
        // The five flags are, in order: separator, active, highlighted, ticked, has a submenu.
        // This row is active and ticked; the following ones show highlight with a shortcut,
        // inactive, separator, submenu and a text colour of their own.
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemHeight }, false, true, false, true, false, "Kick vs Bass", {}, nullptr, nullptr);
        y += itemHeight;
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemHeight }, false, true, true, false, false, "Vocal Pocket", "Ctrl+2", nullptr, nullptr);
        y += itemHeight;
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemHeight }, false, false, false, false, false, "Delete Preset", {}, nullptr, nullptr);
        y += itemHeight;
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, 8 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
        y += 8;
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemHeight }, false, true, false, false, true, "Window Size", {}, nullptr, nullptr);
        y += itemHeight;
        const juce::Colour custom (ui::palette::signalRed);
        // The colour is passed by pointer and replaces the normal text colour; the rows above pass
        // nullptr to keep it. The row is also highlighted, so the picture shows how the two
        // combine.
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemHeight }, false, true, true, false, false, "Custom colour", {}, nullptr, &custom); })
         && ok;

    return ok;
}
} // namespace snapshot
