// Sounds, A/B comparison, the factory presets and user preset files of VorenAudioProcessor, on
// the message thread (a factory preset chosen as the host's program, which may come on any
// thread, is in VorenAudioProcessorPrograms.cpp); the audio thread sees only atomic values.

#include "ParameterIds.h"
#include "VorenAudioProcessor.h"

namespace ids = voren::ids;

namespace
{
// The parameters a sound holds: captureSound writes only these and applySound sets only these. The
// engine is not among them, so a slot switch or a user preset leaves it as it is. An id added here
// also enters new presets and saved slots, and one missing from older files needs an entry in
// laterParameters.
const char* const soundIds[] = { ids::amount, ids::attack, ids::release, ids::lowcut, ids::highcut, ids::mode, ids::tilt, ids::mix, ids::output, ids::psycho, ids::intrim, ids::lookahead, ids::focus };

// Parameters added after the first release, and the plain value that their absence from a saved
// state or sound means: what the plug-in did before they existed.
const std::pair<const char*, float> laterParameters[] = { { ids::lookahead, 0.0f }, { ids::focus, 0.0f } };
constexpr int presetStateVersion = 2;
constexpr int maximumPresetNameLength = 64;   // what the preset menu shows comfortably
constexpr int maximumFileNameLength = 128;    // the file-name limit that keeps the extension
} // namespace

// Gives setStateInformation the plain value for a parameter the saved state does not name.
// Parameters outside laterParameters fall back to their default, converted from its normalised
// form.
float VorenAudioProcessor::valueBeforeItExisted (const juce::RangedAudioParameter& parameter)
{
    for (const auto& [id, value] : laterParameters)
        if (parameter.getParameterID() == id)
            return value;

    return parameter.convertFrom0to1 (parameter.getDefaultValue());
}

// Fills the gaps in an older sound. Without it applySound would skip the missing ids and leave
// whatever value was last set, so the same preset could sound different from one load to the next.
// The work is done on a deep copy, so the caller's tree stays unchanged.
juce::ValueTree VorenAudioProcessor::withLaterParameters (const juce::ValueTree& sound)
{
    if (! sound.isValid())
        return sound;

    auto copy = sound.createCopy();

    for (const auto& [id, value] : laterParameters)
        if (! copy.hasProperty (id))
            copy.setProperty (id, (double) value, nullptr);

    return copy;
}

bool VorenAudioProcessor::isSoundParameter (const juce::String& parameterID)
{
    for (auto* id : soundIds)
        if (parameterID == id)
            return true;

    return false;
}

void VorenAudioProcessor::setPlainValue (const juce::String& parameterID, float value)
{
    if (auto* parameter = parameters.getParameter (parameterID))
    {
        // The gesture brackets the change so that the host can record it as one complete edit.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        parameter->endChangeGesture();
    }
}

