/*
 * Shows a slider's value with an optional unit and takes typed values through a temporary text
 * field laid over the box. A double-click opens the field; Return, Escape and loss of focus all
 * end in finishTyping, which sets the slider on a commit and then posts the field's deletion to
 * the message loop. The editor pointer doubles as the open state that painting, resizing and
 * opening test, and the finishing flag covers the time until the posted deletion has run.
 */
#include "ProValueBox.h"

#include <lorvane/ui/Geometry.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

namespace lorvane::surface
{
namespace
{
    namespace palette = lorvane::ui::palette;

    // Box, in pixels.
    constexpr float cornerRadius = 3.0f;
    constexpr float shadowInset = 4.0f, shadowY = 1.5f, shadowThickness = 2.0f;

    // Text: em sizes (pixels), the gap before the unit and the unit's drop (pixels), and the
    // extra width the value's box gets so that rounding never cuts its last glyph.
    constexpr float valueFontSize = 12.0f, unitFontSize = 9.0f;
    constexpr float unitGap = 4.0f, unitDrop = 1.0f, valueSlack = 2.0f;

    // Typing field: text indents (pixels).
    constexpr int fieldIndentLeft = 2, fieldIndentTop = 3;

    // One-off shades of the box and its typing field.
    constexpr juce::uint32 boxFill = 0xFF0E1114, innerShadow = 0xBF000000;
    constexpr juce::uint8 fieldHighlightAlpha = 0x59, fieldOutlineAlpha = 0xCC;

    const juce::String digits ("0123456789");
} // namespace

ProValueBox::ProValueBox (juce::Slider& s, juce::String unitText, bool shouldBeBoxed)
    : ValueBox (s)
    , slider (s)
    , unit (std::move (unitText))
    , colour (palette::colour (palette::accent))
{
    setBoxed (shouldBeBoxed);
}

ProValueBox::~ProValueBox() = default;

juce::String ProValueBox::valueText() const
{
    auto text = slider.getTextFromValue (slider.getValue());

    // A unit already in the slider's text would otherwise be drawn twice. With unit "ms", "12.5
    // ms" loses two characters and then the space, leaving "12.5".
    if (unit.isNotEmpty() && text.endsWithIgnoreCase (unit))
        text = text.dropLastCharacters (unit.length()).trimEnd();

    return text;
}

bool ProValueBox::showsUnit (const juce::String& text) const
{
    return unit.isNotEmpty() && text.containsAnyOf (digits);
}

void ProValueBox::setAlignRight (bool shouldAlignRight)
{
    alignRight = shouldAlignRight;
    repaint();
}

void ProValueBox::mouseDoubleClick (const juce::MouseEvent&)
{
    beginTyping();
}

void ProValueBox::beginTyping()
{
    // This also refuses a new entry while a finished field still waits for its deletion, so a
    // field is never replaced inside its own callback.
    if (editor != nullptr)
        return;

    editor = std::make_unique<juce::TextEditor>();
    editor->setFont (lorvane::ui::monoFont (valueFontSize));
    editor->setJustification (juce::Justification::centred);
    editor->setIndents (fieldIndentLeft, fieldIndentTop);
    editor->setColour (juce::TextEditor::backgroundColourId, juce::Colour (boxFill));
    editor->setColour (juce::TextEditor::textColourId, palette::colour (palette::textPrimary));
    editor->setColour (juce::TextEditor::highlightColourId, colour.withAlpha (fieldHighlightAlpha));
    editor->setColour (juce::TextEditor::outlineColourId, colour.withAlpha (fieldOutlineAlpha));
    editor->setColour (juce::TextEditor::focusedOutlineColourId, colour);
    editor->setColour (juce::CaretComponent::caretColourId, palette::colour (palette::textPrimary));
    editor->setInputRestrictions (maxTypedLength, typingCharacters);
    // The false keeps this first fill from sending a text-change message; with everything
    // selected, the first typed character replaces the old value.
    editor->setText (valueText(), false);
    editor->selectAll();

    // Capturing a bare this is enough in these callbacks because the box owns the field, so the
    // field cannot outlive it.
    editor->onReturnKey = [this]
    { finishTyping (true); };
    editor->onEscapeKey = [this]
    { finishTyping (false); };
    editor->onFocusLost = [this]
    { finishTyping (false); };

    // The field must be a visible child before it can take the keyboard focus, so the order of
    // these calls matters.
    addAndMakeVisible (*editor);
    editor->setBounds (getLocalBounds());
    editor->grabKeyboardFocus();
    repaint();
}

std::optional<double> ProValueBox::typedValue (juce::Slider& s, const juce::String& typed)
{
    // "-3,5" becomes "-3.5". A comma is never a thousands separator: "1,234" becomes "1.234".
    const auto text = typed.replaceCharacter (',', '.').trim();

    // Without this test an empty text or a lone "-" would reach the conversion, which reads such
    // text as 0 unless the slider replaces it.
    if (! text.containsAnyOf (digits))
        return std::nullopt;

    return juce::jlimit (s.getMinimum(), s.getMaximum(), s.getValueFromText (text));
}

void ProValueBox::finishTyping (bool commit)
{
    // One entry can end twice: after Return, a focus loss may arrive before the field is deleted.
    // The second call must not act or post another deletion.
    if (editor == nullptr || finishing)
        return;

    // Set before the slider changes, because its listeners run synchronously and could cause a
    // focus loss that calls back into here.
    finishing = true;

    if (commit)
    {
        if (const auto value = typedValue (slider, editor->getText()))
        {
            // Sends drag start now and drag end when the scope closes. The synchronous
            // notification makes listeners hear the new value between the two.
            const juce::Slider::ScopedDragNotification gesture (slider);
            slider.setValue (*value, juce::sendNotificationSync);
        }
    }

    // The field may be inside its own key or focus callback here: delete it later.
    juce::MessageManager::callAsync ([box = juce::Component::SafePointer<ProValueBox> (this)]
                                     {
                                         if (box == nullptr)
                                             return;

                                         // The flag is cleared only after the field is gone, so a
                                         // focus loss reported during its destruction is still
                                         // ignored.
                                         box->editor.reset();
                                         box->finishing = false;
                                         box->repaint(); });
}

void ProValueBox::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth(), height = (float) getHeight();

