// voren-snapshot OUTDIR [--compare REFDIR | --update REFDIR]
//
// Paints the widget kit into software images, without a display, and writes each picture at 1x
// and 2x as OUTDIR/<name>-1x.png and OUTDIR/<name>-2x.png. Names start with what they show:
// knob-, valuebox-, fader-, meter-, segmented-, led-, lookandfeel-, and analyzer- for the spectrum
// display at the editor's size, playing a kick over a bass line; the surface kit's pictures start
// with proknob-, provaluebox-, topbar- and plate-; editor- pictures show the whole window.
//
// With --compare, every picture at 1x (and every editor picture) is compared with the reference of
// the same file name in REFDIR, within a tolerance for rasteriser noise (see PictureComparison);
// a picture that differs, a picture without a reference and a reference without a picture fail
// (exit 1), and OUTDIR/<name>-difference.png shows where a picture differs. With --update, the
// pictures become REFDIR's references and references of pictures no longer drawn are removed.
// The test suite compares; `cmake --build build --target voren_gallery_reference` updates the
// references in tests/tools/gallery-reference after a deliberate change of drawing.

#include "PictureComparison.h"

#include <lorvane/surface/Plate.h>
#include <lorvane/surface/ProKnob.h>
#include <lorvane/surface/ProTopBar.h>
#include <lorvane/surface/ProValueBox.h>
#include <editor/VorenAudioProcessorEditor.h>
#include <processor/ParameterIds.h>
#include <lorvane/ui/BarMeter.h>
#include <lorvane/ui/Fader.h>
#include <lorvane/ui/Knob.h>
#include <lorvane/ui/LedButton.h>
#include <lorvane/ui/LorvaneLookAndFeel.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/SegmentedControl.h>
#include <lorvane/ui/ValueBox.h>
#include <scene/AnalyzerScene.h>

#include <atomic>
#include <functional>
#include <iostream>
#include <memory>
#include <set>

namespace ids = voren::ids;

namespace
{
namespace ui = lorvane::ui;

/** The panel colour the widgets sit on in the editor, behind every picture. */
const juce::Colour panel (0xFF181B20u);

/** Scales the pictures are written at. */
constexpr int scales[] = { 1, 2 };

/** Margin (pixels) around each widget in its picture. */
constexpr int margin = 8;

/** What happens to each picture besides being written. */
enum class References
{
    ignore,
    compare,
    update
};

class Gallery
{
public:
    Gallery (juce::File folder, References mode, juce::File referenceFolder)
        : outDir (std::move (folder)), references (mode), referenceDir (std::move (referenceFolder))
    {
    }

    /** Writes a picture of component at every scale; false when a file could not be written or a
        picture differs from its reference. */
    bool shoot (const juce::String& name, juce::Component& component)
    {
        return draw (name, component.getWidth(), component.getHeight(), [&component] (juce::Graphics& g)
                     { component.paintEntireComponent (g, true); });
    }

    /** Writes a picture of width x height pixels (at 1x) drawn by paint at every scale. */
    bool draw (const juce::String& name, int width, int height, const std::function<void (juce::Graphics&)>& paint)
    {
        bool ok = true;

        for (const auto scale : scales)
        {
            juce::Image image (juce::Image::ARGB, (width + 2 * margin) * scale, (height + 2 * margin) * scale, true, juce::SoftwareImageType());

            {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale ((float) scale));
                g.fillAll (panel);
                g.addTransform (juce::AffineTransform::translation ((float) margin, (float) margin));
                paint (g);
            }

            // The 2x pictures are the same drawings finer: the 1x ones keep the references.
            ok = keep (name + "-" + juce::String (scale) + "x", image, scale == 1) && ok;
        }

        return ok;
    }

