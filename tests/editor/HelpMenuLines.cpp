// Prints the two lines of the plug-in window's help menu that carry the product's version: the
// header ("Voren <version> — Dynamic Spectral Unmasker") and the version line ("Version <version>
// · yyyy-mm-dd"), one per line in UTF-8, from a real editor on a real processor. The version test
// runs it beside the plug-in binaries and voren-render, which cannot share one program with the
// editor (they carry their own copy of the framework). Exit status 1 when a line is missing.

#include <editor/VorenAudioProcessorEditor.h>

#include <cstdio>

int main()
{
    const juce::ScopedJuceInitialiser_GUI juce;

    VorenAudioProcessor processor;
    VorenAudioProcessorEditor editor (processor);
    editor.stopTimer();

    const auto menu = editor.buildHelpMenu(); // the iterator keeps a reference to it
    juce::String header, versionLine;

    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSectionHeader && header.isEmpty())
            header = item.text;
        else if (item.itemID == VorenAudioProcessorEditor::helpVersion && ! item.isSeparator)
            versionLine = item.text;
    }

    std::printf ("%s\n%s\n", header.toRawUTF8(), versionLine.toRawUTF8());
    return header.isEmpty() || versionLine.isEmpty() ? 1 : 0;
}
