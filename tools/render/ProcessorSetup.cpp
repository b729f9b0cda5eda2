/*
 * Turns command-line text into processor settings, checking each input before the processor is
 * touched, so that a refused one changes nothing. An assignment is split by assign, turned into a
 * plain value by parseValue and normalised by setPlain, while preset text is matched against
 * indices, names and finally a path. Steps take effect in call order and a later one overwrites
 * whatever it shares with an earlier one, so single assignments belong after a state or preset.
 * The errors and the --list text take their limits from the same rangeText.
 */
#include "ProcessorSetup.h"

#include "RenderError.h"

namespace
{
const char* const presetFileTag = "SOUND"; // a user preset file's element
const char* const presetPluginName = "Voren"; // and its plugin attribute
constexpr int maximumIndexDigits = 3; // longer digit strings are no index (and could overflow)

// Being noreturn, it can end a branch of a function that returns a value: parseValue relies on
// this after its choice and switch branches.
[[noreturn]] void fail (const juce::String& message)
{
    throw RenderError (RenderError::usage, message);
}

// A sign, a decimal point or a space makes this false, so an accepted index cannot be negative.
bool isWholeNumber (const juce::String& text)
{
    return text.isNotEmpty() && text.containsOnly ("0123456789");
}

/** "Live (0 ms)" is also called "live": the first word of a choice name, in lower case. */
juce::String shortName (const juce::String& choice)
{
    return choice.upToFirstOccurrenceOf (" ", false, false).toLowerCase();
}

// The two fixed decimals guarantee a point where the trimming of zeros stops: 20000.00 becomes
// "20000." and then "20000", not "2".
juce::String numberText (float value)
{
    return juce::String (value, 2).trimCharactersAtEnd ("0").trimCharactersAtEnd ("."); // 0.1 steps, 20000 Hz
}
} // namespace

// Only a reference is kept, so the processor must outlive this object.
ProcessorSetup::ProcessorSetup (VorenAudioProcessor& processorToSetUp)
    : processor (processorToSetUp)
{
}

void ProcessorSetup::loadState (const juce::File& stateFile)
{
    juce::MemoryBlock blob;

    // A file that cannot be read is badInput, whereas one that is read but holds the wrong content
    // is a usage error below.
    if (! stateFile.existsAsFile() || ! stateFile.loadFileAsData (blob))
        throw RenderError (RenderError::badInput, "cannot read the state file " + stateFile.getFullPathName());

    // The processor ignores a foreign blob without a word; the user should hear about it.
    const auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());

    // The expected root tag comes from the processor's own state tree, so this check follows a
    // change of that name by itself.
    if (xml == nullptr || ! xml->hasTagName (processor.parameters.state.getType().toString()))
        fail (stateFile.getFullPathName() + " holds no Voren state");

    processor.setStateInformation (blob.getData(), (int) blob.getSize());
}

