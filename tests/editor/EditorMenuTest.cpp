/*
 * These tests drive an editor's preset naming field, preset menu and help menu with no visible
 * window. The fixture's makeEditor swaps the menu, alert and document hooks for recorders, so a
 * test reads what would have been shown from menus, alerts and opened, and answers a menu by
 * calling its stored done callback with an item id. Results are then checked on the processor, on
 * the preset files in the test's own home folder and on the top bar's button text. Closing the
 * naming field is finished by a posted message, so tests call pumpMessages before they expect the
 * field to be gone.
 */
#include "EditorTestSupport.h"
#include <processor/ParameterIds.h>

#include <lorvane/surface/Prefs.h>

namespace ids = voren::ids;

namespace
{
using Editor = VorenAudioProcessorEditor;
using editortest::EditorHome;
using editortest::findItem;
using editortest::itemsOf;
using editortest::pumpMessages;

using PresetNaming = EditorHome;
using PresetMenu = EditorHome;
using HelpMenu = EditorHome;

/** Types text into the open naming field and presses key on it. */
void typeAndPress (Editor& editor, const juce::String& text, int key)
{
    // A fatal assertion leaves only this helper; the calling test carries on after it.
    ASSERT_NE (editor.presetNameEditor, nullptr);
    editor.presetNameEditor->setText (text, juce::dontSendNotification);
    // The key goes straight to the field's handler, so the test needs neither keyboard focus nor a
    // window on the desktop.
    editor.presetNameEditor->keyPressed (juce::KeyPress (key));
}

TEST_F (PresetNaming, ReturnSavesOnceUnderTheCleanName)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    editor->beginPresetNaming();
    ASSERT_NE (editor->presetNameEditor, nullptr);
    // The raw pointer proves that the second call keeps the same field, and lets the test press
    // Return again later. It may be used only until pumpMessages runs, because that destroys the
    // field.
    auto* field = editor->presetNameEditor.get();
    editor->beginPresetNaming(); // a second Save while naming does nothing
    EXPECT_EQ (editor->presetNameEditor.get(), field);
    EXPECT_EQ (field->getParentComponent(), &editor->canvas);
    // The preset area is relative to the top bar while the field is a child of the canvas, so the
    // bar's position is added to get canvas coordinates.
    EXPECT_EQ (field->getBounds(), editor->topBar.getPresetArea() + editor->topBar.getPosition());
    EXPECT_TRUE (field->getText().isEmpty()); // a factory preset is active

    typeAndPress (*editor, "  My Sound  ", juce::KeyPress::returnKey);
    field->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // before the field is gone
    pumpMessages();

    EXPECT_TRUE (folder.getChildFile ("My Sound.voren").existsAsFile());
    EXPECT_TRUE (menus.empty()); // the second Return did not find "My Sound" and ask
    EXPECT_TRUE (alerts.isEmpty());
    EXPECT_EQ (editor->presetNameEditor, nullptr);
    EXPECT_TRUE (p.isUserPresetActive());
    EXPECT_EQ (p.getPresetName(), "My Sound");
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), "My Sound");

    // Naming again starts from the active user preset's name.
    editor->beginPresetNaming();
    EXPECT_EQ (editor->presetNameEditor->getText(), "My Sound");
}

TEST_F (PresetNaming, EscapeAndFocusLossSaveNothing)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    // Saved before any naming, so the checks at the end can show that all three ways of closing
    // left the preset name alone.
    const auto name = p.getPresetName();

    editor->beginPresetNaming();
    typeAndPress (*editor, "Lost", juce::KeyPress::escapeKey);
    pumpMessages();
    EXPECT_EQ (editor->presetNameEditor, nullptr);

    editor->beginPresetNaming();
    editor->presetNameEditor->setText ("Lost", juce::dontSendNotification);
    // The callback is invoked by hand because a field that is not on the desktop gets no real
    // focus changes.
    editor->presetNameEditor->onFocusLost();
    pumpMessages();
    EXPECT_EQ (editor->presetNameEditor, nullptr);

    // A name that cleans to nothing closes the field silently.
    editor->beginPresetNaming();
    typeAndPress (*editor, " ..//?? ", juce::KeyPress::returnKey);
    pumpMessages();

    // Both outcomes pass: the folder was never created, or it exists and holds no files.
    EXPECT_FALSE (folder.exists() && folder.getNumberOfChildFiles (juce::File::findFiles) > 0);
    EXPECT_TRUE (alerts.isEmpty());
    EXPECT_TRUE (menus.empty());
    EXPECT_EQ (p.getPresetName(), name);
    EXPECT_FALSE (p.isUserPresetActive());
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), name);
}

