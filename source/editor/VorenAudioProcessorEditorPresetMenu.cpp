// The plug-in window's preset menu: factory and user presets, saving the present sound under a
// name typed in place of the preset's, and deleting a user preset.

#include "VorenAudioProcessorEditor.h"

#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

namespace
{
namespace palette = lorvane::ui::palette;
} // namespace

// The file list is read once, and the same array both builds the menu and is captured by the
// callback. Item ids are indices into that list, so a file added or removed while the menu is open
// cannot shift a choice onto another preset. The menu is asynchronous, hence the safe pointer: the
// window may be gone when the answer comes.
void VorenAudioProcessorEditor::showPresetMenu()
{
    const auto files = audioProcessor.userPresets();
    juce::Component::SafePointer<VorenAudioProcessorEditor> safe (this);
    presentMenu (buildPresetMenu (files), topBar.presetButton, [safe, files] (int r)
                 {
                     if (safe != nullptr)
                         safe->presetMenuResult (r, files); });
}

// Ids carry the row: factory program i becomes i + 1, because 0 means dismissed, while user file i
// becomes 10000 + i to load and 20000 + i to delete. presetMenuResult reverses this, so both must
// change together.
juce::PopupMenu VorenAudioProcessorEditor::buildPresetMenu (const juce::Array<juce::File>& files)
{
    const auto current = audioProcessor.getPresetName();
    const bool user = audioProcessor.isUserPresetActive();
    const int program = audioProcessor.getCurrentProgram();
    const auto count = (int) VorenAudioProcessor::getFactoryPresets().size();

    juce::PopupMenu menu, deletion;
    menu.addSectionHeader ("Factory");

    // The program index still names a factory preset while a user preset is active, so the tick
    // also needs the user flag to be false.
    for (int i = 0; i < count; ++i)
        menu.addItem (i + 1, audioProcessor.getProgramName (i), true, ! user && i == program);

    menu.addSectionHeader ("User");

    if (files.isEmpty())
        menu.addItem (presetNone, "(none yet)", false, false);

    for (int i = 0; i < files.size(); ++i)
    {
        const auto name = files[i].getFileNameWithoutExtension();
        menu.addItem (presetUserBase + i, name, true, user && name == current);
        deletion.addItem (presetDeleteBase + i, name, true, false);
    }

    menu.addSeparator();
    menu.addItem (presetSave, "Save preset...");
    menu.addSubMenu ("Delete preset", deletion, ! files.isEmpty());
    menu.addItem (presetShowFolder, "Show presets folder");
    return menu;
}

// Decodes an id by range against the list the menu was built from. With 3 files, 10002 loads
// files[2], 20000 deletes files[0], and 10003 matches nothing and merely refreshes the top bar.
void VorenAudioProcessorEditor::presetMenuResult (int r, const juce::Array<juce::File>& files)
{
    const auto count = (int) VorenAudioProcessor::getFactoryPresets().size();

    if (r <= 0)
        return;

    if (r <= count)
    {
        audioProcessor.applyPreset (r - 1);
    }
    else if (r >= presetUserBase && r < presetUserBase + files.size())
    {
        audioProcessor.loadUserPreset (files[r - presetUserBase]);
    }
    else if (r >= presetDeleteBase && r < presetDeleteBase + files.size())
    {
        const auto& file = files.getReference (r - presetDeleteBase);

        // The processor hears of the deletion only once the file has really moved; a failed move
        // leaves its state alone.
        if (file.moveToTrash())
            audioProcessor.userPresetDeleted (file.getFileNameWithoutExtension());
    }
    else if (r == presetSave)
    {
        beginPresetNaming();
        // Nothing has changed yet; savePresetAs refreshes the top bar later.
        return;
    }
    else if (r == presetShowFolder)
    {
        const auto folder = VorenAudioProcessor::getPresetFolder();
        folder.createDirectory();
        openDocument (folder.getFullPathName());
    }

    refreshTopBar();
}

