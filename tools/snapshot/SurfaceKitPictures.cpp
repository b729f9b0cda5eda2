// The surface kit's pictures (lorvane/surface): the pro knob, the pro value box, the top bar
// and the plates.

#include "Pictures.h"

#include <lorvane/surface/Plate.h>
#include <lorvane/surface/ProKnob.h>
#include <lorvane/surface/ProTopBar.h>
#include <lorvane/surface/ProValueBox.h>
#include <lorvane/ui/Palette.h>

#include <memory>

namespace snapshot
{
namespace ui = lorvane::ui;

// Draws one pro knob per table row at 100 x 100 and reports failure only after the whole table has
// been tried. A new knob state needs no more than a new row.
bool proKnobs (Gallery& gallery)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);
    const juce::Colour blue (ui::palette::sidechain); // the analyzer's sidechain blue

    struct ProKnobCase
    {
        // Stem of the picture's file name and of its reference, so it has to be unique. Renaming a
        // case leaves a picture without a reference and a reference without a picture; both fail a
        // compare until the references are updated.
        const char* name;
        juce::Colour colour;
        double minimum, maximum, value;
        bool bipolar;
        // Counts positions, not intervals: 5 over the range 0 to 4 stands for 0, 1, 2, 3 and 4,
        // and the value 3 is the fourth of them. Rows without steps pass 0.
        int steps;
    };

    // The bipolar rows sit on both sides of the middle: over -24 to 24, -9 lies at 15 / 48 =
    // 0.3125 of the range, 0 at 0.5 and 18 at 42 / 48 = 0.875.
    const ProKnobCase cases[] = {
        { "proknob-min", amber, 0.0, 100.0, 0.0, false, 0 },
        { "proknob-35", amber, 0.0, 100.0, 35.0, false, 0 },
        { "proknob-max", amber, 0.0, 100.0, 100.0, false, 0 },
        { "proknob-bipolar-left", blue, -24.0, 24.0, -9.0, true, 0 },
        { "proknob-bipolar-centre", blue, -24.0, 24.0, 0.0, true, 0 },
        { "proknob-bipolar-right", blue, -24.0, 24.0, 18.0, true, 0 },
        { "proknob-steps5", amber, 0.0, 4.0, 3.0, false, 5 },
    };

    for (const auto& c : cases)
    {
        lorvane::surface::ProKnob knob (c.colour);
        knob.setSize (100, 100);
        knob.setRange (c.minimum, c.maximum);
        knob.setValue (c.value, juce::dontSendNotification);
        knob.setBipolar (c.bipolar);
        knob.setSteps (c.steps);
        // The shot stands left of && because the operator short-circuits: with ok first, one
        // failed picture would keep all later ones from being drawn.
        ok = gallery.shoot (c.name, knob) && ok;
    }

    return ok;
}

bool proValueBoxes (Gallery& gallery)
{
    bool ok = true;

    struct BoxCase
    {
        const char* name;
        double minimum, maximum, interval, value;
        // Text the slider appends to its value, hence the leading space; unit is the same without
        // the space and goes to the box separately.
        const char* suffix;
        const char* unit;
        bool boxed, alignRight;
        int width, height;
    };

    // The knob bays' boxes are 72 x 22; the faders' readouts are bare, 56 x 16.
    const BoxCase cases[] = {
        { "provaluebox-db", -12.0, 12.0, 0.1, -3.5, " dB", "dB", true, false, 72, 22 },
        { "provaluebox-ms", 1.0, 500.0, 1.0, 120.0, " ms", "ms", true, false, 72, 22 },
        { "provaluebox-no-unit", 0.0, 100.0, 1.0, 42.0, "", "", true, false, 72, 22 },
        { "provaluebox-bare-percent", 0.0, 100.0, 1.0, 100.0, " %", "%", false, false, 56, 16 },
        { "provaluebox-bare-right", -24.0, 12.0, 0.1, -6.5, " dB", "dB", false, true, 56, 16 },
    };

    for (const auto& c : cases)
    {
        juce::Slider slider;
        // The interval also sets how many decimals the slider's text has: 0.1 gives "-3.5 dB", 1.0
        // gives "120 ms". The range comes before the value because a slider clamps to its current
        // range, 0 to 10 by default, which would turn -3.5 into 0.
        slider.setRange (c.minimum, c.maximum, c.interval);
        slider.setValue (c.value, juce::dontSendNotification);
        slider.setTextValueSuffix (c.suffix);
        lorvane::surface::ProValueBox box (slider, c.unit, c.boxed);
        box.setAlignRight (c.alignRight);
        box.setSize (c.width, c.height);
        ok = gallery.shoot (c.name, box) && ok;
    }

    // A value text made only of letters stands alone, without its unit.
    juce::Slider off;
    off.setRange (0.0, 1.0);
    // Replaces the slider's number formatting for every value, so the text is "Off" although the
    // value is a plain 0.
    off.textFromValueFunction = [] (double)
    { return juce::String ("Off"); };
    lorvane::surface::ProValueBox letters (off, "Hz", true);
    letters.setSize (72, 22);
    ok = gallery.shoot ("provaluebox-letters-only", letters) && ok;

    // Typing: the field over the box, "-3,5" typed over the selected value.
    juce::Slider slider;
    slider.setRange (-12.0, 12.0, 0.1);
    slider.setValue (1.5, juce::dontSendNotification);
    slider.setTextValueSuffix (" dB");
    lorvane::surface::ProValueBox typing (slider, "dB", true);
    typing.setSize (72, 22);
    // Has to come before getTypingField() below, whose result is dereferenced without a check. The
    // first shot catches the value still selected.
    typing.beginTyping();
    ok = gallery.shoot ("provaluebox-typing-selected", typing) && ok;
    // Inserting at the caret replaces the selection, so the field reads "-3,5" and not the old
    // text with the new one added.
    typing.getTypingField()->insertTextAtCaret ("-3,5");
    ok = gallery.shoot ("provaluebox-typing", typing) && ok;

    return ok;
}