TEST_F (PresetNaming, AnExistingNameAsksBeforeReplacing)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    // Saving makes "Taken" the active user preset. Applying factory preset 2 afterwards clears
    // that flag, so the later checks can tell a refused replacement from a completed one.
    ASSERT_TRUE (p.saveUserPreset ("Taken"));
    const auto file = folder.getChildFile ("Taken.voren");
    const auto original = file.loadFileAsString();
    p.applyPreset (2);
    auto* amount = p.parameters.getParameter (ids::amount);
    // The amount becomes 77 so that a replaced file differs from the original and can be
    // recognised by that number in its text.
    amount->setValueNotifyingHost (amount->convertTo0to1 (77.0f));

    editor->beginPresetNaming();
    editor->presetNameEditor->setText ("Taken", juce::dontSendNotification);
    // Calling this with true takes the saving path without a key press. The name is taken, so a
    // question is recorded instead of a file being written.
    editor->finishPresetNaming (true);

    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].anchor, &editor->topBar.presetButton);
    const auto items = itemsOf (menus[0].menu);
    // The section header counts as an item and takes index 0, which is why Replace is at index 1
    // and Cancel at index 2.
    ASSERT_EQ (items.size(), 3u);
    EXPECT_TRUE (items[0].isSectionHeader);
    EXPECT_EQ (items[0].text, "\"Taken\" already exists");
    EXPECT_EQ (items[1].itemID, 1);
    EXPECT_EQ (items[1].text, "Replace");
    EXPECT_EQ (items[2].itemID, 2);
    EXPECT_EQ (items[2].text, "Cancel");

    // Cancel and dismissing keep the file.
    menus[0].done (2);
    // JUCE reports 0 for a menu closed without a choice. The recorded callback is called three
    // times here, so it has to stay usable after each answer.
    menus[0].done (0);
    EXPECT_EQ (file.loadFileAsString(), original);
    EXPECT_FALSE (p.isUserPresetActive());

    menus[0].done (1);
    EXPECT_NE (file.loadFileAsString(), original);
    EXPECT_TRUE (file.loadFileAsString().contains ("77"));
    EXPECT_TRUE (p.isUserPresetActive());
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), "Taken");

    // The editor may close while the question is open: the answer then does nothing.
    pumpMessages();
    editor->beginPresetNaming();
    editor->presetNameEditor->setText ("Taken", juce::dontSendNotification);
    editor->finishPresetNaming (true);
    // The recorder keeps earlier menus, so the second question is entry 1 and the count is 2.
    ASSERT_EQ (menus.size(), 2u);
    // A copy of the callback is held here so that it can be called after the editor has been
    // destroyed.
    auto answer = menus[1].done;
    editor.reset();
    const auto saved = file.loadFileAsString();
    // The parameter belongs to the processor, which outlives the editor. With the amount now at
    // 12, an answer that still saved would change the file and fail the comparison.
    amount->setValueNotifyingHost (amount->convertTo0to1 (12.0f));
    answer (1);
    EXPECT_EQ (file.loadFileAsString(), saved);
    EXPECT_TRUE (alerts.isEmpty());
}

TEST_F (PresetNaming, AnUnwritableFolderShowsTheAlertAndChangesNothing)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    const auto name = p.getPresetName();

    // A file where the folder should be: the folder can never be created.
    ASSERT_TRUE (folder.getParentDirectory().createDirectory());
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    editor->beginPresetNaming();
    typeAndPress (*editor, "Anything", juce::KeyPress::returnKey);
    pumpMessages();

    ASSERT_EQ (alerts.size(), 1);
    // The recorder joins title and message with a bar, so "Voren" is the alert's title and the
    // rest is its message.
    EXPECT_EQ (alerts[0], "Voren|The preset could not be saved in\n" + folder.getFullPathName());
    EXPECT_EQ (p.getPresetName(), name);
    EXPECT_FALSE (p.isUserPresetActive());
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), name);
    // The file in the way must survive the failed save; it is neither deleted nor replaced by a
    // folder.
    EXPECT_TRUE (folder.existsAsFile());
}