    /** Writes image as OUTDIR/name.png and, if it has one, checks or updates its reference. */
    bool keep (const juce::String& name, const juce::Image& image, bool hasReference)
    {
        const auto fileName = name + ".png";

        if (! writePng (outDir.getChildFile (fileName), image))
            return false;

        ++written;

        if (! hasReference || references == References::ignore)
            return true;

        kept.insert (fileName);
        const auto referenceFile = referenceDir.getChildFile (fileName);
        const auto picture = PictureComparison::referenceOf (image);

        if (references == References::update)
            return writePng (referenceFile, picture);

        const auto reference = juce::ImageFileFormat::loadFrom (referenceFile);

        if (! reference.isValid())
        {
            std::cerr << "voren-snapshot: " << fileName << " has no reference in " << referenceDir.getFullPathName() << "\n";
            return false;
        }

        const auto result = PictureComparison::compare (picture, reference);
        ++compared;

        if (result.matches())
            return true;

        const auto differenceFile = outDir.getChildFile (name + "-difference.png");
        writePng (differenceFile, PictureComparison::differenceOf (picture, reference));
        std::cerr << "voren-snapshot: " << fileName << " differs from its reference: " << result.describe()
                  << "; see " << differenceFile.getFullPathName() << "\n";
        return false;
    }

    /** After the last picture: references that no picture kept fail a comparison and are removed
        by an update. */
    bool finish()
    {
        if (references == References::ignore)
            return true;

        bool ok = true;

        for (const auto& file : referenceDir.findChildFiles (juce::File::findFiles, false, "*.png"))
        {
            if (kept.count (file.getFileName()) > 0)
                continue;

            if (references == References::update)
            {
                file.deleteFile();
            }
            else
            {
                std::cerr << "voren-snapshot: the reference " << file.getFileName() << " has no picture any more\n";
                ok = false;
            }
        }

        return ok;
    }

    int getWritten() const { return written; }
    int getCompared() const { return compared; }

private:
    static bool writePng (const juce::File& file, const juce::Image& image)
    {
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;

        if (out.openedOk() && png.writeImageToStream (image, out))
            return true;

        std::cerr << "voren-snapshot: cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    juce::File outDir;
    References references;
    juce::File referenceDir;
    std::set<juce::String> kept;
    int written = 0, compared = 0;
};

/** A parameter that is not part of a processor, enough for a segmented control to show. */
std::unique_ptr<juce::AudioParameterChoice> makeChoice (const juce::String& id, const juce::StringArray& choices, int index)
{
    return std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, id, choices, index);
}

bool knobs (Gallery& gallery, ui::LorvaneLookAndFeel& lookAndFeel)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);
    const juce::Colour blue (0xFF5FA8D3u); // the analyzer's sidechain blue

    struct KnobCase
    {
        const char* name;
        juce::Colour colour;
        double minimum, maximum, value;
        bool bipolar;
        int steps;
        float ring; // < 0: no ring
    };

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

        ok = gallery.shoot (c.name, knob) && ok;
    }

    // The look and feel's own rotary slider, as framework sliders draw it.
    struct RotaryCase
    {
        const char* name;
        float position;
        ui::LorvaneLookAndFeel::RotaryState state;
    };

    const RotaryCase rotaries[] = {
        { "knob-lookandfeel-normal", 0.6f, { false, true, false, false } },
        { "knob-lookandfeel-hover", 0.6f, { true, true, false, false } },
        { "knob-lookandfeel-disabled", 0.6f, { false, false, false, false } },
        { "knob-lookandfeel-bipolar", 0.3f, { false, true, true, false } },
        { "knob-lookandfeel-inverse", 0.6f, { false, true, false, true } },
        { "knob-lookandfeel-origin", 0.0f, { false, true, false, false } },
    };

    const auto start = 1.25f * juce::MathConstants<float>::pi, end = 2.75f * juce::MathConstants<float>::pi;

    for (const auto& c : rotaries)
        ok = gallery.draw (c.name, 64, 64, [&c, start, end] (juce::Graphics& g)
                           { ui::LorvaneLookAndFeel::drawRotary (g, { 0, 0, 64, 64 }, c.position, start, end, c.state); })
             && ok;

    juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    slider.setLookAndFeel (&lookAndFeel);
    slider.setSize (64, 64);
    slider.setRange (0.0, 1.0);
    slider.setValue (0.75, juce::dontSendNotification);
    ok = gallery.shoot ("knob-lookandfeel-slider", slider) && ok;
    slider.setLookAndFeel (nullptr);

    return ok;
}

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
        juce::Array<float> marks;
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

