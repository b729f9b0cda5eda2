#include "Prefs.h"

namespace lorvane::surface
{
juce::PropertiesFile::Options Prefs::options (const juce::String& settingsName)
{
    juce::PropertiesFile::Options result;
    result.applicationName = settingsName;
    result.filenameSuffix = fileSuffix;
    result.folderName = folderName;
    result.osxLibrarySubFolder = "Application Support"; // ~/Library/Application Support on macOS
    result.commonToAllUsers = false;
    result.ignoreCaseOfKeyNames = false;
    result.doNotSave = false;
    result.millisecondsBeforeSaving = saveDelayMs;
    result.storageFormat = juce::PropertiesFile::storeAsXML;
    result.processLock = nullptr;
    return result;
}

bool Prefs::getBool (const juce::String& settingsName, const juce::String& key, bool defaultValue)
{
    // Nothing is changed, so closing the file writes nothing.
    const juce::PropertiesFile file (options (settingsName));
    return file.getBoolValue (key, defaultValue);
}

void Prefs::set (const juce::String& settingsName, const juce::String& key, const juce::var& value)
{
    juce::PropertiesFile file (options (settingsName));
    file.setValue (key, value); // marks the file changed only when the stored text differs

    if (file.needsToBeSaved() && ! file.save())
        file.setNeedsToBeSaved (false); // a failed write is dropped, not retried on closing
}
} // namespace lorvane::surface
