/*
 * Drops a zero's sign by looking at characters alone, without parsing a number.
 */
#include "SignOfZero.h"

namespace voren
{
juce::String withoutSignOfZero (const juce::String& text)
{
    const auto first = text[0];
    const bool signedText = first == '+' || first == '-' || first == (juce::juce_wchar) 0x2212;

    // Requiring a '0' keeps "-inf" intact.
    if (signedText && text.containsChar ('0') && ! text.containsAnyOf ("123456789"))
        return text.substring (1);

    return text;
}
} // namespace voren
