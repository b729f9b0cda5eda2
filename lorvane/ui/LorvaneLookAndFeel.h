#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace lorvane::ui
{
/** The house look and feel: the framework's V4 look (dark scheme) with the house colours on the
    framework's colour IDs and house drawings of rotary sliders, combo boxes, text-button
    backgrounds, slider text boxes and pop-up menus.

    An instance built with the default constructor also holds the shared house default: while
    any such instance exists, one Bare instance is the desktop's default look and feel, so that
    menus, tooltips and alerts created outside an editor's component tree share the style. */
class LorvaneLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Tag that selects the constructor which leaves the house default alone. */
    struct Bare
    {
    };

    /** Holds the one look and feel that is the desktop default while any editor is open. */
    class HouseDefault
    {
    public:
        /** The shared house default, created (and made the desktop default) when none exists. */
        static std::shared_ptr<HouseDefault> get();

        /** Builds a Bare look and feel and makes it the desktop default. Use get(). */
        HouseDefault();

        /** Dismisses every open pop-up menu, then destroys the look and feel; the desktop falls
            back to the framework's own default. */
        ~HouseDefault();

        juce::LookAndFeel& getLookAndFeel() { return *lookAndFeel; }

    private:
        std::unique_ptr<LorvaneLookAndFeel> lookAndFeel;

        JUCE_DECLARE_NON_COPYABLE (HouseDefault)
    };

    /** The house colours only. */
    explicit LorvaneLookAndFeel (Bare);

    /** The house colours, and a share of the house default. */
    LorvaneLookAndFeel();

    /** The share of the house default this instance holds; empty for a Bare instance. */
    const std::shared_ptr<HouseDefault>& getHouseDefault() const { return houseDefault; }

    /** What a rotary slider's drawing depends on besides its geometry and value. */
    struct RotaryState
    {
        bool hover = false; // pointer over it or dragging it, and enabled
        bool enabled = true; // it and all its parents are enabled
        bool bipolar = false; // the value arc starts at the middle of the sweep
        bool inverse = false; // the value arc starts at the end of the sweep
    };

    /** The state of a rotary slider as drawRotarySlider reads it: hover from the mouse, enabled
        through the parents, bipolar and inverse from the presence of the component properties
        "bipolar" and "inverseArc" (whatever their values). */
    static RotaryState rotaryStateOf (const juce::Slider& slider);

    /** The angle (radians) where the value arc of a rotary slider starts: the middle of the sweep
        when bipolar, else its end when inverse, else its start. */
    static float rotaryArcOrigin (float startAngle, float endAngle, const RotaryState& state);

    /** Draws a house rotary slider in the given integer area (pixels) at sliderPos (0 to 1 along
        the sweep from startAngle to endAngle, radians clockwise from twelve o'clock). */
    static void drawRotary (juce::Graphics& g,
                            juce::Rectangle<int> area,
                            float sliderPos,
                            float startAngle,
                            float endAngle,
                            const RotaryState& state);

    // Framework look-and-feel methods, in the order of their slots.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool isHighlighted, bool isDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawPopupMenuBackgroundWithOptions (juce::Graphics&, int width, int height, const juce::PopupMenu::Options&) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText, const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeaderWithOptions (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName, const juce::PopupMenu::Options&) override;
    juce::Font getPopupMenuFont() override;
    int getPopupMenuBorderSizeWithOptions (const juce::PopupMenu::Options&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

private:
    std::shared_ptr<HouseDefault> houseDefault;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LorvaneLookAndFeel)
};
} // namespace lorvane::ui