bool meters (Gallery& gallery)
{
    bool ok = true;

    struct MeterCase
    {
        const char* name;
        float level, peak;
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
        std::atomic<float> level { c.level }, peak { c.peak };
        ui::BarMeter meter (level, peak);
        meter.setSize (200, 10);

        for (int i = 0; i < c.polls; ++i)
            meter.poll();

        level = 0.0f;
        peak = 0.0f;

        for (int i = 0; i < c.pollsOfSilence; ++i)
            meter.poll();

        ok = gallery.shoot (c.name, meter) && ok;
    }

    return ok;
}

bool segmented (Gallery& gallery)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);

    auto mode = makeChoice (ids::mode, { "Stereo", "Left", "Right", "Mid", "Side" }, 0);
    ui::SegmentedControl modeControl (*mode, { "STEREO", "LEFT", "RIGHT", "MID", "SIDE" }, amber);
    modeControl.setSize (220, 24);
    ok = gallery.shoot ("segmented-mode-stereo", modeControl) && ok;

    mode->setValueNotifyingHost (mode->convertTo0to1 (3.0f));
    ok = gallery.shoot ("segmented-mode-mid", modeControl) && ok;

    auto engine = makeChoice (ids::engine, { "Live (0 ms)", "Mix (FFT)" }, 1);
    ui::SegmentedControl engineControl (*engine, { "LIVE", "MIX" }, amber);
    engineControl.setSize (110, 24);
    ok = gallery.shoot ("segmented-engine-mix", engineControl) && ok;

    auto column = makeChoice ("column", { "A", "B", "C" }, 1);
    ui::SegmentedControl vertical (*column, { "ONE", "TWO", "THREE" }, amber);
    vertical.setVertical (true);
    vertical.setSize (60, 72);
    ok = gallery.shoot ("segmented-vertical", vertical) && ok;

    auto none = makeChoice ("none", { "A" }, 0);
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
        juce::Button::ButtonState state;
        juce::Colour custom;
        bool framed, vertical;
        int width, height;
    };

    const juce::Colour none;
    const auto normal = juce::Button::buttonNormal, over = juce::Button::buttonOver, down = juce::Button::buttonDown;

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
        { "led-custom-on", "PERCEPTUAL", Role::Accent, true, true, normal, juce::Colour (0xFF5FA8D3u), true, false, 110, 22 },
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
        button.setState (c.state);
        ok = gallery.shoot (c.name, button) && ok;
    }

    return ok;
}

bool lookAndFeelPieces (Gallery& gallery, ui::LorvaneLookAndFeel& lookAndFeel)
{
    bool ok = true;

    juce::ComboBox combo;
    combo.setLookAndFeel (&lookAndFeel);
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

        int y = border;
        lookAndFeel.drawPopupMenuSectionHeaderWithOptions (g, { 0, y, width, itemHeight }, "Factory", options);
        y += itemHeight;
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
        lookAndFeel.drawPopupMenuItem (g, { 0, y, width, itemHeight }, false, true, true, false, false, "Custom colour", {}, nullptr, &custom); })
         && ok;

    return ok;
}
/** A left-button mouse event at position (pixels) on component, pressed at pressPosition. */
juce::MouseEvent mouseAt (juce::Component& component, juce::Point<float> position, juce::Point<float> pressPosition)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys::leftButtonModifier,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             pressPosition,
             now,
             1,
             false };
}

