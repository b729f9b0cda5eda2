// The plug-in window: its controls and their attachments, layout, refresh, window size and help
// menu. Elsewhere: painting in VorenAudioProcessorEditorPaint.cpp, tooltips in
// VorenAudioProcessorEditorTooltips.cpp, value texts in VorenAudioProcessorEditorValueText.cpp,
// the preset menu in VorenAudioProcessorEditorPresetMenu.cpp.

#include "VorenAudioProcessorEditor.h"

#include <processor/ParameterIds.h>

#include <lorvane/surface/Prefs.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

#include <atomic>
#include <cmath>

namespace ids = voren::ids;

namespace
{
namespace palette = lorvane::ui::palette;
using Prefs = lorvane::surface::Prefs;

// The bytes go through fromUTF8 because the plain juce::String constructor expects ASCII. The
// space after \x94 also ends the hex escape.
const juce::String emDash = juce::String::fromUTF8 (" \xe2\x80\x94 "); // " — "

/** Preference keys of the settings file. */
constexpr const char* tooltipsKey = "tooltips";
constexpr const char* windowWidthKey = "windowWidth";

/** The switches' and the clip lamp's label size (em pixels), tracking and corner radius (pixels). */
constexpr float switchFontSize = 8.0f;
constexpr float switchTracking = 1.4f;
constexpr float switchCorner = 3.0f;
constexpr float inactiveAlpha = 0.4f; // a switch that does nothing with the engine in use: legible, plainly asleep (by eye)

/** Window sizing: the share of the usable screen a new window may take, the room (pixels) kept
    for the host's title bar and toolbars, and the limits of the default scale. */
constexpr double screenShare = 0.6;
constexpr double hostChrome = 118.0;
constexpr double smallestDefaultScale = 0.7;
constexpr double largestDefaultScale = 1.0;

/** A change of the sidechain bar's fill below this (fraction of the bar) is not repainted. */
constexpr float fractionStep = 0.01f;

/** The process-wide tooltip switch, read once from the preferences. */
std::atomic<bool>& tooltipsOn()
{
    // All windows in the process share this flag, so a toggle in one reaches the others at their
    // next timer tick. Without a stored preference, tooltips start switched on.
    static std::atomic<bool> flag { Prefs::getBool (VorenAudioProcessorEditor::settingsName, tooltipsKey, true) };
    return flag;
}

// The id must be one the processor has registered. The assertion checks this in debug builds only,
// and the pointer is dereferenced straight after it.
juce::RangedAudioParameter& parameterOf (VorenAudioProcessor& p, const char* id)
{
    auto* parameter = p.parameters.getParameter (id);
    jassert (parameter != nullptr);
    return *parameter;
}

// The parameter holds its default normalised to 0..1, while the sliders work in real units. On a
// linear range of -12 to 12, a stored 0.5 becomes 0.
double defaultOf (const juce::RangedAudioParameter& parameter)
{
    return (double) parameter.convertFrom0to1 (parameter.getDefaultValue());
}

// Anything without an http or https prefix is taken as a file path. The result tells whether the
// launch succeeded, and helpMenuResult() relies on it to fall back from the local manual to the
// online one.
bool openDocumentOnDesktop (const juce::String& fileOrAddress)
{
    if (fileOrAddress.startsWith ("http://") || fileOrAddress.startsWith ("https://"))
        return juce::URL (fileOrAddress).launchInDefaultBrowser();

    return juce::File (fileOrAddress).startAsProcess();
}

/** Where an installation keeps the manuals on this system. */
juce::File manualFolder()
{
#if JUCE_MAC
    return juce::File (VorenAudioProcessorEditor::localManualFolder);
#else
    return juce::File ("/usr/share/doc/lorvane-dsp/manuals");
#endif
}
} // namespace

//==============================================================================
void VorenAudioProcessorEditor::Canvas::paint (juce::Graphics& g)
{
    if (onPaint != nullptr)
        onPaint (g);
}

// The value box and the attachment are both built on the knob, so the knob has to be constructed
// before them. The constructor body reads the member caption because bayCaption has already been
// moved from.
VorenAudioProcessorEditor::Bay::Bay (juce::RangedAudioParameter& p, juce::Colour bayColour, juce::String bayCaption, juce::String suffix)
    : knob (bayColour)
    , valueBox (knob, std::move (suffix), true)
    , caption (std::move (bayCaption))
    , colour (bayColour)
    , attachment (p, knob)
    , parameter (p)
{
    knob.setDoubleClickReturnValue (true, defaultOf (p), juce::ModifierKeys::altModifier);
    knob.setTitle (caption);
    valueBox.setFieldColour (juce::Colour (palette::accent));
}

