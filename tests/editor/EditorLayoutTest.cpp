/*
 * Runs the plug-in editor against a real processor and checks how it is built, how it is laid out
 * and how it follows the processor. State flows two ways: controls write to parameters through
 * their callbacks, while status such as the sidechain, the clip flag, the preset and the slot is
 * picked up by the editor's timer callback. The tests call that callback by hand, so a check
 * placed after a change but before the call would still see the old display. Three suite names
 * share one fixture, which makes the editors. Each test declares its processor before its editor,
 * so the editor is destroyed first.
 */
#include "EditorTestSupport.h"
#include <processor/ParameterIds.h>

namespace ids = voren::ids;

namespace
{
using Editor = VorenAudioProcessorEditor;
using editortest::EditorHome;

using EditorConstruction = EditorHome;
using EditorLayout = EditorHome;
using EditorRefresh = EditorHome;

// Reads a parameter in its own units, such as dB or ms, where getValue gives the host's 0 to 1.
// The id must name an existing parameter, as the lookup gives null for an unknown one.
float plain (VorenAudioProcessor& p, const char* id)
{
    auto* parameter = p.parameters.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getValue());
}

// The inverse of plain: sets a parameter as a host would, with its listeners told but without a
// begin and end gesture around the change.
void setPlain (VorenAudioProcessor& p, const char* id, float value)
{
    auto* parameter = p.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Position matters here: the index of a bay is its place in the panel from left to right, and the
// table rows follow the same order.
TEST_F (EditorConstruction, BaysInPanelOrderWithParametersColoursCaptionsAndTexts)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    struct BayCase
    {
        const char* id;
        juce::uint32 colour;
        const char* caption;
        const char* unit;
        bool bipolar;
    };

    const BayCase cases[] = { { ids::intrim, 0xFF5FA8D3, "SC TRIM", "dB", true }, { ids::lowcut, 0xFFD4DAE2, "LOW CUT", "", false }, { ids::attack, 0xFF3FCF9E, "ATTACK", "ms", false }, { ids::amount, 0xFFF0A63C, "AMOUNT", "%", false }, { ids::release, 0xFF3FCF9E, "RELEASE", "ms", false }, { ids::tilt, 0xFF3FCF9E, "REL TILT", "%", true }, { ids::highcut, 0xFFD4DAE2, "HIGH CUT", "", false } };

    // The loop indexes the table by bay, so the sizes must agree first or it would read past the
    // end.
    ASSERT_EQ (editor->bays.size(), std::size (cases));

    for (size_t i = 0; i < editor->bays.size(); ++i)
    {
        auto& bay = *editor->bays[i];
        const auto& c = cases[i];
        SCOPED_TRACE (c.id);
        EXPECT_EQ (bay.parameter.getParameterID(), c.id);
        EXPECT_EQ (bay.colour, juce::Colour (c.colour));
        EXPECT_EQ (bay.caption, c.caption);
        EXPECT_EQ (bay.knob.getTitle(), c.caption);
        EXPECT_EQ (bay.valueBox.getUnit(), c.unit);
        EXPECT_EQ (bay.knob.isBipolar(), c.bipolar);
        EXPECT_TRUE (bay.valueBox.isBoxed());
        EXPECT_TRUE (bay.knob.isDoubleClickReturnEnabled());
        // The knob works in plain units and the parameter stores its default as 0 to 1, so the
        // default is converted before the two are compared.
        EXPECT_DOUBLE_EQ (bay.knob.getDoubleClickReturnValue(), (double) bay.parameter.convertFrom0to1 (bay.parameter.getDefaultValue()));
        // The value box repeats its knob's tooltip and adds the typing hint, so a changed knob
        // text has to reach both.
        EXPECT_TRUE (bay.valueBox.getTooltip().startsWith (bay.knob.getTooltip()));
        EXPECT_TRUE (bay.valueBox.getTooltip().endsWith ("\nDrag to adjust, Shift for fine. Double-click to type a value."));
        // The knob has to be a child of the canvas, because the canvas carries the transform that
        // scales the design with the window.
        EXPECT_EQ (bay.knob.getParentComponent(), &editor->canvas);
    }

    // The knobs show the editor's texts and the filters read typed frequencies.
    EXPECT_EQ (editor->highCutBay->knob.getTextFromValue (20000.0), "20.0 kHz");
    // Below 1000 the text stays in Hz without decimals, while 20000 reads in kHz with one. Typed
    // text takes a k as a factor of 1000, so 2.5k gives 2500.
    EXPECT_EQ (editor->lowCutBay->knob.getTextFromValue (999.0), "999 Hz");
    EXPECT_NEAR (editor->lowCutBay->knob.getValueFromText ("2.5k"), 2500.0, 1e-9);
    // Negative zero must lose its sign, or a trim at rest could read -0.0.
    EXPECT_EQ (editor->trimBay->knob.getTextFromValue (-0.0), "0.0");
    // The tilt shows whole percents with a sign, so 0.6 rounds up to +1.
    EXPECT_EQ (editor->tiltBay->knob.getTextFromValue (0.6), "+1");
    // ATTACK keeps the half millisecond of 150.5, while RELEASE shows a whole 150 without a
    // decimal.
    EXPECT_EQ (editor->attackBay->knob.getTextFromValue (150.5), "150.5");
    EXPECT_EQ (editor->releaseBay->knob.getTextFromValue (150.0), "150");
    EXPECT_EQ (editor->outputFader.getTextFromValue (0.1), "+0.1");
    EXPECT_EQ (editor->mixFader.getTextFromValue (100.0), "100.0");
    EXPECT_EQ (editor->mixBox.getUnit(), "%");
    EXPECT_EQ (editor->outputBox.getUnit(), "dB");
    EXPECT_FALSE (editor->mixBox.isBoxed());
    EXPECT_EQ (editor->lookaheadBox.getUnit(), "ms");
    EXPECT_TRUE (editor->lookaheadBox.isBoxed());
    EXPECT_EQ (editor->lookaheadBox.valueText(), "0.0");
    EXPECT_EQ (editor->outputFader.getMarks(), (juce::Array<float> { -12.0f, -6.0f, 0.0f, 6.0f, 12.0f }));
    EXPECT_TRUE (editor->mixFader.getMarks().isEmpty());

    // Typing into the trim or the faders reads the leading number.
    EXPECT_NEAR (editor->trimBay->knob.getValueFromText ("-6.5 dB"), -6.5, 1e-9);
    EXPECT_NEAR (editor->outputFader.getValueFromText ("+3"), 3.0, 1e-9);

    EXPECT_EQ (editor->modeControl.getLabels(), juce::StringArray ({ "ST", "L", "R", "MID", "SIDE" }));
    EXPECT_EQ (editor->engineControl.getLabels(), juce::StringArray ({ "LIVE", "MIX" }));
    // One tip for each segment: five labels need five tips, and the engine's two need two.
    EXPECT_EQ (editor->modeControl.tips.size(), 5);
    EXPECT_EQ (editor->engineControl.tips.size(), 2);
    // LISTEN flips itself when clicked. The clip button must not, since its lit state shows the
    // processor's clip flag and a click clears that flag.
    EXPECT_TRUE (editor->listenButton.getClickingTogglesState());
    EXPECT_FALSE (editor->clipButton.getClickingTogglesState());
    EXPECT_FALSE (editor->mixFader.getWantsKeyboardFocus());
    for (auto* meter : { &editor->meterLeft, &editor->meterRight })
    {
        // Both start as the opposite of what is expected, so a call that left them untouched would
        // fail the checks below.
        bool self = false, children = true;
        meter->getInterceptsMouseClicks (self, children);
        EXPECT_TRUE (self);
        EXPECT_FALSE (children);
    }
    EXPECT_EQ (editor->topBar.powerButton.getTooltip(), "Power. Off = bypass");
    EXPECT_EQ (&editor->getLookAndFeel(), &editor->lookAndFeel);
}