bool analyzer (Gallery& gallery)
{
    bool ok = true;
    constexpr int defaultPreset = 0, kickVsBass = 1; // factory presets
    constexpr double justAfterKick = 2.07; // the fourth kick has just hit (s)
    constexpr double oneRefresh = 1.0 / 30.0; // s of audio between display refreshes
    const AnalyzerGeometry geometry (AnalyzerScene::width, AnalyzerScene::height);

    {
        // A fresh instance: handles at the ends of the range, resting dim.
        AnalyzerScene scene (1, true, defaultPreset);
        ok = gallery.shoot ("analyzer-before-audio", *scene.analyzer) && ok;
    }

    for (const auto engine : { 0, 1 })
    {
        const juce::String name (engine == 0 ? "live" : "mix");
        AnalyzerScene scene (engine, true, kickVsBass);
        scene.play (justAfterKick);
        ok = gallery.shoot ("analyzer-" + name + "-kick-over-bass", *scene.analyzer) && ok;

        // Between kicks the reduction releases.
        scene.play (0.4);
        ok = gallery.shoot ("analyzer-" + name + "-between-kicks", *scene.analyzer) && ok;

        // Turning release and tilt shows how long each frequency takes to recover.
        scene.set (ids::release, 220.0f);
        scene.set (ids::tilt, 45.0f);
        scene.play (oneRefresh);
        ok = gallery.shoot ("analyzer-" + name + "-release-curve", *scene.analyzer) && ok;
    }

    {
        // The mouse on the high-cut handle lights it up and labels it; a drag moves it to 400 Hz.
        AnalyzerScene scene (1, true, kickVsBass);
        scene.play (justAfterKick);

        auto& display = *scene.analyzer;
        const juce::Point<float> onHighCut (geometry.xForFrequency (250.0f), 150.0f);
        display.mouseMove (mouseAt (display, onHighCut, onHighCut));
        scene.play (oneRefresh);
        ok = gallery.shoot ("analyzer-handle-hover", display) && ok;

        const juce::Point<float> at400Hz (geometry.xForFrequency (400.0f), 170.0f);
        display.mouseDown (mouseAt (display, onHighCut, onHighCut));
        display.mouseDrag (mouseAt (display, at400Hz, onHighCut));
        scene.play (2.0 * oneRefresh);
        ok = gallery.shoot ("analyzer-handle-drag", display) && ok;
        display.mouseUp (mouseAt (display, at400Hz, onHighCut));
    }

    // Without signal on the key the routing help comes in after two seconds.
    for (const auto preset : { kickVsBass, defaultPreset })
    {
        AnalyzerScene scene (1, false, preset);
        scene.play (4.0);
        ok = gallery.shoot (preset == kickVsBass ? "analyzer-routing-help-kick-preset" : "analyzer-routing-help-generic", *scene.analyzer) && ok;
    }

    {
        // A preset loaded while the display is open names its routing for five seconds.
        AnalyzerScene scene (1, true, -1);
        scene.play (1.0);
        scene.processor.applyPreset (kickVsBass);
        scene.play (justAfterKick - 1.0);
        ok = gallery.shoot ("analyzer-preset-hint", *scene.analyzer) && ok;
    }

    return ok;
}

bool proKnobs (Gallery& gallery)
{
    bool ok = true;
    const juce::Colour amber (ui::palette::accent);
    const juce::Colour blue (0xFF5FA8D3u); // the analyzer's sidechain blue

    struct ProKnobCase
    {
        const char* name;
        juce::Colour colour;
        double minimum, maximum, value;
        bool bipolar;
        int steps;
    };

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
    typing.beginTyping();
    ok = gallery.shoot ("provaluebox-typing-selected", typing) && ok;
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
        lorvane::surface::drawPlate (g, { 10.0f, 10.0f, 190.0f, 160.0f }, "CARVE", "AMOUNT");
        lorvane::surface::drawPlate (g, { 206.0f, 10.0f, 204.0f, 160.0f }, "TIME", {}); })
         && ok;

    return ok;
}

/** The whole window at widths 780, 1040 and 1560: a kick key over a bass track on either engine,
    and without a sidechain (its routing help showing). Each picture is written once, at the
    window's own width. */