//==============================================================================
VorenAudioProcessorEditor::VorenAudioProcessorEditor (VorenAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
    , topBar ("VOREN", "DYNAMIC SPECTRAL UNMASKER")
    , analyzer (p)
    , modeControl (parameterOf (p, ids::mode), { "ST", "L", "R", "MID", "SIDE" }, juce::Colour (palette::accent))
    , engineControl (parameterOf (p, ids::engine), { "LIVE", "MIX" }, juce::Colour (palette::accent))
    , listenButton ("SC LISTEN", lorvane::ui::LedButton::Role::Accent, switchFontSize, switchTracking, switchCorner, true)
    , deltaButton ("DELTA", lorvane::ui::LedButton::Role::Accent, switchFontSize, switchTracking, switchCorner, true)
    , perceptualButton ("PERCEPTUAL", lorvane::ui::LedButton::Role::Accent, switchFontSize, switchTracking, switchCorner, true)
    , focusButton ("FOCUS", lorvane::ui::LedButton::Role::Accent, switchFontSize, switchTracking, switchCorner, true)
    , listenAttachment (parameterOf (p, ids::listen), listenButton)
    , deltaAttachment (parameterOf (p, ids::delta), deltaButton)
    , psychoAttachment (parameterOf (p, ids::psycho), perceptualButton)
    , focusAttachment (parameterOf (p, ids::focus), focusButton)
    , mixFader (juce::Colour (palette::accent), juce::Array<float>())
    , mixBox (mixFader, "%", false)
    , mixAttachment (parameterOf (p, ids::mix), mixFader)
    , outputFader (juce::Colour (palette::accent), juce::Array<float> { -12.0f, -6.0f, 0.0f, 6.0f, 12.0f })
    , outputBox (outputFader, "dB", false)
    , outputAttachment (parameterOf (p, ids::output), outputFader)
    , lookaheadBox (lookaheadSlider, "ms", true)
    , lookaheadAttachment (parameterOf (p, ids::lookahead), lookaheadSlider)
    , meterLeft (p.meterRmsL, p.meterPeakL)
    , meterRight (p.meterRmsR, p.meterPeakR)
    , clipButton ("CLIP", lorvane::ui::LedButton::Role::Clip, switchFontSize, switchTracking, switchCorner, false)
    , srgbLayer (*this)
{
    // The window shows menus through this function object. It returns at once, and the chosen item
    // id reaches done later, or 0 when the menu is dismissed.
    presentMenu = [] (const juce::PopupMenu& menu, juce::Component& anchor, std::function<void (int)> done)
    {
        // showMenuAsync is not const and the menu arrives by const reference, so a copy is shown.
        auto shown = menu;
        shown.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&anchor), std::move (done));
    };

    presentAlert = [this] (const juce::String& title, const juce::String& message)
    {
        juce::AlertWindow::showAsync (juce::MessageBoxOptions()
                                          .withIconType (juce::MessageBoxIconType::WarningIcon)
                                          .withTitle (title)
                                          .withMessage (message)
                                          .withButton ("OK")
                                          .withAssociatedComponent (this),
                                      nullptr);
    };

    openDocument = openDocumentOnDesktop;

    srgbLayer.declare();

    windowSize.owner = this;
    windowSize.settingsName = settingsName;
    windowSize.designWidth = designWidth;
    windowSize.designHeight = designHeight;
    windowSize.minWidth = minWidth;
    windowSize.maxWidth = maxWidth;
    windowSize.savedWidth = 0;
    windowSize.ready = false;

    setLookAndFeel (&lookAndFeel);
    canvas.setVisible (true);
    addAndMakeVisible (canvas);
    // An opaque component promises to fill its whole area, so paintBackground() must leave no
    // pixel of the canvas undrawn.
    canvas.setOpaque (true);
    canvas.onPaint = [this] (juce::Graphics& g)
    { paintBackground (g); };

    trimBay = std::make_unique<Bay> (parameterOf (p, ids::intrim), juce::Colour (palette::sidechain), "SC TRIM", "dB");
    lowCutBay = std::make_unique<Bay> (parameterOf (p, ids::lowcut), juce::Colour (palette::filter), "LOW CUT", "");
    attackBay = std::make_unique<Bay> (parameterOf (p, ids::attack), juce::Colour (palette::timing), "ATTACK", "ms");
    amountBay = std::make_unique<Bay> (parameterOf (p, ids::amount), juce::Colour (palette::accent), "AMOUNT", "%");
    releaseBay = std::make_unique<Bay> (parameterOf (p, ids::release), juce::Colour (palette::timing), "RELEASE", "ms");
    tiltBay = std::make_unique<Bay> (parameterOf (p, ids::tilt), juce::Colour (palette::timing), "REL TILT", "%");
    highCutBay = std::make_unique<Bay> (parameterOf (p, ids::highcut), juce::Colour (palette::filter), "HIGH CUT", "");
    // The order here is the order on screen: resized() places the bays from left to right by
    // index. The pointers do not own anything; the unique_ptr members keep the bays alive.
    bays = { trimBay.get(), lowCutBay.get(), attackBay.get(), amountBay.get(), releaseBay.get(), tiltBay.get(), highCutBay.get() };

    trimBay->knob.setBipolar (true);
    tiltBay->knob.setBipolar (true);

    // Value texts. Typed values of the filters are read as frequencies; every other control
    // reads the leading number (the framework's own reading, without the parameter's).
    for (auto* bay : bays)
        bay->knob.valueFromTextFunction = nullptr;

    // These assignments come after the bays are built, since that is where the knobs are attached
    // to their parameters, and the text functions set here must have the last word.
    trimBay->knob.textFromValueFunction = signedDecibelText;
    lowCutBay->knob.textFromValueFunction = frequencyText;
    lowCutBay->knob.valueFromTextFunction = frequencyFromText;
    attackBay->knob.textFromValueFunction = attackText;
    amountBay->knob.textFromValueFunction = wholeText;
    releaseBay->knob.textFromValueFunction = wholeText;
    tiltBay->knob.textFromValueFunction = tiltText;
    highCutBay->knob.textFromValueFunction = frequencyText;
    highCutBay->knob.valueFromTextFunction = frequencyFromText;
    mixFader.textFromValueFunction = mixText;
    mixFader.valueFromTextFunction = nullptr;
    outputFader.textFromValueFunction = signedDecibelText;
    outputFader.valueFromTextFunction = nullptr;

    // Replacing a text function does not rewrite the text a slider already holds, so the knobs are
    // told to format their current values again.
    for (auto* bay : bays)
        bay->knob.updateText();

    // Controls become children of the canvas, not of the editor, so the canvas transform scales
    // them together and their bounds can stay in design units.
    for (auto* bay : bays)
    {
        canvas.addAndMakeVisible (bay->knob);
        canvas.addAndMakeVisible (bay->valueBox);
    }

    // The lookahead slider itself is not added: it only holds the value, and lookaheadBox is its
    // visible part.
    for (auto* child : std::initializer_list<juce::Component*> { &topBar, &analyzer, &modeControl, &engineControl, &listenButton, &deltaButton, &perceptualButton, &focusButton, &mixFader, &mixBox, &outputFader, &outputBox, &meterLeft, &meterRight, &clipButton, &lookaheadBox })
        canvas.addAndMakeVisible (child);

    // A click on one of these does not take the keyboard focus. The value boxes are left out of
    // the list because values are typed into them.
    for (auto* c : std::initializer_list<juce::Component*> { &listenButton, &deltaButton, &perceptualButton, &focusButton, &clipButton, &mixFader, &outputFader, &modeControl, &engineControl })
        c->setWantsKeyboardFocus (false);

    listenButton.setClickingTogglesState (true);
    deltaButton.setClickingTogglesState (true);
    perceptualButton.setClickingTogglesState (true);
    focusButton.setClickingTogglesState (true);
    // The lamp must not toggle itself when clicked, because its state follows the processor's clip
    // flag.
    clipButton.setClickingTogglesState (false);
    mixBox.setFieldColour (juce::Colour (palette::accent));
    outputBox.setFieldColour (juce::Colour (palette::accent));
    lookaheadBox.setFieldColour (juce::Colour (palette::accent));
    lookaheadSlider.textFromValueFunction = [] (double x) { return juce::String (x, 1); };
    lookaheadSlider.updateText();

    mixFader.setDoubleClickReturnValue (true, defaultOf (parameterOf (p, ids::mix)), juce::ModifierKeys::altModifier);
    outputFader.setDoubleClickReturnValue (true, defaultOf (parameterOf (p, ids::output)), juce::ModifierKeys::altModifier);
    meterLeft.setInterceptsMouseClicks (true, false);
    meterRight.setInterceptsMouseClicks (true, false);

    // Titles are the names that screen readers announce. They spell out what the short captions on
    // the controls abbreviate.
    mixFader.setTitle ("Mix");
    outputFader.setTitle ("Output");
    lookaheadBox.setTitle ("Lookahead");
    modeControl.setTitle ("Channel");
    engineControl.setTitle ("Engine");
    listenButton.setTitle ("Sidechain listen");
    deltaButton.setTitle ("Delta");
    perceptualButton.setTitle ("Perceptual");
    focusButton.setTitle ("Focus");
    clipButton.setTitle ("Clip indicator");
    meterLeft.setTitle ("Output level left");
    meterRight.setTitle ("Output level right");

    // The stepping and slot callbacks refresh the bar themselves, so the new name and slot show at
    // once and not only at the next timer tick.
    topBar.onPrevious = [this]
    {
        audioProcessor.stepPreset (-1);
        refreshTopBar();
    };
    topBar.onNext = [this]
    {
        audioProcessor.stepPreset (+1);
        refreshTopBar();
    };
    topBar.onPresetMenu = [this]
    { showPresetMenu(); };
    topBar.onHelp = [this]
    { showHelpMenu(); };
    topBar.onSlot = [this] (int slot)
    {
        audioProcessor.selectSoundSlot (slot);
        refreshTopBar();
    };
    topBar.onPower = [this] (bool on)
    {
        // The product's Bypass, which is also the host's bypass except through LV2, where the
        // host's switch is a flag of its own.
        auto& bypass = audioProcessor.getProductBypass();
        bypass.beginChangeGesture();
        // The switch shows power and the parameter holds bypass, so the value is inverted: power
        // on writes 0. The surrounding gesture calls let a host record the click as one automation
        // move.
        bypass.setValueNotifyingHost (on ? 0.0f : 1.0f);
        bypass.endChangeGesture();
    };
    clipButton.onClick = [this]
    {
        // The processor's flag has to be cleared along with the button. Otherwise the next timer
        // tick would read the flag and light the lamp again.
        audioProcessor.clipFlag.exchange (false);
        clipButton.setToggleState (false, juce::dontSendNotification);
    };
    refreshTopBar();

    describeControls();

    if (tooltipsOn().load())
        tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);

    // The children were added after setLookAndFeel() ran, so the change is passed down the
    // hierarchy once more now that it is complete.
    sendLookAndFeelChange();

    // The surface kit's preferences read only booleans; the saved width is read from the same
    // settings file here (reading never writes it).
    windowSize.savedWidth = juce::PropertiesFile (Prefs::options (settingsName)).getIntValue (windowWidthKey, 0);
    setResizable (true, true);
    setResizeLimits (minWidth, heightForWidth (minWidth), maxWidth, heightForWidth (maxWidth));
    // A fixed ratio keeps width and height in step while the window is dragged, which is why
    // resized() can take its scale from the width alone.
    getConstrainer()->setFixedAspectRatio ((double) designWidth / (double) designHeight);
    setWindowWidth (initialWidth (audioProcessor.editorWidth.load(), windowSize.savedWidth, windowSize.usableScreen()));
    // setWindowWidth() above already runs resized(). Setting the flag only now keeps the opening
    // size from being recorded in the processor as if it had been chosen by hand.
    windowSize.ready = true;

    // One tick is run by hand so that the lamps, readouts and switch states are right from the
    // start, without waiting for the timer.
    timerCallback();
    startTimerHz (refreshRateHz);
}