// A host calls getControlParameterIndex to learn which parameter lies under the mouse, for
// instance to offer its automation. The knob and the value box of a bay must therefore give the
// same answer.
TEST_F (EditorConstruction, ControlsMapToTheirHostParameters)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    // The index is the parameter's place in the processor's own list, the number a host uses.
    const auto index = [&p] (const char* id)
    { return p.parameters.getParameter (id)->getParameterIndex(); };

    const char* const bayIds[] = { ids::intrim, ids::lowcut, ids::attack, ids::amount, ids::release, ids::tilt, ids::highcut };

    for (size_t i = 0; i < editor->bays.size(); ++i)
    {
        EXPECT_EQ (editor->getControlParameterIndex (editor->bays[i]->knob), index (bayIds[i])) << bayIds[i];
        EXPECT_EQ (editor->getControlParameterIndex (editor->bays[i]->valueBox), index (bayIds[i])) << bayIds[i];
    }

    // Faders and their boxes appear as pairs with one id, since either part may be the one under
    // the mouse.
    const std::pair<juce::Component*, const char*> controls[] = {
        { &editor->mixFader, ids::mix }, { &editor->mixBox, ids::mix }, { &editor->outputFader, ids::output }, { &editor->outputBox, ids::output }, { &editor->modeControl, ids::mode }, { &editor->engineControl, ids::engine }, { &editor->listenButton, ids::listen }, { &editor->deltaButton, ids::delta }, { &editor->perceptualButton, ids::psycho }, { &editor->focusButton, ids::focus }, { &editor->lookaheadBox, ids::lookahead }
    };

    for (const auto& [control, id] : controls)
        EXPECT_EQ (editor->getControlParameterIndex (*control), index (id)) << id;

    // -1 means no parameter. The list includes the canvas and the editor itself, so a click on
    // bare background must not be taken for a control. Its type is spelled out because the
    // pointers have different classes.
    for (auto* other : std::initializer_list<juce::Component*> { &editor->meterLeft, &editor->meterRight, &editor->clipButton, &editor->analyzer, &editor->topBar, &editor->canvas, editor.get() })
        EXPECT_EQ (editor->getControlParameterIndex (*other), -1) << other->getTitle();

    // The indices are distinct host parameters, so no two kinds of control share one.
    EXPECT_NE (index (ids::lowcut), index (ids::highcut));
}

