// The saved state of VorenAudioProcessor: the framework's binary XML form ("VC2!", a length, the
// XML text) holding every parameter, the preset, both comparison slots and the editor's width.

#include "VorenAudioProcessor.h"

namespace
{
constexpr int stateVersion = 2;
} // namespace

void VorenAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // One entry for every parameter, in parameter order, with the value the parameter holds: a
    // restored state's foreign, duplicate or unreadable entries and values the parameter rounded
    // are not handed on, so that what is saved restores to itself. (The tree hears of a program
    // chosen off the message thread only when the message thread completes it.)
    const auto tree = parameters.copyState();
    juce::ValueTree state (tree.getType());
    state.copyPropertiesFrom (tree, nullptr);

    for (auto* p : getParameters())
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
        {
            juce::ValueTree param ("PARAM");
            param.setProperty ("id", ranged->getParameterID(), nullptr);
            param.setProperty ("value", ranged->convertFrom0to1 (ranged->getValue()), nullptr);
            state.appendChild (param, nullptr);
        }
    }

    state.setProperty ("stateVersion", stateVersion, nullptr);
    state.setProperty ("program", currentProgram.load(), nullptr);
    state.setProperty ("editorWidth", editorWidth.load(), nullptr);

    {
        const juce::ScopedLock sl (presetLock);
        const bool isB = activeSlot.load();
        state.setProperty ("abSlot", isB ? 1 : 0, nullptr);
        state.setProperty ("presetName", presetName, nullptr);
        state.setProperty ("userPreset", userPresetActive ? 1 : 0, nullptr);

        for (int slot = 0; slot < 2; ++slot)
        {
            const bool live = (slot == 1) == isB;
            auto entry = live ? captureSound() : soundSlots[slot].createCopy();

            if (entry.isValid())
            {
                entry.setProperty ("slot", slot, nullptr);
                state.appendChild (entry, nullptr);
            }
        }
    }

    // A program chosen off the message thread and not completed yet is saved whole, as the
    // message thread will complete it: its values (not what reached the parameters since, such
    // as a host's echo of the old ones), its index and its name. Read once, after everything
    // else: it is marked pending before its values move, so a state that finds nothing pending
    // here read every value from before it.
    if (const int pending = programToComplete.load(); pending >= 0)
    {
        const auto& preset = getFactoryPresets()[(size_t) pending];
        const auto values = programValues (preset);
        juce::ValueTree live;

        for (const auto& child : state)
            if (child.hasType ("SOUND") && (int) child.getProperty ("slot") == (activeSlot.load() ? 1 : 0))
                live = child;

        for (size_t k = 0; k < values.size(); ++k)
        {
            const auto* parameter = programParameters[k];
            const auto value = parameter->convertFrom0to1 (parameter->convertTo0to1 (values[k]));
            auto child = state.getChildWithProperty ("id", parameter->getParameterID());

            if (child.isValid())
                child.setProperty ("value", value, nullptr);

            if (live.isValid() && live.hasProperty (parameter->getParameterID()))
                live.setProperty (parameter->getParameterID(), (double) value, nullptr);
        }

        state.setProperty ("program", pending, nullptr);
        state.setProperty ("presetName", juce::String (preset.name), nullptr);
        state.setProperty ("userPreset", 0, nullptr);
    }

    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void VorenAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return;

    // The framework's XML parser walks its text as UTF-8 and, at a broken sequence just before
    // the end, steps past the text's terminator: a damaged blob whose text is not UTF-8 is not
    // one of ours and is ignored before it is parsed.
    {
        const auto* bytes = static_cast<const juce::uint8*> (data);
        const auto length = (juce::uint32) bytes[4] | ((juce::uint32) bytes[5] << 8) | ((juce::uint32) bytes[6] << 16) | ((juce::uint32) bytes[7] << 24);
        const auto textBytes = (int) std::min ((juce::int64) length, (juce::int64) sizeInBytes - 8);

        if (! juce::CharPointer_UTF8::isValidString (static_cast<const char*> (data) + 8, textBytes))
            return;
    }

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    auto state = juce::ValueTree::fromXml (*xml);

    if (! state.isValid())
        return;

    // The comparison slots come out first: a slot is not a parameter's entry, whatever it names.
    // Walking backwards, the first entry of a slot in document order is stored last and wins.
    juce::ValueTree slots[2];

    for (int i = state.getNumChildren(); --i >= 0;)
    {
        auto child = state.getChild (i);

        if (child.hasType ("SOUND"))
        {
            slots[(int) child.getProperty ("slot", 0) == 1 ? 1 : 0] = withLaterParameters (child.createCopy());
            state.removeChild (i, nullptr);
        }
    }

    // A program chosen off the message thread is completed first, so that it cannot come back
    // over the restored state (and so that the tree, which sets only the parameters whose value
    // differs from its own, has heard of its values).
    completeProgramChange();

    // Parameters the state does not name (saved before they existed) start as the plug-in was
    // then: at their defaults, or off for the ones added later; a parameter whose stored value is
    // not a finite number starts at its default, one outside its range at the nearer end. The tree takes a parameter's value from every
    // child that names it, whatever its element, the last one winning.
    for (auto* p : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged == nullptr)
            continue;

        const auto defaultPlain = ranged->convertFrom0to1 (ranged->getDefaultValue());
        auto child = state.getChildWithProperty ("id", ranged->getParameterID());

        if (! child.isValid() || ! child.hasType ("PARAM"))
        {
            juce::ValueTree param ("PARAM");
            param.setProperty ("id", ranged->getParameterID(), nullptr);
            param.setProperty ("value", valueBeforeItExisted (*ranged), nullptr);
            state.appendChild (param, nullptr);
        }

        // Only the last of them counts; the others go, so that what is saved next does not depend
        // on which of them the tree happened to write to.
        bool last = true;

        for (int i = state.getNumChildren(); --i >= 0;)
        {
            auto entry = state.getChild (i);

            if (entry.getProperty ("id").toString() != ranged->getParameterID())
                continue;

            if (! last)
            {
                state.removeChild (i, nullptr);
                continue;
            }

            last = false;

            if (entry.hasProperty ("value") && ! std::isfinite ((double) entry.getProperty ("value")))
                entry.setProperty ("value", defaultPlain, nullptr);

            // A value outside the parameter's range opens at the nearer end, in the tree as in the
            // parameter: the tree keeps what it was given until the parameter moves, and the next
            // save would hand the stray value on.
            if (entry.hasProperty ("value"))
            {
                const auto& range = ranged->getNormalisableRange();
                const auto value = (double) entry.getProperty ("value");
                const auto inRange = juce::jlimit ((double) range.start, (double) range.end, value);

                if (inRange != value)
                    entry.setProperty ("value", inRange, nullptr);
            }
        }
    }

    const auto& presets = getFactoryPresets();
    currentProgram.store (juce::jlimit (0, (int) presets.size() - 1, (int) state.getProperty ("program", 0)));
    editorWidth.store ((int) state.getProperty ("editorWidth", 0));

    {
        const juce::ScopedLock sl (presetLock);
        activeSlot.store ((int) state.getProperty ("abSlot", 0) == 1);
        presetName = state.hasProperty ("presetName") ? state.getProperty ("presetName").toString()
                                                      : juce::String (presets[(size_t) currentProgram.load()].name);
        userPresetActive = (bool) state.getProperty ("userPreset", false);
        soundSlots[0] = slots[0];
        soundSlots[1] = slots[1];
    }

    restoringState.store (true);
    parameters.replaceState (state);

    // Restored choices and switches land exactly on their positions.
    for (auto* p : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged == nullptr || ! ranged->isDiscrete())
            continue;

        const auto snapped = ranged->convertTo0to1 (ranged->convertFrom0to1 (ranged->getValue()));

        if (snapped != ranged->getValue())
            ranged->setValueNotifyingHost (snapped);
    }

    restoringState.store (false);

    if (preparedBlockSize > 0)
        requestEngineChange (true);
}