VorenAudioProcessorEditor::~VorenAudioProcessorEditor()
{
    // Members are destroyed after this body, so the editor must let go of the lookAndFeel member
    // first; JUCE asserts when a look-and-feel is deleted while still in use.
    setLookAndFeel (nullptr);
    stopTimer();
}

//==============================================================================
void VorenAudioProcessorEditor::resized()
{
    // Everything below is laid out in fixed design units, and one transform fits the canvas to the
    // window. At half the design width the scale is 0.5, and a knob laid out 100 wide appears 50
    // wide.
    const int w = getWidth();
    const auto scale = (float) w / (float) designWidth;
    canvas.setTransform (juce::AffineTransform::scale (scale));
    canvas.setBounds (0, 0, designWidth, designHeight);

    // A width equal to the one a window would open at anyway is stored as 0, meaning no width of
    // its own. initialWidth() then falls through to the saved or default width, so such a project
    // follows later changes of those.
    if (windowSize.ready)
        audioProcessor.editorWidth.exchange (w == expectedWidth() ? 0 : w);

    topBar.setBounds (0, 0, designWidth, lorvane::surface::ProTopBar::barHeight);

    // The three plates share their left edge and width and are stacked 16 apart: the first ends at
    // 72 + 356 = 428 and the next starts at 444, which ends at 660 before the last starts at 676.
    analyzerPlate = { 16, 72, 1008, 356 };
    carvePlate = { 16, 444, 1008, 216 };
    outputPlate = { 16, 676, 1008, 96 };
    // Lies in the header row of the analyzer plate, ending 16 inside its right edge (748 + 260 =
    // 1008). timerCallback() repaints just this area when the sidechain reading changes.
    sidechainArea = { 748, 82, 260, 20 };

    listenButton.setBounds (316, 81, 100, 21);
    deltaButton.setBounds (424, 81, 76, 21);
    perceptualButton.setBounds (508, 81, 110, 21);
    focusButton.setBounds (626, 81, 76, 21);

    // Leaves 48 above for the header row and 16 on the other three sides, which gives 976 by 292
    // at position 32, 120.
    analyzer.setBounds (analyzerPlate.getX() + 16,
                        analyzerPlate.getY() + 48,
                        juce::jmax (0, analyzerPlate.getWidth() - 32),
                        juce::jmax (0, analyzerPlate.getHeight() - 64));

    // The carve plate's header row: engine, a gap for its caption, then channel, from the right.
    {
        constexpr int engineWidth = 104, captionGap = 96, modeWidth = 220, controlHeight = 21;
        const int right = carvePlate.getX() + 16 + juce::jmax (0, carvePlate.getWidth() - 32);
        int rest = juce::jmax (0, carvePlate.getWidth() - 32);
        const int y = carvePlate.getY() + 9;

        // Slots are handed out from the right, each taking no more than what is left of the row.
        // Here 976 is enough: the engine slot starts at 1008 - 104 = 904 and the channel slot at
        // 904 - 96 - 220 = 588. In a narrower row a slot would shrink, and its control would stay
        // full size, centred on it.
        const int engineSlot = juce::jmin (engineWidth, rest);
        rest -= engineSlot;
        const int gap = juce::jmin (captionGap, rest);
        rest -= gap;
        const int modeSlot = juce::jmin (modeWidth, rest);

        const int engineSlotX = right - engineSlot;
        const int modeSlotX = engineSlotX - gap - modeSlot;
        engineControl.setBounds (engineSlotX + (engineSlot - engineWidth) / 2, y, engineWidth, controlHeight);
        modeControl.setBounds (modeSlotX + (modeSlot - modeWidth) / 2, y, modeWidth, controlHeight);

        // The lookahead reads with the detector: left of the channel choice, past its caption.
        constexpr int lookaheadWidth = 76, channelCaptionSpan = 106;
        // Works out to 588 - 106 - 76 = 406, so the box ends at 482 and leaves 106 for the channel
        // caption.
        lookaheadBox.setBounds (modeControl.getX() - channelCaptionSpan - lookaheadWidth, y, lookaheadWidth, controlHeight);
    }

    knobRow = { carvePlate.getX(), carvePlate.getY() + 40, carvePlate.getWidth(), juce::jmax (0, carvePlate.getHeight() - 40) };
    {
        // With seven bays in 1008, a column is 144 wide and its centre lies 72 in, so the knobs
        // are centred at 88, 232 and so on up to 952. The divisions need bays to be filled, which
        // the constructor does before it first sets a size.
        const int col = knobRow.getWidth() / (int) bays.size();
        const int half = knobRow.getWidth() / (2 * (int) bays.size());

        for (size_t i = 0; i < bays.size(); ++i)
        {
            const int cx = knobRow.getX() + (int) i * col + half;
            bays[i]->knob.setBounds (cx - 50, knobRow.getY() + 30, 100, 100);
            bays[i]->valueBox.setBounds (cx - 38, knobRow.getY() + 136, 76, 22);
        }
    }

    {
        // Centres a block 40 high in the plate: (96 - 40) / 2 = 28. The faders then start at 676 +
        // 28 + 21 = 725 and end at 759, inside the plate's lower edge at 772.
        const int m = juce::jmax (0, outputPlate.getHeight() - 40) / 2;
        const int x = outputPlate.getX(), y = outputPlate.getY();
        mixLabelArea = { x + 24, y + m + 22, 56, 22 };
        mixFader.setBounds (x + 80, y + m + 21, 190, 34);
        mixBox.setBounds (mixFader.getRight() + 12, mixFader.getY() + 1, 80, 22);
        outLabelArea = { x + 384, y + m + 22, 80, 22 };
        outputFader.setBounds (x + 468, y + m + 21, 190, 34);
        outputBox.setBounds (outputFader.getRight() + 12, outputFader.getY() + 1, 80, 22);

        meterDividerX = x + 760;
        meterArea = { x + 784, y, outputPlate.getWidth() - 800, outputPlate.getHeight() };
        clipButton.setBounds (outputPlate.getRight() - 60, y + 11, 44, 17);
        // Placed from the clip button so that the two move together: the button starts at 964, and
        // the readout spans 876 to 956, leaving a gap of 8.
        readoutArea = { clipButton.getX() - 88, y, 80, 40 };
        meterLeft.setBounds (meterArea.getX(), y + 52, meterArea.getWidth(), 8);
        meterRight.setBounds (meterArea.getX(), meterLeft.getBottom() + 2, meterArea.getWidth(), 8);
    }

    // The preset area is relative to the top bar, so the bar's own position is added to get
    // coordinates in the bar's parent.
    if (presetNameEditor != nullptr)
        presetNameEditor->setBounds (topBar.getPresetArea() + topBar.getPosition());

    // A background cached for the previous size no longer fits, so it is dropped here.
    backgroundCache = {};
}

