#pragma once

#include <juce_core/juce_core.h>

namespace voren
{
/** text without its leading sign (+, hyphen-minus or U+2212) when its digits are all zeros, so
    that zero never reads "-0.0" or "+0": the parameters' value texts and the editor's. */
juce::String withoutSignOfZero (const juce::String& text);
} // namespace voren