bool topBars (Gallery& gallery)
{
    bool ok = true;

    struct BarCase
    {
        const char* name;
        int width;
        const char* preset;
        // Exactly one of slotA and slotB is set in each row; the loop copies both flags as they
        // are and does not enforce it.
        bool slotA, slotB, power;
    };

    // 1040 is the design width; 780 and 1560 the smallest and largest windows.
    const BarCase cases[] = {
        { "topbar-wide-1040", 1040, "Kick vs Bass", true, false, true },
        { "topbar-wide-1560", 1560, "Vocal Pocket", false, true, true },
        { "topbar-wide-long-preset", 1040, "Factory: A Preset Name Far Too Long For The Box", true, false, true },
        { "topbar-compact-780", 780, "Kick vs Bass", false, true, false },
        { "topbar-compact-long-preset", 700, "Factory: A Preset Name Far Too Long For The Box", true, false, true },
        { "topbar-compact-narrowest", 420, "Init", true, false, true },
    };

    for (const auto& c : cases)
    {
        lorvane::surface::ProTopBar bar ("VOREN", "DYNAMIC SPECTRAL UNMASKER");
        bar.setSize (c.width, lorvane::surface::ProTopBar::barHeight);
        bar.presetButton.setButtonText (c.preset);
        // Toggle states are set without notification, so only the look of the bar changes and no
        // click or state callback runs.
        bar.slotAButton.setToggleState (c.slotA, juce::dontSendNotification);
        bar.slotBButton.setToggleState (c.slotB, juce::dontSendNotification);
        bar.powerButton.setToggleState (c.power, juce::dontSendNotification);
        ok = gallery.shoot (c.name, bar) && ok;
    }

    return ok;
}

bool plates (Gallery& gallery)
{
    bool ok = true;
    // Blur and offset reach 8 + 3 = 11 pixels, which 14 covers. It is added on both sides, so the
    // 320 x 200 plate gets a picture of 348 x 228.
    constexpr float room = 14.0f; // around each plate for its shadow (blur 8, offset 3)

    struct PlateCase
    {
        const char* name;
        float width, height;
        const char* title;
        const char* subtitle;
    };

    const PlateCase cases[] = {
        { "plate-with-subtitle", 320.0f, 200.0f, "DETECTOR", "WHAT THE KEY CARVES" },
        { "plate-title-only", 240.0f, 160.0f, "OUTPUT", "" },
        { "plate-header-only", 240.0f, 40.0f, "SHORT", "NO DIVIDER" },
        { "plate-long-title", 180.0f, 90.0f, "A TITLE TOO LONG FOR IT", "HIDDEN" },
    };

    for (const auto& c : cases)
        ok = gallery.draw (c.name, (int) (c.width + 2.0f * room), (int) (c.height + 2.0f * room), [&c, room] (juce::Graphics& g)
                           { lorvane::surface::drawPlate (g, { room, room, c.width, c.height }, c.title, c.subtitle); })
             && ok;

    // Two plates side by side: their grain runs on seamlessly across the gap.
    ok = gallery.draw ("plate-pair", 420, 180, [] (juce::Graphics& g)
                       {
        // The first plate ends at x = 10 + 190 = 200 and the second starts at 206, a gap of 6
        // pixels. Both are drawn into one picture because separate pictures could not show the
        // grain continuing.
        lorvane::surface::drawPlate (g, { 10.0f, 10.0f, 190.0f, 160.0f }, "CARVE", "AMOUNT");
        lorvane::surface::drawPlate (g, { 206.0f, 10.0f, 204.0f, 160.0f }, "TIME", {}); })
         && ok;

    return ok;
}
} // namespace snapshot