// Hosts ask this to learn which parameter belongs to the control under the mouse. Components are
// matched by address, a knob or fader and its value box give the same index, and -1 means that no
// parameter is behind the component.
int VorenAudioProcessorEditor::getControlParameterIndex (juce::Component& c)
{
    const auto indexOf = [this] (const char* id)
    { return parameterOf (audioProcessor, id).getParameterIndex(); };

    for (auto* bay : bays)
        if (&c == &bay->knob || &c == &bay->valueBox)
            return bay->parameter.getParameterIndex();

    if (&c == &mixFader || &c == &mixBox)
        return indexOf (ids::mix);
    if (&c == &outputFader || &c == &outputBox)
        return indexOf (ids::output);
    if (&c == &lookaheadBox)
        return indexOf (ids::lookahead);
    if (&c == &modeControl)
        return indexOf (ids::mode);
    if (&c == &engineControl)
        return indexOf (ids::engine);
    if (&c == &listenButton)
        return indexOf (ids::listen);
    if (&c == &deltaButton)
        return indexOf (ids::delta);
    if (&c == &perceptualButton)
        return indexOf (ids::psycho);
    if (&c == &focusButton)
        return indexOf (ids::focus);

    return -1;
}

//==============================================================================
void VorenAudioProcessorEditor::refreshTopBar()
{
    // The name and slot shown are remembered because timerCallback() compares them with the
    // processor's to decide whether the bar needs another refresh.
    shownPresetName = audioProcessor.getPresetName();
    shownSlot = audioProcessor.activeSlot.load() ? 1 : 0;

    if (topBar.presetButton.getButtonText() != shownPresetName)
    {
        topBar.presetButton.setButtonText (shownPresetName);
        topBar.presetButton.repaint();
    }

    topBar.slotAButton.setToggleState (shownSlot == 0, juce::dontSendNotification);
    topBar.slotBButton.setToggleState (shownSlot == 1, juce::dontSendNotification);

    const bool on = ! audioProcessor.getProductBypass().get();

    // No notification is sent, since this only mirrors the processor's state. A notification could
    // be taken for a click and write the bypass parameter back.
    if (topBar.powerButton.getToggleState() != on)
        topBar.powerButton.setToggleState (on, juce::dontSendNotification);
}

