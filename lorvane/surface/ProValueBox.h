#pragma once

#include <lorvane/ui/ValueBox.h>

#include <memory>
#include <optional>

namespace lorvane::surface
{
/** The panel's value display: the kit's ValueBox (vertical drag editing, one gesture per press)
    showing the value in IBM Plex Mono 12 with its unit beside it, smaller and dimmer, and taking
    typed values after a double-click.

    Typed entry: the typing field covers the box, holds the value text all selected and accepts up
    to 12 characters of "0123456789.,-+". Return commits; Escape and loss of focus do not. A
    commit reads the text with every comma as a decimal point through the slider's text-to-value
    conversion, limits it to the slider's range and sets it as one complete gesture; a text
    without digits changes nothing. The field is deleted later on the message thread, never inside
    its own key or focus callback, and never touches a box that is gone by then. */
class ProValueBox : public lorvane::ui::ValueBox,
                    public juce::SettableTooltipClient
{
public:
    /** Characters the typing field accepts, and how many. */
    static constexpr const char* typingCharacters = "0123456789.,-+";
    static constexpr int maxTypedLength = 12;

    /** A box showing and editing slider (which must outlive it) with unit beside the value (may
        be empty), drawn as a recessed box with centred text when shouldBeBoxed, else bare. */
    ProValueBox (juce::Slider& slider, juce::String unit, bool shouldBeBoxed);
    ~ProValueBox() override;

    /** The slider's text for its current value, without a trailing unit (compared ignoring case)
        and the white space before it. */
    juce::String valueText() const;

    /** Whether the unit is drawn beside a value text: the unit is not empty and the text holds a
        digit (a text made only of letters stands alone). */
    bool showsUnit (const juce::String& text) const;

    /** Right-align the text when not boxed (off by default: left-aligned). */
    void setAlignRight (bool shouldAlignRight);

    /** The highlight and outline colour of the typing field (accent by default). */
    void setFieldColour (juce::Colour newColour) { colour = newColour; }
    juce::Colour getFieldColour() const { return colour; }

    const juce::String& getUnit() const { return unit; }

    /** The typing field while typed entry is open (including a finish still pending), else null. */
    juce::TextEditor* getTypingField() const { return editor.get(); }

    /** True between a finish of typed entry and the field's deferred deletion. */
    bool isFinishing() const { return finishing; }

    /** Opens typed entry (unless it is open already). */
    void mouseDoubleClick (const juce::MouseEvent&) override;

    /** Opens the typing field over the box with the value text all selected and gives it the
        keyboard focus; does nothing while a field is open. */
    void beginTyping();

    /** Closes typed entry, setting the typed value first when commit is true (see the class
        comment). Ignored when no field is open or a finish is already pending. */
    void finishTyping (bool commit);

    /** The typed value a commit sets: the text with commas as decimal points and trimmed, read
        by the slider and limited to its range; nothing when the text holds no digit. */
    static std::optional<double> typedValue (juce::Slider& slider, const juce::String& typed);

    /** Box, value and unit, or only the box while the typing field is open. */
    void paint (juce::Graphics& g) override;

    /** The open typing field covers the whole box. */
    void resized() override;

private:
    juce::Slider& slider;
    juce::String unit;
    bool finishing = false;
    bool alignRight = false;
    juce::Colour colour;
    std::unique_ptr<juce::TextEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProValueBox)
};
} // namespace lorvane::surface
