#pragma once

#include <analyzer/AnalyzerComponent.h>
#include <processor/VorenAudioProcessor.h>

#include <lorvane/surface/AltReset.h>
#include <lorvane/surface/ProKnob.h>
#include <lorvane/surface/ProTopBar.h>
#include <lorvane/surface/ProValueBox.h>
#include <lorvane/surface/SRGBLayer.h>
#include <lorvane/surface/SegmentTips.h>
#include <lorvane/surface/Tip.h>
#include <lorvane/surface/WindowSize.h>
#include <lorvane/ui/BarMeter.h>
#include <lorvane/ui/Fader.h>
#include <lorvane/ui/LedButton.h>
#include <lorvane/ui/LorvaneLookAndFeel.h>
#include <lorvane/ui/SegmentedControl.h>

#include <VorenVersion.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

/** Voren's plug-in window. Every control sits on one canvas laid out in a fixed design space of
    1040 x 788 units, which a single scale transform fits to the window's width (780 to 1560
    pixels, the height following the 1040 : 788 ratio). A 24 Hz timer mirrors the processor's
    bypass, clip flag, preset, A/B slot, sidechain status and output peak; the static background
    is rendered once per pixel scale into a cached image.

    The controls and layout areas are public so that tests and tools can reach them; only the
    editor itself changes them. Message thread only. */
