#pragma once

// Reading and setting a processor's parameters by ID in plain units, as the processor tests do.

#include <processor/VorenAudioProcessor.h>

#include <stdexcept>
#include <string>

namespace processortest
{
/** The parameter with this ID; throws (the test fails) when there is none. */
inline juce::RangedAudioParameter& parameterOf (VorenAudioProcessor& p, const char* id)
{
    if (auto* parameter = p.parameters.getParameter (id))
        return *parameter;

    throw std::invalid_argument (std::string ("no parameter ") + id);
}

/** The parameter's value in its own units (dB, ms, Hz, a choice's index). */
inline float plain (VorenAudioProcessor& p, const char* id)
{
    auto& parameter = parameterOf (p, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** Sets a plain value as a host would: through the normalised value, notifying listeners. */
inline void setPlain (VorenAudioProcessor& p, const char* id, float value)
{
    auto& parameter = parameterOf (p, id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace processortest
