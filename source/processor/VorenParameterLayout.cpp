/*
 * Builds the full list of host-visible parameters for the audio processor: each gets an ID, a
 * display name, a range or choice list, a default and a unit. The helpers in the unnamed namespace
 * supply the ranges and text attributes, and createParameterLayout adds the parameters one by one.
 * The order of those calls fixes each parameter's index, so new entries go at the end.
 */
#include "DecimalRange.h"
#include "ParameterIds.h"
#include "SignOfZero.h"
#include "VorenAudioProcessor.h"

namespace ids = voren::ids;

namespace
{
/** The house value text: fixed decimals, never a signed zero, cut to the host's length. */
juce::String houseText (float value, int decimals, int maximumLength)
{
    // The sign is dropped after rounding, because rounding can create the signed zero: -0.04 with
    // one decimal becomes "-0.0".
    const auto text = voren::withoutSignOfZero (juce::String (value, decimals));
    // A maximum length of zero or less means no limit.
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

// The lambda captures decimals by value because the parameter keeps calling it long after this
// function has returned.
juce::AudioParameterFloatAttributes unitAttributes (const juce::String& unit, int decimals)
{
    return juce::AudioParameterFloatAttributes()
        .withLabel (unit)
        .withStringFromValueFunction ([decimals] (float value, int maximumLength) { return houseText (value, decimals, maximumLength); });
}

// Sets no text function, so the parameter formats its values with JUCE's default.
juce::AudioParameterFloatAttributes labelOnly (const juce::String& unit)
{
    return juce::AudioParameterFloatAttributes().withLabel (unit);
}

// A skew below 1 gives the low end more of the control's travel. With 20 to 20000 and skew 0.25,
// the midpoint is 20 + 19980 * 0.5^4, about 1269; a skew of 1 is linear.
juce::NormalisableRange<float> skewed (float start, float end, float step, float skew)
{
    return { start, end, step, skew };
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout VorenAudioProcessor::createParameterLayout()
{
    using Float = juce::AudioParameterFloat;
    using Choice = juce::AudioParameterChoice;
    using Bool = juce::AudioParameterBool;
    const auto id = [] (const char* name) { return juce::ParameterID { name, 1 }; };

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<Float> (id (ids::amount), "Amount", skewed (0.0f, 100.0f, 0.1f, 1.0f), 50.0f, labelOnly ("%")));
    layout.add (std::make_unique<Float> (id (ids::attack), "Attack", skewed (0.1f, 200.0f, 0.1f, 0.4f), voren::defaultAttackMs, labelOnly ("ms")));
    layout.add (std::make_unique<Float> (id (ids::release), "Release", skewed (5.0f, 2000.0f, 1.0f, 0.35f), voren::defaultReleaseMs, labelOnly ("ms")));
    layout.add (std::make_unique<Float> (id (ids::lowcut), "Low-Cut", skewed (20.0f, 20000.0f, 1.0f, 0.25f), 20.0f, labelOnly ("Hz")));
    layout.add (std::make_unique<Float> (id (ids::highcut), "High-Cut", skewed (20.0f, 20000.0f, 1.0f, 0.25f), 20000.0f, labelOnly ("Hz")));
    layout.add (std::make_unique<Float> (id (ids::tilt), "Release Tilt", skewed (-100.0f, 100.0f, 1.0f, 1.0f), 0.0f, unitAttributes ("%", 0)));
    // Hosts store a choice as its index divided by the last index, so "Mid" is 3 / 4 = 0.75.
    // Adding or reordering entries changes what saved automation selects.
    layout.add (std::make_unique<Choice> (id (ids::mode), "Mode", juce::StringArray { "Stereo", "Left", "Right", "Mid", "Side" }, 0));
    layout.add (std::make_unique<Bool> (id (ids::listen), "SC Listen", false));
    // The default is an index into the list: 1 selects "Mix (FFT)".
    layout.add (std::make_unique<Choice> (id (ids::engine), "Engine", juce::StringArray { "Live (0 ms)", "Mix (FFT)" }, 1));
    layout.add (std::make_unique<Float> (id (ids::mix), "Mix", skewed (0.0f, 100.0f, 0.1f, 1.0f), 100.0f, labelOnly ("%")));
    layout.add (std::make_unique<Bool> (id (ids::psycho), "Perceptual (ISO 226)", false));
    layout.add (std::make_unique<Bool> (id (ids::delta), "Delta", false));
    layout.add (std::make_unique<Float> (id (ids::intrim), "SC Trim", lorvane::decimalRange (-24.0f, 24.0f, 1), 0.0f, unitAttributes ("dB", 1)));
    layout.add (std::make_unique<Float> (id (ids::output), "Output", lorvane::decimalRange (-12.0f, 12.0f, 1), 0.0f, unitAttributes ("dB", 1)));
    layout.add (std::make_unique<Bool> (id (ids::bypass), "Bypass", false));

    // Added after the first release: appended so that saved projects keep every other index, and
    // version 2 so that hosts that track parameter versions see it as new.
    layout.add (std::make_unique<Float> (juce::ParameterID { ids::lookahead, 2 }, "Lookahead", skewed (0.0f, maximumLookaheadMs, 0.1f, 1.0f), 0.0f, labelOnly ("ms")));

    // On for a new instance; states and presets saved before it existed restore it off (see
    // valueBeforeItExisted), so that they sound as they did.
    layout.add (std::make_unique<Bool> (juce::ParameterID { ids::focus, 2 }, "Focus", true));
    return layout;
}