// At the size a new editor opens with here, one design unit is one pixel.
TEST_F (EditorLayout, DesignRectangles)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    ASSERT_EQ (editor->getWidth(), 1040);
    ASSERT_EQ (editor->getHeight(), 788);

    using R = juce::Rectangle<int>;
    // The three plates keep a margin of 16: 72 + 356 + 16 = 444, 444 + 216 + 16 = 676, and 676 +
    // 96 + 16 is the full height of 788. Moving one plate means moving those below it. The bounds
    // of the controls are relative to the canvas, not to their plates.
    const std::pair<R, R> areas[] = {
        { editor->analyzerPlate, R (16, 72, 1008, 356) },
        { editor->carvePlate, R (16, 444, 1008, 216) },
        { editor->outputPlate, R (16, 676, 1008, 96) },
        { editor->knobRow, R (16, 484, 1008, 176) },
        { editor->sidechainArea, R (748, 82, 260, 20) },
        { editor->mixLabelArea, R (40, 726, 56, 22) },
        { editor->outLabelArea, R (400, 726, 80, 22) },
        { editor->meterArea, R (800, 676, 208, 96) },
        { editor->readoutArea, R (876, 676, 80, 40) },
        { editor->topBar.getBounds(), R (0, 0, 1040, 56) },
        { editor->analyzer.getBounds(), R (32, 120, 976, 292) },
        { editor->listenButton.getBounds(), R (316, 81, 100, 21) },
        { editor->deltaButton.getBounds(), R (424, 81, 76, 21) },
        { editor->perceptualButton.getBounds(), R (508, 81, 110, 21) },
        { editor->focusButton.getBounds(), R (626, 81, 76, 21) },
        { editor->engineControl.getBounds(), R (904, 453, 104, 21) },
        { editor->modeControl.getBounds(), R (588, 453, 220, 21) },
        { editor->lookaheadBox.getBounds(), R (406, 453, 76, 21) },
        { editor->mixFader.getBounds(), R (96, 725, 190, 34) },
        { editor->mixBox.getBounds(), R (298, 726, 80, 22) },
        { editor->outputFader.getBounds(), R (484, 725, 190, 34) },
        { editor->outputBox.getBounds(), R (686, 726, 80, 22) },
        { editor->clipButton.getBounds(), R (964, 687, 44, 17) },
        { editor->meterLeft.getBounds(), R (800, 728, 208, 8) },
        { editor->meterRight.getBounds(), R (800, 738, 208, 8) },
        { editor->canvas.getBounds(), R (0, 0, 1040, 788) },
    };

    for (size_t i = 0; i < std::size (areas); ++i)
        EXPECT_EQ (areas[i].first, areas[i].second) << "area " << i << ": " << areas[i].first.toString();

    // The divider stands between the output box, which ends at 686 + 80 = 766, and the meters,
    // which start at 800.
    EXPECT_EQ (editor->meterDividerX, 776);

    // Seven bays share the 1008 wide row, so each takes 144 and the first centre is 16 + 72 = 88.
    const int centres[] = { 88, 232, 376, 520, 664, 808, 952 };

    for (size_t i = 0; i < editor->bays.size(); ++i)
    {
        // The first knob starts at 88 - 50 = 38. Knobs end at 514 + 100 = 614, which leaves 6
        // above the value boxes at 620.
        EXPECT_EQ (editor->bays[i]->knob.getBounds(), R (centres[i] - 50, 514, 100, 100)) << i;
        EXPECT_EQ (editor->bays[i]->valueBox.getBounds(), R (centres[i] - 38, 620, 76, 22)) << i;
    }
}

