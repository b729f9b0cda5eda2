#pragma once

#include "ui/UiTestSupport.h"

#include <editor/VorenAudioProcessorEditor.h>

#include <TestHome.h>

#include <MessageLoopStep.h>

namespace editortest
{
/** Delivers every message already posted to the message thread, and those they post in turn. */
inline void pumpMessages()
{
    for (int i = 0; i < 1000; ++i) // a bound against a message that keeps posting itself
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            return;
}

/** Every test gets a HOME of its own inside the one ctest gives the program (ctest runs tests
    side by side), so preset files and preferences start empty. */
struct EditorHome : ::testing::Test
{
    void SetUp() override
    {
        testHome.enter ("editor.");
        ASSERT_FALSE (HasFatalFailure());
        home = testHome.folder;

        folder = VorenAudioProcessor::getPresetFolder();
        ASSERT_TRUE (folder.isAChildOf (home)) << folder.getFullPathName();
    }

    void TearDown() override
    {
        pumpMessages();
        testHome.leave();
    }

    /** An editor on processor at the design size, with the desktop seams recording instead of
        showing anything. */
    std::unique_ptr<VorenAudioProcessorEditor> makeEditor (VorenAudioProcessor& processor)
    {
        auto editor = std::make_unique<VorenAudioProcessorEditor> (processor);
        editor->stopTimer();
        editor->presentMenu = [this] (const juce::PopupMenu& menu, juce::Component& anchor, std::function<void (int)> done)
        {
            menus.push_back ({ menu, &anchor, std::move (done) });
        };
        editor->presentAlert = [this] (const juce::String& title, const juce::String& message)
        { alerts.add (title + "|" + message); };
        editor->openDocument = [this] (const juce::String& what)
        {
            opened.add (what);
            return false;
        };
        editor->setSize (VorenAudioProcessorEditor::designWidth, VorenAudioProcessorEditor::designHeight);
        return editor;
    }

    struct ShownMenu
    {
        juce::PopupMenu menu;
        juce::Component* anchor;
        std::function<void (int)> done;
    };

    juce::File home, folder;
    TestHome testHome;
    std::vector<ShownMenu> menus;
    juce::StringArray alerts, opened;
};

/** The items of a menu, top level only, in order. */
inline std::vector<juce::PopupMenu::Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<juce::PopupMenu::Item> items;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        items.push_back (it.getItem());

    return items;
}

/** The item with this id (searching submenus too); null when there is none. */
inline const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, int id)
{
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID == id && ! it.getItem().isSectionHeader && ! it.getItem().isSeparator)
            return &it.getItem();

    return nullptr;
}
} // namespace editortest