bool editors (Gallery& gallery)
{
    bool ok = true;
    constexpr int kickVsBass = 1; // factory preset
    constexpr double justAfterKick = 2.07; // s: the fourth kick has just hit
    constexpr double noKeyFor = 4.0; // s: long enough for the routing help to come in
    constexpr double refresh = 1.0 / 30.0; // s of audio between display refreshes

    struct Scene
    {
        const char* name;
        int engine;
        bool keyed;
        double seconds;
    };

    const Scene scenes[] = { { "live-kick-over-bass", 0, true, justAfterKick },
                             { "mix-kick-over-bass", 1, true, justAfterKick },
                             { "no-sidechain", 1, false, noKeyFor } };

    for (const auto& s : scenes)
    {
        for (const auto width : { VorenAudioProcessorEditor::minWidth, VorenAudioProcessorEditor::designWidth, VorenAudioProcessorEditor::maxWidth })
        {
            AnalyzerScene scene (s.engine, s.keyed, kickVsBass);

            if (! s.keyed)
                scene.processor.getBus (true, 1)->enable (false);

            // The host sizes the window (without a display the screen rules would cap it).
            VorenAudioProcessorEditor editor (scene.processor);
            editor.setSize (width, VorenAudioProcessorEditor::heightForWidth (width));
            editor.stopTimer();
            editor.analyzer.stopTimer();

            // The editor follows the audio as the timers would: display, meters and status.
            for (double t = 0.0; t < s.seconds; t += refresh)
            {
                scene.play (refresh);
                editor.analyzer.timerCallback();
                editor.meterLeft.poll();
                editor.meterRight.poll();
                editor.timerCallback();
            }

            juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                editor.paintEntireComponent (g, true);
            }

            ok = gallery.keep ("editor-" + juce::String (width) + "-" + s.name, image, true) && ok;
        }
    }

    return ok;
}
} // namespace

int main (int argc, char* argv[])
{
    const juce::StringArray args (argv + 1, argc - 1);
    auto references = References::ignore;

    if (args.size() == 3 && args[1] == "--compare")
        references = References::compare;
    else if (args.size() == 3 && args[1] == "--update")
        references = References::update;
    else if (args.size() != 1)
    {
        std::cerr << "usage: voren-snapshot OUTDIR [--compare REFDIR | --update REFDIR]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;

    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto outDir = here.getChildFile (args[0]);
    const auto referenceDir = references == References::ignore ? juce::File() : here.getChildFile (args[2]);

    for (const auto& folder : { outDir, referenceDir })
    {
        if (folder != juce::File() && ! folder.createDirectory())
        {
            std::cerr << "voren-snapshot: cannot create " << folder.getFullPathName() << "\n";
            return 1;
        }
    }

    Gallery gallery (outDir, references, referenceDir);
    ui::LorvaneLookAndFeel lookAndFeel (ui::LorvaneLookAndFeel::Bare {});

    bool ok = knobs (gallery, lookAndFeel);
    ok = valueBoxes (gallery) && ok;
    ok = faders (gallery) && ok;
    ok = meters (gallery) && ok;
    ok = segmented (gallery) && ok;
    ok = ledButtons (gallery) && ok;
    ok = lookAndFeelPieces (gallery, lookAndFeel) && ok;
    ok = proKnobs (gallery) && ok;
    ok = proValueBoxes (gallery) && ok;
    ok = topBars (gallery) && ok;
    ok = plates (gallery) && ok;
    ok = analyzer (gallery) && ok;
    ok = editors (gallery) && ok;
    ok = gallery.finish() && ok;

    std::cout << "voren-snapshot: wrote " << gallery.getWritten() << " pictures to " << outDir.getFullPathName() << "\n";

    if (references == References::compare)
        std::cout << "voren-snapshot: compared " << gallery.getCompared() << " pictures with " << referenceDir.getFullPathName() << (ok ? ", all within tolerance\n" : "\n");
    else if (references == References::update)
        std::cout << "voren-snapshot: updated the references in " << referenceDir.getFullPathName() << "\n";

    return ok ? 0 : 1;
}