TEST_F (EditorLayout, OneTransformScalesTheDesignAndTheWidthIsRecorded)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The limits are 0.75 and 1.5 times the design: 1040 x 0.75 = 780 and 788 x 0.75 = 591, then
    // 1560 and 1182.
    EXPECT_EQ (constrainer->getMinimumWidth(), 780);
    EXPECT_EQ (constrainer->getMinimumHeight(), 591);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1560);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1182);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1040.0 / 788.0);
    EXPECT_TRUE (editor->isResizable());

    // Both limits and a width between them. At 900 the scale is 900 / 1040, about 0.865.
    for (const int width : { 780, 900, 1560 })
    {
        editor->setSize (width, Editor::heightForWidth (width));
        const auto scale = (float) width / 1040.0f;
        EXPECT_EQ (editor->canvas.getTransform(), juce::AffineTransform::scale (scale)) << width;
        // The canvas keeps its design size whatever the window's width; only its transform
        // changes. Code that places controls can therefore ignore the scale.
        EXPECT_EQ (editor->canvas.getBounds(), juce::Rectangle<int> (0, 0, 1040, 788));
        EXPECT_EQ (editor->modeControl.getBounds(), juce::Rectangle<int> (588, 453, 220, 21)); // design units stay
        EXPECT_FALSE (editor->backgroundCache.isValid()); // rebuilt at the next paint
    }

    // Without a display the usable screen is 1560 x 1182: the expected width is 780, which is
    // recorded as 0 ("follow the screen"); any other width is recorded as itself.
    editor->setSize (900, Editor::heightForWidth (900));
    // The resize writes the width to the processor at once. Going through 900 first shows that the
    // 0 below is really written and not left over from the start.
    EXPECT_EQ (p.editorWidth.load(), 900);
    editor->setSize (780, 591);
    EXPECT_EQ (p.editorWidth.load(), 0);

    // A later editor opens at the project's width.
    p.editorWidth = 1000;
    // The width is kept in the processor, so it outlives an editor, and a new one reads it while
    // it is constructed.
    Editor reopened (p);
    EXPECT_EQ (reopened.getWidth(), 1000);
    EXPECT_EQ (reopened.getHeight(), Editor::heightForWidth (1000));
    EXPECT_EQ (p.editorWidth.load(), 1000); // construction records nothing
}