// The first match wins, in the order index, factory name, user preset, path. A factory name
// therefore hides a user preset of the same name, and digits alone are taken as an index without
// trying any name.
void ProcessorSetup::applyPreset (const juce::String& nameOrIndex)
{
    const auto& factory = VorenAudioProcessor::getFactoryPresets();
    const auto wanted = nameOrIndex.trim();

    if (isWholeNumber (wanted))
    {
        const int index = wanted.getIntValue();

        // The length is tested first, so the number read from an overlong string is not used.
        // "007" selects preset 7, but "0007" is refused.
        if (wanted.length() > maximumIndexDigits || index >= (int) factory.size())
            fail ("no factory preset " + wanted + ": the indices are 0 to " + juce::String ((int) factory.size() - 1));

        // The name is recorded after the preset is applied, here and in the other branches, so
        // getPresetName tells of the last preset that went through.
        processor.applyPreset (index);
        presetName = factory[(size_t) index].name;
        return;
    }

    for (size_t i = 0; i < factory.size(); ++i)
    {
        if (wanted.equalsIgnoreCase (factory[i].name))
        {
            processor.applyPreset ((int) i);
            presetName = factory[i].name;
            return;
        }
    }

    const auto userFiles = processor.userPresets();

    // An exact match wins over one that differs only in case.
    for (const bool ignoreCase : { false, true })
        for (const auto& file : userFiles)
            if (ignoreCase ? file.getFileNameWithoutExtension().equalsIgnoreCase (wanted)
                           : file.getFileNameWithoutExtension() == wanted)
                return loadPresetFile (file, file.getFileNameWithoutExtension());

    // getChildFile returns an absolute path unchanged, so both relative and absolute paths work
    // here.
    const auto asFile = juce::File::getCurrentWorkingDirectory().getChildFile (wanted);

    if (wanted.endsWithIgnoreCase (VorenAudioProcessor::presetExtension) && asFile.existsAsFile())
        return loadPresetFile (asFile, asFile.getFileNameWithoutExtension());

    // Nothing matched. The names are quoted because they may contain spaces and are joined by
    // commas.
    juce::StringArray names;

    for (const auto& preset : factory)
        names.add (juce::String ("\"") + preset.name + "\"");

    fail ("unknown preset \"" + wanted + "\": the factory presets are " + names.joinIntoString (", ")
          + (userFiles.isEmpty() ? juce::String (", and there are no user presets in ")
                                 : ", and the user presets in ")
          + VorenAudioProcessor::getPresetFolder().getFullPathName() + " (see --list)");
}

void ProcessorSetup::loadPresetFile (const juce::File& file, const juce::String& name)
{
    // loadUserPreset ignores a file it cannot use; check first so that the user is told.
    const auto xml = juce::XmlDocument::parse (file);

    // The null test must come first, as parse returns null for a file that is missing or is not
    // well-formed XML.
    if (xml == nullptr || ! xml->hasTagName (presetFileTag) || xml->getStringAttribute ("plugin") != presetPluginName)
        fail (file.getFullPathName() + " is not a Voren preset");

    processor.loadUserPreset (file);
    presetName = name;
}

void ProcessorSetup::assign (const juce::String& assignment)
{
    if (! assignment.containsChar ('='))
        fail ("--set needs ID=VALUE, got \"" + assignment + "\"");

    // Both halves are cut at the first equals sign and trimmed, so "id = -3 dB" gives "id" and "-3
    // dB", and a further equals sign would stay in the value.
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto text = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    auto* parameter = processor.parameters.getParameter (id);

    if (parameter == nullptr)
    {
        juce::StringArray ids;

        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                ids.add (ranged->getParameterID());

        fail ("unknown parameter \"" + id + "\": the parameters are " + ids.joinIntoString (", "));
    }

    // parseValue throws before setPlain runs, so a bad value leaves the parameter as it was.
    setPlain (*parameter, parseValue (*parameter, text));
}

// Returns the value in the parameter's own terms, not normalised: an index for a choice, 0 or 1
// for a switch, otherwise a number in its unit. Choices and switches are ranged parameters too, so
// they must be picked out before the numeric part.
float ProcessorSetup::parseValue (juce::RangedAudioParameter& parameter, const juce::String& text) const
{
    const auto id = parameter.getParameterID();

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        const auto& names = choice->choices;

        // Names are tried before indices, so a choice called "4" is selected by "4" whatever its
        // position. If two names share their first word, the short form selects the earlier one.
        for (int i = 0; i < names.size(); ++i)
            if (text.equalsIgnoreCase (names[i]) || text.equalsIgnoreCase (shortName (names[i])))
                return (float) i;

        if (isWholeNumber (text) && text.length() <= maximumIndexDigits && text.getIntValue() < names.size())
            return (float) text.getIntValue();

        fail (id + " is \"" + text + "\", but must be " + rangeText (parameter));
    }

    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
    {
        for (const auto* word : { "on", "true", "yes", "1" })
            if (text.equalsIgnoreCase (word))
                return 1.0f;

        for (const auto* word : { "off", "false", "no", "0" })
            if (text.equalsIgnoreCase (word))
                return 0.0f;

        fail (id + " is \"" + text + "\", but must be " + rangeText (parameter));
    }

    // A plain number, optionally followed by the parameter's unit ("250ms", "-3 dB").
    const auto utf8 = text.toStdString();
    // strtod leaves end at the first character it did not use: "250ms" gives 250 and the rest
    // "ms". The pointer refers into utf8, which must stay alive until rest is built. The isfinite
    // test is needed because strtod also accepts "inf" and "nan".
    char* end = nullptr;
    const double value = std::strtod (utf8.c_str(), &end);
    const auto rest = juce::String (juce::CharPointer_UTF8 (end)).trim();
    const bool isNumber = ! utf8.empty() && end != utf8.c_str() && std::isfinite (value)
                          && (rest.isEmpty() || rest.equalsIgnoreCase (parameter.getLabel()));

    if (! isNumber)
        fail (id + " is \"" + text + "\", but must be a number " + rangeText (parameter));

    // Compared as the parameter holds it: the range's ends are floats, so "0.1" (a double just
    // below the float 0.1f) is its lowest value, not below it.
    const auto plain = (float) value;
    const auto& range = parameter.getNormalisableRange();

    // Both ends of the range are allowed. Rounding to the parameter's step is left to the
    // conversion in setPlain.
    if (plain < range.start || plain > range.end)
        fail (id + " is " + text + ", but must be " + rangeText (parameter));

    return plain;
}