class VorenAudioProcessorEditor : public juce::AudioProcessorEditor,
                                  public juce::Timer
{
public:
    //==============================================================================
    /** The design space (units) and the window's width limits (pixels). */
    static constexpr int designWidth = 1040;
    static constexpr int designHeight = 788;
    static constexpr int minWidth = 780; // three quarters of the design width
    static constexpr int maxWidth = 1560; // one and a half times the design width

    /** Refreshes per second of the status timer. */
    static constexpr int refreshRateHz = 24;

    /** Delay before a tooltip shows (ms): the framework's default. */
    static constexpr int tooltipDelayMs = 700;

    /** Name, version and description in the help menu and the alert titles; the version is the
        project's (CMakeLists.txt). */
    static constexpr const char* productName = "Voren";
    static constexpr const char* productVersion = VOREN_VERSION_STRING;
    static constexpr const char* productDescription = "Dynamic Spectral Unmasker";

    /** Settings name of the preferences file, and its two keys. */
    static constexpr const char* settingsName = "Voren";

    /** Where the manuals live on the maker's site (a folder address ending in "/"). */
    static constexpr const char* onlineManualBase = "https://lorvane.com/manuals/";

    /** The folder a local installation puts the manuals in. */
    static constexpr const char* localManualFolder = "/Library/Application Support/Lorvane DSP/Manuals";

    /** Help-menu item ids. */
    enum HelpItem
    {
        helpManual = 90,
        helpTooltips = 11,
        helpDefaultSize = 0x7FFF0201,
        helpSaveSize = 0x7FFF0202,
        helpVersion = 0x7FFF0101,
        helpSeries = 0x7FFF0102
    };

    /** Preset-menu item ids: factory presets from 1, user files from userBase, their deletion
        from deleteBase. */
    enum PresetItem
    {
        presetNone = -1,
        presetUserBase = 10000,
        presetDeleteBase = 20000,
        presetSave = 30000,
        presetShowFolder = 30001
    };

    //==============================================================================
    /** The only child of the editor: the panel, which the editor paints through onPaint. */
    class Canvas : public juce::Component
    {
    public:
        Canvas() = default;

        std::function<void (juce::Graphics&)> onPaint;

        /** Calls onPaint when it is set. */
        void paint (juce::Graphics& g) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Canvas)
    };

    /** The controls of one rotary parameter: knob, boxed value, caption and colour. */
    struct Bay
    {
        /** A bay for parameter in colour, captioned caption, its box showing suffix as unit. */
        Bay (juce::RangedAudioParameter& parameter, juce::Colour colour, juce::String caption, juce::String suffix);

        lorvane::surface::ProKnob knob;
        lorvane::surface::ProValueBox valueBox;
        juce::String caption;
        juce::Colour colour;
        juce::SliderParameterAttachment attachment;
        juce::RangedAudioParameter& parameter;

        JUCE_DECLARE_NON_COPYABLE (Bay)
    };

    //==============================================================================
    /** The window of processor p, which must outlive it. */
    explicit VorenAudioProcessorEditor (VorenAudioProcessor& p);
    ~VorenAudioProcessorEditor() override;

    /** Fills the window in the panel's edge colour (seen only where the canvas does not cover). */
    void paint (juce::Graphics& g) override;

    /** Scales the canvas to the width, places every control in design units and records the
        width in the processor. */
    void resized() override;

    /** The host parameter index a control edits, or -1. */
    int getControlParameterIndex (juce::Component& c) override;

    /** One refresh: power, clip, preset and slot, tooltip window, sidechain and output status. */
    void timerCallback() override;

    /** Copies the preset name, A/B slot and power state into the top bar. */
    void refreshTopBar();

    /** Builds and shows the help menu / the preset menu (asynchronous). */
    void showHelpMenu();
    void showPresetMenu();

    /** The menus as shown, for the current state. */
    juce::PopupMenu buildHelpMenu();
    juce::PopupMenu buildPresetMenu (const juce::Array<juce::File>& files);

    /** What a help-menu result r does. */
    void helpMenuResult (int r);

    /** What a preset-menu result r does, on the files listed when the menu was built. */
    void presetMenuResult (int r, const juce::Array<juce::File>& files);

    /** Opens the preset-name field over the top bar's preset name (once). */
    void beginPresetNaming();

    /** Closes the naming field; with commit, saves under the typed name (asking first when a
        preset of that name exists). */
    void finishPresetNaming (bool commit);

    /** Saves the live sound as user preset name; shows an alert when it cannot be written. */
    void savePresetAs (const juce::String& name);

    //==============================================================================
    // Texts and rules, pure functions of their arguments.

    /** A cut frequency (Hz): "999 Hz", "1.00 kHz", "10.0 kHz". */
    static juce::String frequencyText (double hz);

    /** Typed text to a frequency (Hz): '2.5 kHz', '2.5k' and '2500 hz' give 2500. */
    static double frequencyFromText (const juce::String& text);

    /** An attack time (ms): one decimal below 100 ms, else the general number form. */
    static juce::String attackText (double ms);

    /** Release (ms) and amount (%): the nearest integer, halves to even. */
    static juce::String wholeText (double value);

    /** Release tilt (%): "+25", "0", "-10". */
    static juce::String tiltText (double percent);

    /** Trim and output (dB): "+3.0", "0.0", "-6.5". */
    static juce::String signedDecibelText (double decibels);

    /** Mix (%): one decimal. */
    static juce::String mixText (double percent);

    /** The sidechain status strip's content for the processor's published values. */
    struct SidechainReading
    {
        int status = 0; // 0 not connected, 1 no signal yet, 2 signal
        juce::String text;
        float fraction = 0.0f; // fill of the level bar, 0 to 1
    };

    static SidechainReading sidechainReading (bool connected, bool seen, float meanSquare);

    /** The output peak readout for a peak-hold value (dB): "−inf" at or below -99 dB. */
    static juce::String outputReadoutText (float peakDb);

    /** "Version <productVersion> · yyyy-mm-dd" for a compiler build date in the form "Mmm dd yyyy". */
    static juce::String versionLine (const juce::String& buildDate);

    /** The screen-fitted default width (pixels) on a usable screen area (width, height). */
    static int defaultWidth (std::pair<int, int> usable);

    /** A wanted width (pixels) fitted to a usable screen area (width, height). */
    static int fittedWidth (int wanted, std::pair<int, int> usable);

    /** The window height (pixels) for a width (pixels). */
    static int heightForWidth (int width);

    /** The width the window opens at: the host project's, else the user's saved default, else
        the screen-fitted default (pixels). */
    static int initialWidth (int projectWidth, int savedWidth, std::pair<int, int> usable);

    //==============================================================================
    // Seams to the desktop, replaced by tests: showing a menu anchored to a component (the
    // callback receives the chosen id, 0 when dismissed), an alert, opening a file or address.

    std::function<void (const juce::PopupMenu&, juce::Component&, std::function<void (int)>)> presentMenu;
    std::function<void (const juce::String& title, const juce::String& message)> presentAlert;
    std::function<bool (const juce::String& fileOrAddress)> openDocument;

    //==============================================================================
    Canvas canvas;
    VorenAudioProcessor& audioProcessor;
    lorvane::ui::LorvaneLookAndFeel lookAndFeel;
    lorvane::surface::ProTopBar topBar;
    AnalyzerComponent analyzer;
    std::unique_ptr<Bay> trimBay, lowCutBay, attackBay, amountBay, releaseBay, tiltBay, highCutBay;
    std::array<Bay*, 7> bays {};
    lorvane::surface::SegmentTips<lorvane::ui::SegmentedControl> modeControl;
    lorvane::surface::SegmentTips<lorvane::ui::SegmentedControl> engineControl;
    lorvane::ui::LedButton listenButton, deltaButton, perceptualButton, focusButton;
    juce::ButtonParameterAttachment listenAttachment, deltaAttachment, psychoAttachment, focusAttachment;
    lorvane::surface::AltReset<lorvane::ui::Fader> mixFader;
    lorvane::surface::ProValueBox mixBox;
    juce::SliderParameterAttachment mixAttachment;
    lorvane::surface::AltReset<lorvane::ui::Fader> outputFader;
    lorvane::surface::ProValueBox outputBox;
    juce::SliderParameterAttachment outputAttachment;
    juce::Slider lookaheadSlider; // the lookahead box's value, never shown itself
    lorvane::surface::ProValueBox lookaheadBox;
    juce::SliderParameterAttachment lookaheadAttachment;
    lorvane::surface::Tip<lorvane::ui::BarMeter> meterLeft, meterRight;
    lorvane::ui::LedButton clipButton;
    std::unique_ptr<juce::TextEditor> presetNameEditor;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    lorvane::SRGBLayer srgbLayer;
    lorvane::WindowSize windowSize;
    juce::Image backgroundCache;
    float backgroundScale = 0.0f;
    juce::String outputReadout;
    juce::String shownPresetName;
    juce::String sidechainText;
    int shownSlot = -1;
    int sidechainStatus = -1;
    float sidechainFraction = -1.0f;
    juce::Rectangle<int> readoutArea, sidechainArea, analyzerPlate, carvePlate, outputPlate, knobRow, meterArea, mixLabelArea, outLabelArea;
    int meterDividerX = 0;

    /** The width the window gets when nobody chose one: the fitted saved width, else the
        screen-fitted default (pixels). */
    int expectedWidth() const;

private:
    void paintBackground (juce::Graphics& g);
    void paintStaticLayer (juce::Graphics& g);
    void paintLiveLayer (juce::Graphics& g);
    void setWindowWidth (int width);
    void applyTooltipPreference (bool on);
    void describeControls(); // every control's tooltip

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorenAudioProcessorEditor)
};

/** The plug-in window for processor p, as a VorenAudioProcessor::EditorFactory makes it (the
    caller owns it). */
juce::AudioProcessorEditor* createVorenEditor (VorenAudioProcessor& p);