// The background is drawn into an image at the first paint and reused until the scale changes. The
// image is sized in real pixels, so at 1.5 it is 1040 x 1.5 = 1560 wide.
TEST_F (EditorLayout, BackgroundIsCachedPerPixelScale)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    const auto first = uitest::paintComponent (*editor);
    ASSERT_TRUE (editor->backgroundCache.isValid());
    EXPECT_EQ (editor->backgroundCache.getWidth(), 1040);
    EXPECT_FLOAT_EQ (editor->backgroundScale, 1.0f);

    // Comparing the pixel data itself proves reuse; a background drawn again at the same scale
    // would have the same width and slip through.
    const auto pixels = editor->backgroundCache.getPixelData();
    uitest::paintComponent (*editor);
    EXPECT_EQ (editor->backgroundCache.getPixelData(), pixels); // same scale: reused

    editor->setSize (1560, 1182);
    uitest::paintComponent (*editor);
    EXPECT_EQ (editor->backgroundCache.getWidth(), 1560);
    EXPECT_NEAR (editor->backgroundScale, 1.5f, 1e-6f);

    // The panel is dark; the amount knob's caption dot is amber.
    EXPECT_TRUE (uitest::pixelNear (first, 2, 400, juce::Colour (0xFF0B0D10), 24));
    // The caption row lies at 484 + 18 = 502, above the knob that starts at 514, so nothing the
    // knob paints can pass for the dot. The scan covers the part of the AMOUNT bay left of its
    // centre at 520.
    const auto dotY = editor->knobRow.getY() + 18;
    bool amber = false;

    for (int x = 440; x < 520 && ! amber; ++x)
        amber = uitest::colourDistance (first.getPixelAt (x, dotY), juce::Colour (0xFFF0A63C)) < 40;

    EXPECT_TRUE (amber);
}

// The window's fill and the background blit each leave out what is painted over them (the canvas
// covers the window, the spectrum display the inside of its plate): at any width, on whole and on
// fractional scales, and in a repaint of just the areas a tick changes, no pixel is left open.
TEST_F (EditorLayout, EveryPixelIsPaintedAtAnyWidth)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    // 901 and 1333 give fractional scales, where rounded edges of the fill and the blit could
    // leave a seam; the design width gives exactly 1.
    for (const auto width : { Editor::minWidth, 901, Editor::designWidth, 1333, Editor::maxWidth })
    {
        SCOPED_TRACE (width);
        editor->setSize (width, Editor::heightForWidth (width));

        // Counts pixels that are not fully opaque. On a transparent background an unpainted pixel
        // keeps alpha 0, and an edge that is only partly covered counts as well.
        const auto countOpen = [] (const juce::Image& image)
        {
            int open = 0;

            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    open += image.getPixelAt (x, y).getAlpha() != 255 ? 1 : 0;

            return open;
        };

        EXPECT_EQ (countOpen (uitest::paintComponent (*editor, juce::Colours::transparentBlack)), 0);

        const auto partial = uitest::paintImage (
            editor->getWidth(), editor->getHeight(), [&editor] (juce::Graphics& g)
            {
                // The clip is the display grown by 4 design units on each side, so the repaint
                // touches the display and a strip of the plate around it but nothing else.
                g.reduceClipRegion (editor->getLocalArea (&editor->analyzer, editor->analyzer.getLocalBounds().expanded (4)));
                editor->paintEntireComponent (g, true); },
            juce::Colours::transparentBlack);
        // getLocalArea carries the display's rectangle through the canvas transform into window
        // pixels. Counting stays inside it, since pixels outside the clip are left transparent by
        // design.
        const auto display = editor->getLocalArea (&editor->analyzer, editor->analyzer.getLocalBounds());
        int open = 0;

        for (int y = display.getY(); y < display.getBottom(); ++y)
            for (int x = display.getX(); x < display.getRight(); ++x)
                open += partial.getPixelAt (x, y).getAlpha() != 255 ? 1 : 0;

        EXPECT_EQ (open, 0);
    }
}