// The choice names are shortened the same way as in parseValue, so what is printed can be typed
// back. Three choices end in "(or 0 to 2)".
juce::String ProcessorSetup::rangeText (juce::RangedAudioParameter& parameter)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
    {
        juce::StringArray names;

        for (const auto& name : choice->choices)
            names.add (shortName (name));

        return "one of " + names.joinIntoString (", ") + " (or 0 to " + juce::String (names.size() - 1) + ")";
    }

    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return "on or off";

    const auto& range = parameter.getNormalisableRange();
    const auto unit = parameter.getLabel().isEmpty() ? juce::String() : " " + parameter.getLabel();
    return "between " + numberText (range.start) + " and " + numberText (range.end) + unit;
}

// The host interface takes values from 0 to 1, hence the conversion: on a linear range of 0 to
// 200, 50 is sent as 0.25. The begin and end calls must stay paired around the change.
void ProcessorSetup::setPlain (juce::RangedAudioParameter& parameter, float plain)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain));
    parameter.endChangeGesture();
}

juce::String ProcessorSetup::describe() const
{
    juce::String text = "parameters (--set ID=VALUE):\n";

    // The ranges line up two spaces after the longest ID.
    int idWidth = 0;

    // A first pass finds the width, since padding the first line already needs the longest ID. It
    // skips the same parameters as the printing loop.
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            idWidth = std::max (idWidth, ranged->getParameterID().length() + 2);

    for (auto* p : processor.getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            // getDefaultValue is normalised, which is what getText expects. The trim drops the
            // space left over when there is no unit.
            text << "  " << ranged->getParameterID().paddedRight (' ', idWidth) << rangeText (*ranged)
                 << ", default " << (ranged->getText (ranged->getDefaultValue(), 0) + " " + ranged->getLabel()).trim() << "\n";
        }
    }

    text << "\nfactory presets (--preset NAME or INDEX):\n";
    const auto& factory = VorenAudioProcessor::getFactoryPresets();

    // The printed number is the index that applyPreset accepts. Padding does not shorten a name
    // longer than 20 characters.
    for (size_t i = 0; i < factory.size(); ++i)
        text << "  " << (int) i << "  " << juce::String (factory[i].name).paddedRight (' ', 20)
             << "insert on: " << juce::String (factory[i].trackLabel).toLowerCase()
             << ", key: " << juce::String (factory[i].sidechainLabel).toLowerCase() << "\n";

    const auto userFiles = processor.userPresets();
    text << "\nuser presets in " << VorenAudioProcessor::getPresetFolder().getFullPathName() << ":\n";

    for (const auto& file : userFiles)
        text << "  " << file.getFileNameWithoutExtension() << "\n";

    if (userFiles.isEmpty())
        text << "  (none)\n";

    return text;
}
