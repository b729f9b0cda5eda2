#pragma once

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

/** A HOME of the running test's own, inside the one ctest gives the test program (ctest runs
    tests side by side), so preset folders and settings files start empty and no real user's
    files are ever touched. Call enter() in SetUp and leave() in TearDown. */
class TestHome
{
public:
    /** Creates the folder "<prefix><suite>.<test>" inside ctest's HOME and points HOME at it; a
        fatal test failure when the program is not run under ctest's HOME. */
    void enter (const juce::String& prefix)
    {
        const juce::File testHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
        ASSERT_TRUE (testHome.getFullPathName().contains ("/tests/home")) << testHome.getFullPathName();

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto name = prefix + info->test_suite_name() + "." + info->name();
        folder = testHome.getChildFile (name.replaceCharacter ('/', '_')); // parametrised names hold slashes
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
        previous = testHome.getFullPathName();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    /** Gives HOME back and removes the folder, unless keepFolder asks to leave it for a look. */
    void leave (bool keepFolder = false)
    {
        if (previous.isEmpty())
            return;

        if (! keepFolder)
            folder.deleteRecursively();

        setenv ("HOME", previous.toRawUTF8(), 1);
        previous.clear();
    }

    juce::File folder;

private:
    juce::String previous;
};