// Polls the processor, because a host or the audio side can change this state without telling the
// window. The readouts are compared with what was last shown, so a window at rest repaints little.
void VorenAudioProcessorEditor::timerCallback()
{
    const bool on = ! audioProcessor.getProductBypass().get();

    if (topBar.powerButton.getToggleState() != on)
        topBar.powerButton.setToggleState (on, juce::dontSendNotification);

    clipButton.setToggleState (audioProcessor.clipFlag.load(), juce::dontSendNotification);

    // FOCUS acts on LIVE only: asleep, though still settable, while MIX is chosen.
    focusButton.setAlpha (parameterOf (audioProcessor, ids::engine).getValue() >= 0.5f ? inactiveAlpha : 1.0f);

    // The slot is compared separately because both slots can hold a preset of the same name, and
    // the name alone would then miss a switch between them.
    if (audioProcessor.getPresetName() != shownPresetName)
        refreshTopBar();
    else if ((audioProcessor.activeSlot.load() ? 1 : 0) != shownSlot)
        refreshTopBar();

    // Picks up a tooltip toggle made in another window of the same process.
    applyTooltipPreference (tooltipsOn().load());

    const auto reading = sidechainReading (audioProcessor.sidechainConnected.load(),
                                           audioProcessor.sidechainSeen.load(),
                                           audioProcessor.sidechainMeanSquare.load());

    // Status and text must match exactly, while the bar may lag slightly. The comparison is with
    // the last drawn fraction, so slow drift still adds up: from 0.500, a move to 0.506 is skipped
    // and one to 0.511 is drawn.
    if (reading.status != sidechainStatus || reading.text != sidechainText || std::abs (reading.fraction - sidechainFraction) > fractionStep)
    {
        sidechainStatus = reading.status;
        sidechainText = reading.text;
        sidechainFraction = reading.fraction;
        canvas.repaint (sidechainArea);
    }

    // One figure stands for both channels, so the louder peak is shown.
    const auto readout = outputReadoutText (juce::jmax (meterLeft.getPeakDb(), meterRight.getPeakDb()));

    if (readout != outputReadout)
    {
        outputReadout = readout;
        canvas.repaint (readoutArea);
    }
}