TEST_F (EditorRefresh, SidechainStripAndOutputReadoutFollowTheProcessor)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    // The readouts use the true minus sign, U+2212, so a plain hyphen in the expected text would
    // not match.
    const auto minus = juce::String::fromUTF8 ("\xe2\x88\x92");

    // The test writes the processor's state directly instead of playing audio. Connection is
    // judged first, then whether a signal was ever seen, and a level is shown once both hold.
    p.sidechainConnected = false;
    editor->timerCallback();
    EXPECT_EQ (editor->sidechainStatus, 0);
    EXPECT_EQ (editor->sidechainText, "NOT CONNECTED");

    p.sidechainConnected = true;
    p.sidechainSeen = false;
    editor->timerCallback();
    EXPECT_EQ (editor->sidechainText, "NO SIGNAL");

    p.sidechainSeen = true;
    // A mean square of 1 is 0 dB, and the strip reads 18 dB less. Silence reads -138.0, which is
    // the same 18 below -120.
    p.sidechainMeanSquare = 1.0f;
    editor->timerCallback();
    EXPECT_EQ (editor->sidechainStatus, 2);
    EXPECT_EQ (editor->sidechainText, minus + "18.0 dB");
    EXPECT_NEAR (editor->sidechainFraction, 0.7f, 1e-4f);

    // A sidechain that falls silent stays in status 2 and reads the floor.
    p.sidechainMeanSquare = 0.0f;
    editor->timerCallback();
    EXPECT_EQ (editor->sidechainStatus, 2);
    EXPECT_EQ (editor->sidechainText, minus + "138.0 dB");

    // No output yet: both meters hold the floor.
    EXPECT_EQ (editor->outputReadout, minus + "inf");

    p.meterPeakL = 0.5f; // -6.02 dB
    p.meterPeakR = 0.25f;
    // The meters must poll before the tick, because the readout takes its level from them and not
    // from the processor. The louder side wins: 0.5 is -6.02 dB and 0.25 is -12.04 dB, so it shows
    // 6.0 with a minus.
    editor->meterLeft.poll();
    editor->meterRight.poll();
    editor->timerCallback();
    EXPECT_EQ (editor->outputReadout, minus + "6.0 dB");
}