// Reads the parameters themselves, not the value tree, which has not yet heard of a program
// applied off the message thread. Values are stored in plain units, as applySound expects.
juce::ValueTree VorenAudioProcessor::captureSound() const
{
    juce::ValueTree sound ("SOUND");

    for (auto* p : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            if (isSoundParameter (ranged->getParameterID()))
                sound.setProperty (ranged->getParameterID(), (double) ranged->convertFrom0to1 (ranged->getValue()), nullptr);

    return sound;
}

void VorenAudioProcessor::applySound (const juce::ValueTree& sound)
{
    for (auto* p : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        // Parameters the sound does not name keep their present value.
        if (ranged == nullptr || ! isSoundParameter (ranged->getParameterID()) || ! sound.hasProperty (ranged->getParameterID()))
            continue;

        auto value = (float) (double) sound.getProperty (ranged->getParameterID());

        if (! std::isfinite (value)) // a damaged snapshot: keep the parameter as it is
            continue;

        ranged->beginChangeGesture();
        // The conversion first snaps to the parameter's legal range, so a finite value beyond it
        // lands on the nearer end.
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
        ranged->endChangeGesture();
    }
}

void VorenAudioProcessor::selectSoundSlot (int slot)
{
    // A pending program has to finish first: completed later, it would overwrite the sound of the
    // slot just entered.
    completeProgramChange();
    juce::ValueTree entered;

    {
        // The slot contents and activeSlot change together under the lock that getStateInformation
        // also takes. Applying the sound notifies listeners and the host, so it waits until the
        // lock is released and works from a copy.
        const juce::ScopedLock sl (presetLock);
        const bool wantB = slot == 1;
        const bool isB = activeSlot.load();

        if (wantB == isB)
            return;

        // A slot's stored sound is refreshed only when the slot is left; until then the live
        // parameters are the truth.
        soundSlots[isB ? 1 : 0] = captureSound();
        activeSlot.store (wantB);

        // A slot never filled stays invalid and nothing is applied. The first switch from A to B
        // therefore leaves the sound as it is, and B starts out equal to A.
        if (soundSlots[wantB ? 1 : 0].isValid())
            entered = soundSlots[wantB ? 1 : 0].createCopy();
    }

    if (entered.isValid())
        applySound (entered);
}

//==============================================================================
const std::vector<VorenAudioProcessor::FactoryPreset>& VorenAudioProcessor::getFactoryPresets()
{
    // A preset's position here is its host program number and is saved in the state, so reordering
    // or inserting entries changes which preset an existing project refers to.
    static const std::vector<FactoryPreset> presets {
        { "Default", 50.0f, 5.0f, 150.0f, 0.0f, 20.0f, 20000.0f, 0, 100.0f, 0.0f, false, "THE TRACK TO CLEAN UP", "THE TRACK THAT SHOULD WIN" },
        { "Kick vs Bass", 41.0f, 2.0f, 120.0f, 40.0f, 30.0f, 250.0f, 0, 100.0f, 0.0f, false, "BASS", "KICK" },
        { "Vocal Clarity", 34.0f, 8.0f, 200.0f, 20.0f, 200.0f, 6000.0f, 0, 100.0f, 0.0f, true, "MUSIC BUS", "LEAD VOCAL" },
        { "Podcast Ducking", 50.0f, 15.0f, 400.0f, 0.0f, 20.0f, 20000.0f, 0, 100.0f, 0.0f, false, "MUSIC", "VOICE" },
        { "Guitars vs Vocal", 31.0f, 10.0f, 180.0f, 15.0f, 300.0f, 5000.0f, 0, 100.0f, 0.0f, false, "GUITARS", "LEAD VOCAL" },
        { "Master Glue (Mid)", 22.0f, 12.0f, 250.0f, 25.0f, 100.0f, 8000.0f, 3, 100.0f, 0.0f, false, "INSTRUMENT BUS", "VOCAL BUS" },
        { "Side Carve", 38.0f, 8.0f, 200.0f, 0.0f, 150.0f, 12000.0f, 4, 100.0f, 0.0f, false, "PADS / WIDE SYNTHS", "LEAD VOCAL" },
        { "Aggressive Cut", 63.0f, 0.5f, 80.0f, 60.0f, 20.0f, 20000.0f, 0, 100.0f, 0.0f, false, "THE COMPETING TRACK", "THE ELEMENT THAT MUST DOMINATE" },
    };

    return presets;
}

// Steps through one ring: the factory presets first, then the user's files in sorted order.
void VorenAudioProcessor::stepPreset (int delta)
{
    const int factoryCount = (int) getFactoryPresets().size();
    const auto files = userPresets();
    const int total = factoryCount + files.size();
    // This stays the starting point if the active user preset's file is no longer found.
    int current = currentProgram.load();

    {
        const juce::ScopedLock sl (presetLock);

        if (userPresetActive)
            for (int i = 0; i < files.size(); ++i)
                if (files[i].getFileNameWithoutExtension() == presetName)
                    current = factoryCount + i;
    }

    // The second addition brings a negative remainder back into range. With 8 factory presets and
    // 2 files, delta -1 from 0 gives 9, which is files[1]; delta -25 from 0 gives -5, then 5.
    const int next = ((delta + total + current) % total + total) % total;

    if (next < factoryCount)
        applyPreset (next);
    else
        loadUserPreset (files[next - factoryCount]);
}

juce::String VorenAudioProcessor::getPresetRoutingHint() const
{
    if (isUserPresetActive())
        return {};

    const auto& presets = getFactoryPresets();
    const auto& preset = presets[(size_t) juce::jlimit (0, (int) presets.size() - 1, currentProgram.load())];
    // The separator is a middle dot in UTF-8, which needs CharPointer_UTF8 because a plain char
    // literal is taken as ASCII.
    return juce::String ("INSERT ON: ") + preset.trackLabel + juce::String (juce::CharPointer_UTF8 ("  \xc2\xb7  SIDECHAIN: ")) + preset.sidechainLabel;
}

juce::String VorenAudioProcessor::getPresetName() const
{
    const juce::ScopedLock sl (presetLock);
    return presetName;
}

bool VorenAudioProcessor::isUserPresetActive() const
{
    const juce::ScopedLock sl (presetLock);
    return userPresetActive;
}

//==============================================================================
juce::File VorenAudioProcessor::getPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Lorvane DSP/Voren/Presets");
}

