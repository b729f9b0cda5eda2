#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lorvane::surface
{
/** The 56-pixel strip across the top of the plug-in window: brand mark, product title and
    subtitle, a recessed preset box (previous, name, next), an optional maker caption, the A and B
    settings-slot buttons, help and power. It draws itself and its buttons and picks a wide or a
    compact layout from its width. It holds no plug-in state: the owner writes the preset name and
    the A, B and power toggle states, and installs the callbacks (an empty one is not called).

    Vertical layout (pixels): every button is 28 high at y = 14; the brand mark is centred on
    y = 28. */
class ProTopBar : public juce::Component
{
public:
    /** A button of the bar, drawn by kind; its button text is its label. */
    class BarButton : public juce::Button
    {
    public:
        enum class Kind
        {
            Slot = 0,
            Help = 1,
            Arrow = 2,
            PresetName = 3,
            Power = 4
        };

        /** A button showing label, drawn as kind. */
        BarButton (const juce::String& label, Kind kind);

        /** What the button is, which selects its look. */
        Kind getKind() const { return kind; }

        /** The label (and for Power its lamp) as the kind draws it. */
        void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

    private:
        const Kind kind;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
    };

    /** Where everything goes at one width, and what is shown. Rectangles in pixels. */
    struct Layout
    {
        bool compact = false;
        bool showSubtitle = true;
        bool showMaker = false;
        float logoX = 0.0f, titleX = 0.0f;
        juce::Rectangle<int> previous, preset, next, slotA, slotB, help, power, presetArea;
    };

    /** Height the bar is drawn for (pixels). */
    static constexpr int barHeight = 56;

    /** The maker caption's text. */
    static constexpr const char* makerCaption = "LORVANE DSP";

    /** A bar showing title (for example "VOREN") and subtitle. */
    ProTopBar (juce::String title, juce::String subtitle);

    /** The layout at width pixels, given the tracked widths (pixels) of the title (sans 18,
        tracking 5.4), the subtitle (sans 9, tracking 1.6) and the maker caption (sans 11.8,
        tracking 3.2). Compact when the width is below the title block plus 420 pixels. */
    static Layout layoutFor (int width, float titleWidth, float subtitleWidth, float makerWidth);

    /** layoutFor at width with this bar's own texts measured in the house fonts. */
    Layout layoutForWidth (int width) const;

    std::function<void()> onPrevious;
    std::function<void()> onNext;
    std::function<void()> onPresetMenu;
    std::function<void()> onHelp;
    /** A slot button clicked: 0 for A, 1 for B. */
    std::function<void (int)> onSlot;
    /** The power button clicked, with its new toggle state. */
    std::function<void (bool)> onPower;

    BarButton previousButton { juce::String::fromUTF8 ("\xe2\x80\xb9"), BarButton::Kind::Arrow };
    BarButton presetButton { "Init", BarButton::Kind::PresetName };
    BarButton nextButton { juce::String::fromUTF8 ("\xe2\x80\xba"), BarButton::Kind::Arrow };
    BarButton slotAButton { "A", BarButton::Kind::Slot };
    BarButton slotBButton { "B", BarButton::Kind::Slot };
    BarButton helpButton { "?", BarButton::Kind::Help };
    BarButton powerButton { "PWR", BarButton::Kind::Power };

    /** The recessed preset box (the owner may place a naming field there). */
    juce::Rectangle<int> getPresetArea() const { return presetArea; }

    /** The layout chosen by the last resize: compact or wide, what is shown, and the left edges
        (pixels) of the brand mark and the title. */
    bool isCompact() const { return compact; }
    bool isSubtitleShown() const { return showSubtitle; }
    bool isMakerShown() const { return showMaker; }
    float getLogoX() const { return logoX; }
    float getTitleX() const { return titleX; }

    /** Background, brand mark, title, subtitle, maker caption and preset box. */
    void paint (juce::Graphics& g) override;

    /** Picks the layout for the current width and places the buttons. */
    void resized() override;

private:
    bool showMaker = false;
    juce::String title, subtitle;
    float logoX, titleX;
    bool showSubtitle = true;
    bool compact = false;
    juce::Rectangle<int> presetArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProTopBar)
};
} // namespace lorvane::surface