// The existence of the tooltip window is the on/off state itself. Calling this again with the same
// value changes nothing, which lets the timer call it on every tick.
void VorenAudioProcessorEditor::applyTooltipPreference (bool shouldShow)
{
    if (shouldShow && tooltipWindow == nullptr)
        tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
    else if (! shouldShow && tooltipWindow != nullptr)
        tooltipWindow.reset();
}

//==============================================================================
int VorenAudioProcessorEditor::expectedWidth() const
{
    // The width a window gets when the project has none of its own. It must agree with the last
    // two steps of initialWidth(), or resized() would store a width where it should store 0.
    const auto usable = windowSize.usableScreen();
    return windowSize.savedWidth > 0 ? fittedWidth (windowSize.savedWidth, usable) : defaultWidth (usable);
}

void VorenAudioProcessorEditor::setWindowWidth (int width)
{
    setSize (width, heightForWidth (width));
}

int VorenAudioProcessorEditor::defaultWidth (std::pair<int, int> usable)
{
    const auto s = juce::jlimit (smallestDefaultScale,
                                 largestDefaultScale,
                                 juce::jmin (((double) usable.second * screenShare - hostChrome) / (double) designHeight,
                                             (double) usable.first * screenShare / (double) designWidth));
    return juce::jmax (juce::roundToInt (s * designWidth), minWidth);
}

