#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lorvane::surface
{
/** The user's preferences: one small per-user settings file ("<settings name>.settings" in the
    folder "Lorvane DSP" of the user's application data; XML) shared by every plug-in instance
    and outliving any host project. Every call opens the file afresh and closes it before it
    returns, so a value written by one instance is seen by the next read of any other.

    The file is user data: a missing, unreadable or malformed file reads as defaults and a read
    never writes it; writing a value it already holds does not rewrite it. A failed write is
    ignored. Message thread only. */
class Prefs
{
public:
    Prefs() = delete;

    /** Folder of the settings file inside the user's application data. */
    static constexpr const char* folderName = "Lorvane DSP";

    /** Suffix of the settings file's name. */
    static constexpr const char* fileSuffix = ".settings";

    /** How long the framework would wait before saving (milliseconds); unused, since every write
        saves at once. */
    static constexpr int saveDelayMs = 3000;

    /** The properties-file options of the settings file named settingsName (the editor passes
        "Voren"): per user, XML, case-sensitive keys, no inter-process lock. */
    static juce::PropertiesFile::Options options (const juce::String& settingsName);

    /** The boolean stored under key: true when the stored text's leading integer is not 0;
        defaultValue when the key is absent or the file cannot be read. Never writes the file. */
    static bool getBool (const juce::String& settingsName, const juce::String& key, bool defaultValue);

    /** Stores value under key and saves the file at once, only when the stored text changes. */
    static void set (const juce::String& settingsName, const juce::String& key, const juce::var& value);
};
} // namespace lorvane::surface