TEST_F (PresetMenu, ListsFactoryAndUserPresetsWithTicks)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    const auto factoryCount = (int) VorenAudioProcessor::getFactoryPresets().size();

    {
        // An empty file list stands for a user with no presets, which yields one disabled
        // placeholder entry.
        const auto menu = editor->buildPresetMenu ({});
        const auto* none = findItem (menu, Editor::presetNone);
        ASSERT_NE (none, nullptr);
        EXPECT_EQ (none->text, "(none yet)");
        EXPECT_FALSE (none->isEnabled);

        int ticked = 0;
        for (int i = 0; i < factoryCount; ++i)
        {
            // Factory items use the program index plus 1, since a menu id of 0 means that nothing
            // was chosen. Program 0 therefore has id 1.
            const auto* item = findItem (menu, i + 1);
            ASSERT_NE (item, nullptr);
            EXPECT_EQ (item->text, p.getProgramName (i));
            ticked += item->isTicked ? 1 : 0;
        }
        EXPECT_EQ (ticked, 1);
        EXPECT_TRUE (findItem (menu, p.getCurrentProgram() + 1)->isTicked);

        // Starting at true makes the test fail as well when no "Delete preset" entry is found. The
        // loop sees the top level only, where that entry sits.
        bool deleteEnabled = true;
        for (const auto& item : itemsOf (menu))
            if (item.text == "Delete preset")
                deleteEnabled = item.isEnabled;
        EXPECT_FALSE (deleteEnabled);
    }

    // Saved in reverse order, so the expected listing with "A Sound" first cannot come from the
    // order of saving. "A Sound" is saved last and is therefore the active, ticked one.
    ASSERT_TRUE (p.saveUserPreset ("b Sound"));
    ASSERT_TRUE (p.saveUserPreset ("A Sound"));
    const auto files = p.userPresets();
    ASSERT_EQ (files.size(), 2);

    const auto menu = editor->buildPresetMenu (files);
    EXPECT_EQ (findItem (menu, Editor::presetNone), nullptr);
    // User items are numbered by position in the list passed in: the base is file 0, "A Sound",
    // and base plus 1 is file 1, "b Sound". The delete items count the same way from their own
    // base.
    EXPECT_EQ (findItem (menu, Editor::presetUserBase)->text, "A Sound");
    EXPECT_TRUE (findItem (menu, Editor::presetUserBase)->isTicked);
    EXPECT_FALSE (findItem (menu, Editor::presetUserBase + 1)->isTicked);
    EXPECT_EQ (findItem (menu, Editor::presetDeleteBase + 1)->text, "b Sound");

    for (int i = 0; i < factoryCount; ++i)
        EXPECT_FALSE (findItem (menu, i + 1)->isTicked) << i; // a user preset is active

    EXPECT_NE (findItem (menu, Editor::presetSave), nullptr);
    EXPECT_NE (findItem (menu, Editor::presetShowFolder), nullptr);
}

TEST_F (PresetMenu, ResultsLoadDeleteSaveAndReveal)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    // Id 3 is the factory preset at index 2, because ids start at 1.
    editor->presetMenuResult (3, {});
    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), p.getProgramName (2));

    ASSERT_TRUE (p.saveUserPreset ("Keep"));
    // Going back to a factory preset first makes the following load visible in both the name and
    // the user flag.
    p.applyPreset (0);
    // This list is a snapshot that the menu ids index into. It still names "Keep" after the file
    // is deleted, which lets the test check that the file is gone.
    auto files = p.userPresets();
    editor->presetMenuResult (Editor::presetUserBase, files);
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), "Keep");
    EXPECT_TRUE (p.isUserPresetActive());

    // Deleting moves the file to the trash and clears the user flag; the name stays.
    ASSERT_TRUE (home.getChildFile (".local/share/Trash/files").createDirectory());
    editor->presetMenuResult (Editor::presetDeleteBase, files);
    EXPECT_FALSE (files[0].exists());
    EXPECT_FALSE (p.isUserPresetActive());
    EXPECT_EQ (editor->topBar.presetButton.getButtonText(), "Keep");

    // Ids out of range of the listed files do nothing.
    editor->presetMenuResult (Editor::presetUserBase + 5, files);
    // Id 0 is a dismissed menu and must not be taken for a factory preset.
    editor->presetMenuResult (0, files);

    editor->presetMenuResult (Editor::presetShowFolder, files);
    EXPECT_TRUE (folder.isDirectory());
    EXPECT_EQ (opened, juce::StringArray (folder.getFullPathName()));

    editor->presetMenuResult (Editor::presetSave, files);
    EXPECT_NE (editor->presetNameEditor, nullptr);

    // The menu is shown on the preset name, and answered only while the editor exists.
    editor->showPresetMenu();
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].anchor, &editor->topBar.presetButton);
    auto answer = menus[0].done;
    editor.reset();
    // Id 1 would load the first factory preset through the editor. No expectation follows; the
    // point is that the call returns without using the destroyed editor.
    answer (1);
}