// A width somebody chose may fill the whole usable screen, not just the share a default gets: a
// height of 1080 leaves 1080 - 118 = 962. The limit itself never drops below minWidth, so on a
// very small screen the minimum wins over fitting.
int VorenAudioProcessorEditor::fittedWidth (int wanted, std::pair<int, int> usable)
{
    const auto cap = juce::jlimit (minWidth,
                                   maxWidth,
                                   (int) juce::jmin ((double) designWidth * ((double) usable.second - hostChrome) / (double) designHeight,
                                                     (double) usable.first));
    return wanted < minWidth ? minWidth : juce::jmin (wanted, cap);
}

int VorenAudioProcessorEditor::heightForWidth (int width)
{
    return juce::roundToInt ((double) designHeight * width / (double) designWidth);
}

// The project's own width comes first, then the saved preference, then the default. Zero or less
// means not set. Stored widths are fitted again because the screen may differ from the one they
// were chosen on.
int VorenAudioProcessorEditor::initialWidth (int projectWidth, int savedWidth, std::pair<int, int> usable)
{
    if (projectWidth > 0)
        return fittedWidth (projectWidth, usable);

    if (savedWidth > 0)
        return fittedWidth (savedWidth, usable);

    return defaultWidth (usable);
}

//==============================================================================
void VorenAudioProcessorEditor::showHelpMenu()
{
    // The answer arrives after this method has returned, and the window may have been closed by
    // then. The safe pointer turns null in that case and the result is ignored.
    juce::Component::SafePointer<VorenAudioProcessorEditor> safe (this);
    presentMenu (buildHelpMenu(), topBar.helpButton, [safe] (int r)
                 {
                     if (safe != nullptr)
                         safe->helpMenuResult (r); });
}

