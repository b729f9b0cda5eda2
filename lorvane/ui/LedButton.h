#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lorvane::ui
{
/** A text button with an optional lamp dot, a framed body that glows when on, and colour roles.
    The label is set in IBM Plex Sans SemiBold, letter-spaced. Toggle behaviour and any parameter
    attachment are set by the owner. */
class LedButton : public juce::Button
{
public:
    /** Colour scheme when on. Plain and Accent look the same. */
    enum class Role
    {
        Plain = 0,
        Danger = 1,
        Good = 2,
        Accent = 3,
        Clip = 4
    };

    /** The three colours of a button's look. */
    struct Look
    {
        juce::Colour text;
        juce::Colour frame;
        juce::Colour glow; // body fill; transparent when off
    };

    /** Share of a custom colour's red, green and blue kept for its frame (20/27). */
    static constexpr float customFrameShade = 0.74074072f;

    /** A button labelled text (also its name) in role, with the label at fontSize (em, pixels)
        and tracking (pixels), a body corner radius (pixels) and a lamp dot when lamp is true. */
    LedButton (const juce::String& text, Role role, float fontSize, float tracking, float cornerRadius, bool lamp);

    /** Replaces the accent of the Plain and Accent roles when its alpha is not 0. */
    void setCustomColour (juce::Colour newColour);
    juce::Colour getCustomColour() const { return customColour; }

    /** Draw the body (glow fill when on, outline always); on by default. */
    void setFramed (bool shouldBeFramed);
    bool isFramed() const { return framed; }

    /** Draw the label rotated a quarter turn counter-clockwise (without a lamp only). */
    void setVerticalText (bool shouldBeVertical);
    bool hasVerticalText() const { return verticalText; }

    Role getRole() const { return role; }
    bool hasLamp() const { return lamp; }

    /** The text, frame and glow colours of a button in role: off (brighter when highlighted or
        down) or on, with custom replacing the accent of Plain and Accent when not transparent. */
    static Look lookFor (Role role, bool on, bool highlightedOrDown, juce::Colour custom);

    /** Body, lamp and label. */
    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;

private:
    juce::Colour customColour;
    bool framed = true;
    bool verticalText = false;
    Role role;
    float fontSize;
    float tracking;
    float cornerRadius;
    bool lamp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LedButton)
};
} // namespace lorvane::ui