TEST_F (EditorRefresh, PowerClipPresetAndSlotFollowTheProcessorWithinOneTick)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    auto* bypass = p.getBypassParameter();

    uitest::GestureRecorder bypassGestures (*bypass);
    EXPECT_TRUE (editor->topBar.powerButton.getToggleState());

    bypass->setValueNotifyingHost (1.0f);
    // Counted after the host's own change, so only a write caused by the tick could raise it. Such
    // an echo would send the host's value back to it.
    const int valuesBefore = bypassGestures.values;
    editor->timerCallback();
    EXPECT_FALSE (editor->topBar.powerButton.getToggleState());
    EXPECT_EQ (bypassGestures.values, valuesBefore); // not written back

    // The power button bypasses as one gesture.
    editor->topBar.powerButton.setToggleState (true, juce::dontSendNotification);
    // A real click flips the button before the callback runs, so the state is set first, without
    // notification. Power on is bypass 0, the inverse of the parameter.
    editor->topBar.onPower (true);
    EXPECT_EQ (bypass->getValue(), 0.0f);
    EXPECT_EQ (bypassGestures.starts, 1);
    EXPECT_EQ (bypassGestures.ends, 1);

    p.clipFlag = true;
    editor->timerCallback();
    EXPECT_TRUE (editor->clipButton.getToggleState());
    // A click clears the processor's flag and the light together, with no tick between. If the
    // flag stayed set, the next tick would light the button again.
    editor->clipButton.onClick();
    EXPECT_FALSE (p.clipFlag.load());
    EXPECT_FALSE (editor->clipButton.getToggleState());

    p.applyPreset (3); // a host program change
    editor->timerCallback();
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), p.getPresetName());
    EXPECT_EQ (editor->shownPresetName, p.getPresetName());

    // Slot 1 is the B button. The two buttons are checked as a pair, because exactly one of them
    // may be lit.
    p.selectSoundSlot (1);
    editor->timerCallback();
    EXPECT_EQ (editor->shownSlot, 1);
    EXPECT_TRUE (editor->topBar.slotBButton.getToggleState());
    EXPECT_FALSE (editor->topBar.slotAButton.getToggleState());

    // The slot buttons switch the processor's slot.
    editor->topBar.onSlot (0);
    EXPECT_FALSE (p.activeSlot.load());
    EXPECT_TRUE (editor->topBar.slotAButton.getToggleState());

    // Previous and next step through the presets.
    const auto before = p.getPresetName();
    // Next followed by previous must come back to the same name, and the button has to show each
    // step at once, without a tick.
    editor->topBar.onNext();
    EXPECT_NE (editor->topBar.presetButton.getButtonText(), before);
    editor->topBar.onPrevious();
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), before);
}

// Through LV2 the host's bypass is a switch of its own, apart from the product's Bypass: the power
// switch shows and drives the product's parameter and leaves the host's switch alone.
TEST_F (EditorRefresh, PowerSwitchIsTheProductsBypassWhereTheHostBypassesOnItsOwn)
{
    // The processor reads this type while it is constructed, so it must be set just before and put
    // back right after. Otherwise processors made by later tests would also believe they run as
    // LV2.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    VorenAudioProcessor p;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    auto* hostBypass = p.getBypassParameter();
    auto& ownBypass = p.getProductBypass();
    ASSERT_NE (hostBypass, nullptr);
    // The rest of the test depends on two separate parameters. If they were one object, a change
    // on the host's side would move the power switch as well.
    ASSERT_NE (hostBypass, &ownBypass);

    auto editor = makeEditor (p);
    uitest::GestureRecorder ownGestures (ownBypass);

    // The host's switch is not the power switch's.
    hostBypass->setValueNotifyingHost (1.0f);
    editor->timerCallback();
    EXPECT_TRUE (editor->topBar.powerButton.getToggleState());

    // Power off bypasses through the product's parameter, as one gesture.
    editor->topBar.powerButton.setToggleState (false, juce::dontSendNotification);
    editor->topBar.onPower (false);
    EXPECT_TRUE (ownBypass.get());
    EXPECT_EQ (ownGestures.starts, 1);
    EXPECT_EQ (ownGestures.ends, 1);
    // The host's switch keeps the 1 it was given above, so the power switch has not reached across
    // to it.
    EXPECT_EQ (hostBypass->getValue(), 1.0f);

    // The host letting go leaves the product bypassed, and the switch shows it.
    hostBypass->setValueNotifyingHost (0.0f);
    editor->timerCallback();
    EXPECT_FALSE (editor->topBar.powerButton.getToggleState());

    ownBypass.setValueNotifyingHost (0.0f);
    editor->timerCallback();
    EXPECT_TRUE (editor->topBar.powerButton.getToggleState());
}