juce::PopupMenu VorenAudioProcessorEditor::buildHelpMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader (juce::String (productName) + " " + productVersion + emDash + productDescription);
    menu.addItem (helpManual, "User manual (PDF)");

    const char* const quickHelp[] = {
        "Insert Voren on the track to clean up; route the track that should win to its sidechain",
        "Raise AMOUNT. The red glow shows where the two tracks fight",
        "Knob colors match the display: blue sidechain, grey filters, green timing, amber reduction",
        "SC LISTEN: hear the sidechain as the detector hears it. DELTA: hear what is removed",
        "PERCEPTUAL: weights the analysis by equal-loudness contours (ISO 226)",
        "ENGINE: LIVE has zero latency; MIX is denser and more surgical, with latency",
        "Drag the filter handles on the display. Double-click a value to type it.",
        "Double-click or Opt-click a control to reset it. Shift-drag for fine adjustment."
    };

    // The count must match the array above. Separators before entries 0, 3 and 6 give groups of
    // three, three and two, the first one also setting the tips apart from the manual item.
    for (int i = 0; i < 8; ++i)
    {
        if (i == 0 || i == 3 || i == 6) // three groups: routing, monitoring, handling
            menu.addSeparator();

        // The tips are disabled and serve as text only. Their ids start at 1 because a popup menu
        // reserves 0 for being dismissed.
        menu.addItem (i + 1, quickHelp[i], false, false);
    }

    menu.addSeparator();
    menu.addItem (helpTooltips, "Show tooltips", true, tooltipsOn().load());

    // The ticks compare the current width with the default and with the saved one. Both items are
    // ticked when the saved width equals the default.
    const auto width = getWidth();
    juce::PopupMenu sizes;
    sizes.addItem (helpDefaultSize, "Default size", true, width == defaultWidth (windowSize.usableScreen()));
    sizes.addItem (helpSaveSize, "Save current size as default", true, windowSize.savedWidth > 0 && windowSize.savedWidth == width);
    menu.addSubMenu ("Window size", sizes, true);

    menu.addSeparator();
    // __DATE__ is the day this source file was compiled, so it does not move when only other files
    // are rebuilt.
    menu.addItem (helpVersion, versionLine (__DATE__), false, false);
    menu.addItem (helpSeries, juce::String::fromUTF8 ("Lorvane DSP \xc2\xb7 Veltris Series"), false, false);
    return menu;
}

void VorenAudioProcessorEditor::helpMenuResult (int r)
{
    if (r == helpTooltips)
    {
        const bool old = tooltipsOn().load();
        // The shared flag serves the windows open now and the preference serves later sessions.
        // This window is updated right below, without waiting for its timer.
        tooltipsOn().store (! old);
        Prefs::set (settingsName, tooltipsKey, ! old);

        if (old)
            tooltipWindow.reset();
        else if (tooltipWindow == nullptr)
            tooltipWindow = std::make_unique<juce::TooltipWindow> (this, tooltipDelayMs);
    }
    else if (r == helpManual)
    {
        // Spaces are removed from the name, so a product called "My Plug" would look for
        // "MyPlug-Manual.pdf". The same file name is used on disk and online.
        const auto fileName = juce::String (productName).removeCharacters (" ") + "-Manual.pdf";
        const auto local = manualFolder().getChildFile (fileName);

        // Returns only when the installed manual exists and actually opened; in either other case
        // the online copy is tried.
        if (local.existsAsFile() && openDocument (local.getFullPathName()))
            return;

        openDocument (juce::String (onlineManualBase) + fileName);
    }
    else if (r == helpDefaultSize)
    {
        // Changes only this window. A saved width stays in the preferences and still applies to
        // new windows.
        setWindowWidth (defaultWidth (windowSize.usableScreen()));
    }
    else if (r == helpSaveSize)
    {
        // The member is updated along with the file, because the file is read only in the
        // constructor while expectedWidth() and the menu ticks use the member.
        windowSize.savedWidth = getWidth();
        Prefs::set (settingsName, windowWidthKey, getWidth());
    }
}

//==============================================================================
juce::AudioProcessorEditor* createVorenEditor (VorenAudioProcessor& p)
{
    // The editor is handed over as a raw pointer, and the caller takes ownership of it.
    return new VorenAudioProcessorEditor (p);
}