void VorenAudioProcessorEditor::beginPresetNaming()
{
    if (presetNameEditor != nullptr)
        return;

    presetNameEditor = std::make_unique<juce::TextEditor> ("");
    auto& field = *presetNameEditor;
    field.setFont (lorvane::ui::monoFont (12.0f));
    field.setJustification (juce::Justification::centred);
    field.setTextToShowWhenEmpty ("Preset name, Enter to save", juce::Colour (palette::textDim));
    field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xFF0E1114));
    field.setColour (juce::TextEditor::textColourId, juce::Colour (palette::textPrimary));
    field.setColour (juce::TextEditor::highlightColourId, juce::Colour (0x59F0A63C));
    field.setColour (juce::CaretComponent::caretColourId, juce::Colour (palette::textPrimary));
    field.setColour (juce::TextEditor::outlineColourId, juce::Colour (0xCCF0A63C));
    field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (palette::accent));
    // An active user preset offers its own name, so Return leads straight to the replace question;
    // with a factory preset the field starts empty and shows its hint.
    field.setText (audioProcessor.isUserPresetActive() ? audioProcessor.getPresetName() : juce::String(), juce::dontSendNotification);

    field.onReturnKey = [this]
    { finishPresetNaming (true); };
    field.onEscapeKey = [this]
    { finishPresetNaming (false); };
    field.onFocusLost = [this]
    { finishPresetNaming (false); };

    canvas.addAndMakeVisible (field);
    // The preset area is relative to the top bar, but the field is a child of the canvas, so the
    // bar's position is added.
    field.setBounds (topBar.getPresetArea() + topBar.getPosition());
    field.selectAll();
    // Focus can only be taken once the field is visible on the canvas.
    field.grabKeyboardFocus();
}

void VorenAudioProcessorEditor::finishPresetNaming (bool commit)
{
    if (presetNameEditor == nullptr)
        return;

    auto& field = *presetNameEditor;

    // Each field finishes once: a second Return or Escape before it is gone does nothing.
    if (field.onReturnKey == nullptr)
        return;

    const auto name = VorenAudioProcessor::legalPresetName (field.getText());

    juce::Component::SafePointer<VorenAudioProcessorEditor> safe (this);
    // This method usually runs inside one of the field's own callbacks, so deleting the field here
    // would destroy an object still in use. The deletion waits for the message loop.
    juce::MessageManager::callAsync ([safe]
                                     {
                                         if (safe != nullptr)
                                             safe->presetNameEditor.reset(); });

    // Cleared before any menu or alert can take the focus, which would otherwise cancel a second
    // time. The empty onReturnKey is also the mark tested above.
    field.onFocusLost = nullptr;
    field.onReturnKey = nullptr;
    field.onEscapeKey = nullptr;

    if (! commit || name.isEmpty())
        return;

    const auto file = VorenAudioProcessor::getPresetFolder().getChildFile (name + VorenAudioProcessor::presetExtension);

    if (! file.existsAsFile())
    {
        savePresetAs (name);
        return;
    }

    juce::PopupMenu confirm;
    confirm.addSectionHeader ("\"" + name + "\" already exists");
    confirm.addItem (1, "Replace");
    confirm.addItem (2, "Cancel");
    // Only 1 overwrites; Cancel (2) and dismissal (0) both leave the existing file untouched.
    presentMenu (confirm, topBar.presetButton, [safe, name] (int r)
                 {
                     if (r == 1 && safe != nullptr)
                         safe->savePresetAs (name); });
}

void VorenAudioProcessorEditor::savePresetAs (const juce::String& name)
{
    // Cleaned again because callers may pass a raw name. An empty result skips the save and ends
    // in the alert.
    const auto clean = VorenAudioProcessor::legalPresetName (name);
    const bool saved = clean.isNotEmpty() && audioProcessor.saveUserPreset (clean);

    if (! saved)
        presentAlert (productName, "The preset could not be saved in\n" + VorenAudioProcessor::getPresetFolder().getFullPathName());

    refreshTopBar();
}