    if (isBoxed())
    {
        g.setColour (juce::Colour (boxFill));
        g.fillRoundedRectangle (getLocalBounds().toFloat(), cornerRadius);
        g.setColour (palette::colour (palette::edgeDark));
        g.drawRoundedRectangle (lorvane::ui::halfPixelRect (getWidth(), getHeight()), cornerRadius, 1.0f);
        g.setColour (juce::Colour (innerShadow));
        g.drawLine (shadowInset, shadowY, width - shadowInset, shadowY, shadowThickness);
    }

    if (editor != nullptr)
        return;

    const auto text = valueText();
    const auto withUnit = showsUnit (text);
    const auto valueFont = lorvane::ui::monoFont (valueFontSize);
    const auto unitFont = lorvane::ui::monoFont (unitFontSize);
    const auto textWidth = lorvane::ui::trackedWidth (valueFont, text, 0.0f);
    // The gap is counted in unitWidth, so textWidth + unitWidth is the whole run. In a box 80 wide
    // with a text of 30 and a unit of 10, the run is 44: centred it starts at x = 18,
    // right-aligned at x = 36.
    const auto unitWidth = withUnit ? lorvane::ui::trackedWidth (unitFont, unit, 0.0f) + unitGap : 0.0f;

    float x = 0.0f;

    if (isBoxed())
        x = width * 0.5f - (textWidth + unitWidth) * 0.5f;
    else if (alignRight)
        x = width - textWidth - unitWidth;

    g.setColour (palette::colour (palette::textPrimary));
    g.setFont (valueFont);
    // The slack only extends the rectangle to the right; the text is left-justified, so its
    // position does not change.
    g.drawText (text, juce::Rectangle<float> (x, 0.0f, textWidth + valueSlack, height), juce::Justification::centredLeft, false);

    if (withUnit)
    {
        g.setColour (palette::colour (palette::textDim));
        g.setFont (unitFont);
        g.drawText (unit, juce::Rectangle<float> (x + textWidth + unitGap, unitDrop, unitWidth, height), juce::Justification::centredLeft, false);
    }
}

void ProValueBox::resized()
{
    if (editor != nullptr)
        editor->setBounds (getLocalBounds());
}
} // namespace lorvane::surface