TEST_F (EditorRefresh, SwitchesAndFadersEditTheirParameters)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    editor->deltaButton.triggerClick();
    // triggerClick posts a message instead of clicking at once, so the parameter changes only when
    // the message loop runs.
    editortest::pumpMessages();
    EXPECT_EQ (plain (p, ids::delta), 1.0f);

    // The other direction needs no pumping: the button already follows when the parameter has been
    // set on this thread.
    setPlain (p, ids::listen, 1.0f);
    EXPECT_TRUE (editor->listenButton.getToggleState());

    editor->outputFader.setValue (-6.0, juce::sendNotificationSync);
    EXPECT_NEAR (plain (p, ids::output), -6.0f, 1e-4f);
    EXPECT_DOUBLE_EQ (editor->outputFader.getDoubleClickReturnValue(), 0.0);
    EXPECT_DOUBLE_EQ (editor->mixFader.getDoubleClickReturnValue(), 100.0);

    // A lookahead typed into its box reaches the parameter, and the host hears of the latency.
    p.prepareToPlay (48000.0, 512);
    const auto mixLatency = p.getLatencySamples();
    editor->lookaheadBox.beginTyping();
    ASSERT_NE (editor->lookaheadBox.getTypingField(), nullptr);
    // A comma is accepted as the decimal sign. 12.5 ms at 48 samples per ms is 600 samples, which
    // is what the latency must grow by below.
    editor->lookaheadBox.getTypingField()->setText ("12,5");
    editor->lookaheadBox.finishTyping (true);
    editortest::pumpMessages();
    EXPECT_NEAR (plain (p, ids::lookahead), 12.5f, 1e-4f);
    EXPECT_EQ (editor->lookaheadBox.valueText(), "12.5");
    EXPECT_EQ (p.getLatencySamples(), mixLatency + 600);
}

// FOCUS shows and sets its parameter, says what it does, and sleeps (still settable) while MIX is
// chosen, since only LIVE has it.
TEST_F (EditorRefresh, FocusSwitchFollowsItsParameterAndSleepsUnderMix)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    auto& focus = editor->focusButton;

    EXPECT_EQ (focus.getParentComponent(), &editor->canvas);
    EXPECT_TRUE (focus.isVisible());
    EXPECT_EQ (focus.getButtonText(), "FOCUS");
    EXPECT_TRUE (focus.getTooltip().startsWith ("FOCUS: LIVE carves only the bands where the sidechain sounds")) << focus.getTooltip();
    EXPECT_TRUE (focus.getToggleState()); // on for a new instance

    // The switch starts on, so one click must bring the parameter to 0.
    focus.triggerClick();
    editortest::pumpMessages();
    EXPECT_EQ (plain (p, ids::focus), 0.0f);
    setPlain (p, ids::focus, 1.0f);
    editortest::pumpMessages();
    EXPECT_TRUE (focus.getToggleState());

    struct Case
    {
        float engine;
        float alpha;
    };
    // Going back to MIX at the end shows that dimming can be undone and applied again. The alpha
    // is set on the tick, so each step needs one.
    for (const auto c : { Case { 1.0f, 0.4f }, Case { 0.0f, 1.0f }, Case { 1.0f, 0.4f } }) // MIX, LIVE, MIX again
    {
        setPlain (p, ids::engine, c.engine);
        editor->timerCallback();
        EXPECT_FLOAT_EQ (focus.getAlpha(), c.alpha) << "engine " << c.engine;
        // Sleeping is only a matter of looks: the button is dimmed to 0.4 but stays enabled, so
        // the setting can be chosen before LIVE is.
        EXPECT_TRUE (focus.isEnabled());
    }
}
} // namespace