TEST_F (HelpMenu, ItemsInOrder)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    const auto menu = editor->buildHelpMenu();
    const auto items = itemsOf (menu);

    ASSERT_FALSE (items.empty());
    EXPECT_TRUE (items[0].isSectionHeader);
    // The dash is given as UTF-8 bytes, so the text goes through fromUTF8; a plain char pointer
    // would be read by juce::String as ASCII.
    EXPECT_EQ (items[0].text, juce::String::fromUTF8 ("Voren " VOREN_VERSION_STRING " \xe2\x80\x94 Dynamic Spectral Unmasker"));
    EXPECT_EQ (items[1].itemID, Editor::helpManual);
    EXPECT_EQ (items[1].text, "User manual (PDF)");

    for (int id = 1; id <= 8; ++id)
    {
        const auto* line = findItem (menu, id);
        ASSERT_NE (line, nullptr) << id;
        EXPECT_FALSE (line->isEnabled) << id;
    }

    EXPECT_NE (findItem (menu, Editor::helpTooltips), nullptr);
    EXPECT_EQ (findItem (menu, Editor::helpDefaultSize)->text, "Default size");
    EXPECT_EQ (findItem (menu, Editor::helpSaveSize)->text, "Save current size as default");
    // The trailing space fixes where the version ends: a menu showing 1.20 would not pass for a
    // build of 1.2.
    EXPECT_TRUE (findItem (menu, Editor::helpVersion)->text.startsWith ("Version " VOREN_VERSION_STRING " "));
    EXPECT_FALSE (findItem (menu, Editor::helpVersion)->isEnabled);
    EXPECT_EQ (findItem (menu, Editor::helpSeries)->text, juce::String::fromUTF8 ("Lorvane DSP \xc2\xb7 Veltris Series"));
    EXPECT_EQ (items.back().itemID, Editor::helpSeries);

    int separators = 0;
    for (const auto& item : items)
        separators += item.isSeparator ? 1 : 0;
    EXPECT_EQ (separators, 5);
}

TEST_F (HelpMenu, TooltipSwitchIsSharedAndRemembered)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);
    // The temporary menu lives until the end of the statement, so the item that findItem points to
    // can be read here, but the pointer must not be kept.
    const bool initially = findItem (editor->buildHelpMenu(), Editor::helpTooltips)->isTicked;
    EXPECT_EQ (editor->tooltipWindow != nullptr, initially);

    editor->helpMenuResult (Editor::helpTooltips);
    EXPECT_EQ (editor->tooltipWindow != nullptr, ! initially);
    EXPECT_EQ (findItem (editor->buildHelpMenu(), Editor::helpTooltips)->isTicked, ! initially);
    // The fallback passed is the old state, so a switch that was never stored would return it and
    // fail the check.
    EXPECT_EQ (lorvane::surface::Prefs::getBool ("Voren", "tooltips", initially), ! initially);

    {
        // The second editor opens while the first is still alive and must pick up the stored
        // setting when it is built.
        auto second = makeEditor (p);
        EXPECT_EQ (second->tooltipWindow != nullptr, ! initially);
    }

    editor->helpMenuResult (Editor::helpTooltips); // back as it was for the other tests
    EXPECT_EQ (editor->tooltipWindow != nullptr, initially);
}

TEST_F (HelpMenu, WindowSizesAndManual)
{
    VorenAudioProcessor p;
    auto editor = makeEditor (p);

    // Without a display the default is 780.
    EXPECT_FALSE (findItem (editor->buildHelpMenu(), Editor::helpDefaultSize)->isTicked);
    editor->helpMenuResult (Editor::helpDefaultSize);
    EXPECT_EQ (editor->getWidth(), 780);
    EXPECT_EQ (editor->getHeight(), 591);
    EXPECT_TRUE (findItem (editor->buildHelpMenu(), Editor::helpDefaultSize)->isTicked);
    // A saved width of 0 means that none is stored, so choosing the default size also forgets an
    // earlier saved size.
    EXPECT_EQ (editor->windowSize.savedWidth, 0);

    editor->setSize (900, Editor::heightForWidth (900));
    EXPECT_FALSE (findItem (editor->buildHelpMenu(), Editor::helpSaveSize)->isTicked);
    editor->helpMenuResult (Editor::helpSaveSize);
    EXPECT_EQ (editor->windowSize.savedWidth, 900);
    EXPECT_TRUE (findItem (editor->buildHelpMenu(), Editor::helpSaveSize)->isTicked);

    {
        VorenAudioProcessor fresh;
        // Built directly, because makeEditor would set the design size and hide the width being
        // tested. The new processor brings no width of its own, so the saved 900 applies.
        Editor reopened (fresh);
        EXPECT_EQ (reopened.getWidth(), 900);
    }

    editor->helpMenuResult (Editor::helpManual);
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (opened[0], "https://lorvane.com/manuals/Voren-Manual.pdf");

    // The enumerators are cast to int because the braced list needs a single element type.
    for (const int inert : { 0, 1, 8, (int) Editor::helpVersion, (int) Editor::helpSeries })
        editor->helpMenuResult (inert);
    // The count is still 1 from the manual, so none of the inert ids opened anything.
    EXPECT_EQ (opened.size(), 1);
    EXPECT_EQ (editor->getWidth(), 900);

    editor->showHelpMenu();
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].anchor, &editor->topBar.helpButton);
}
} // namespace