juce::Array<juce::File> VorenAudioProcessor::userPresets() const
{
    auto files = getPresetFolder().findChildFiles (juce::File::findFiles, false, juce::String ("*") + presetExtension);

    struct NaturalOrder
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            // Numbers compare by value and case is ignored, so "Pad 2" comes before "Pad 10".
            return a.getFileNameWithoutExtension().compareNatural (b.getFileNameWithoutExtension(), false);
        }
    } order;

    files.sort (order, true);
    return files;
}

void VorenAudioProcessor::loadUserPreset (const juce::File& file)
{
    // Preset files are small; anything far larger is not one of ours.
    constexpr juce::int64 maximumPresetBytes = 1 << 20;

    if (! file.existsAsFile() || file.getSize() > maximumPresetBytes)
        return;

    const auto xml = juce::XmlDocument::parse (file);

    if (xml == nullptr)
        return;

    const auto sound = juce::ValueTree::fromXml (*xml);

    // Every check comes before the first change, so a rejected file leaves the sound and the
    // preset name untouched.
    if (! sound.hasType ("SOUND") || ! sound.hasProperty ("plugin") || sound.getProperty ("plugin").toString() != "Voren")
        return;

    // Otherwise the timer could later put a pending factory program over the loaded sound and its
    // name.
    completeProgramChange();
    applySound (withLaterParameters (sound));

    const juce::ScopedLock sl (presetLock);
    // The name comes from the file, not from the stored "name" property, so a renamed file shows
    // its new name and stepPreset can find it.
    presetName = file.getFileNameWithoutExtension();
    userPresetActive = true;
}

juce::String VorenAudioProcessor::legalPresetName (const juce::String& name)
{
    auto text = name.trim().removeCharacters ("\"#@,;:<>*^|?\\/");
    const int length = text.length();

    if (length > maximumFileNameLength)
    {
        const int dot = text.lastIndexOfChar ('.');

        // A dot within the last 11 characters keeps its ending: 130 characters with the dot at 126
        // become the first 124 plus the last 4.
        if (dot > length - 12)
            text = text.substring (0, maximumFileNameLength - (length - dot)) + text.substring (dot);
        else
            text = text.substring (0, maximumFileNameLength);
    }

    // A name of only dots and spaces ends up empty, which saveUserPreset refuses. The last trim
    // removes a space the cut may have left at the end.
    text = text.trimCharactersAtStart (". ").trim().substring (0, maximumPresetNameLength).trimEnd();
    return text;
}

void VorenAudioProcessor::userPresetDeleted (const juce::String& name)
{
    const juce::ScopedLock sl (presetLock);

    // Only the flag is cleared: the name stays on show, while stepping and the routing hint go
    // back to currentProgram.
    if (userPresetActive && presetName == name)
        userPresetActive = false;
}

bool VorenAudioProcessor::saveUserPreset (const juce::String& name)
{
    const auto cleaned = legalPresetName (name);

    if (cleaned.isEmpty())
        return false;

    const auto folder = getPresetFolder();

    if (! folder.createDirectory())
        return false;

    auto sound = captureSound();
    sound.setProperty ("name", cleaned, nullptr);
    // loadUserPreset accepts a file only with this mark.
    sound.setProperty ("plugin", "Voren", nullptr);
    sound.setProperty ("stateVersion", presetStateVersion, nullptr);

    const auto xml = sound.createXml();
    const auto file = folder.getChildFile (cleaned + presetExtension);

    if (xml == nullptr)
        return false;

    // The preset goes to a temporary file that replaces the old one only once it reads back
    // whole, so a failed write never destroys a preset that was there. A full disk may take only
    // the first part of a file and still report the write as done.
    const juce::TemporaryFile temporary (file);

    // The order matters: the old file is replaced only after the write succeeded and the text read
    // back equal.
    if (! xml->writeTo (temporary.getFile())
        || temporary.getFile().loadFileAsString() != xml->toString()
        || ! temporary.overwriteTargetFileWithTemporary())
        return false;

    // Completing a pending program sets the factory name and clears the user flag, so it must come
    // before the two assignments below.
    completeProgramChange();
    const juce::ScopedLock sl (presetLock);
    presetName = cleaned;
    userPresetActive = true;
    return true;
}
