/*
 * Checks how Prefs stores settings on disk, using a home folder that is swapped in before each
 * test and left after it. The fixture works out the settings path inside that home, and its
 * helpers plant file contents, set the file's time back and read the raw bytes. The tests call
 * Prefs::getBool and Prefs::set, then compare the results with the file itself, so that a value, a
 * default and an unwanted rewrite can be told apart. They go from a missing file through normal
 * writes to malformed contents and paths that cannot be written.
 */
#include "SurfaceTestSupport.h"

#include <lorvane/surface/Prefs.h>

#include <TestHome.h>

using lorvane::surface::Prefs;

namespace
{
/** Every test gets a home of its own inside the test HOME (ctest runs tests side by side), so
    the settings file starts absent and no real user's settings are ever touched. */
struct PrefsHome : ::testing::Test
{
    void SetUp() override
    {
        testHome.enter ("prefs.");
        // An ASSERT failing inside a called function returns only from that function, so SetUp has
        // to look for it here before it uses the folder.
        ASSERT_FALSE (HasFatalFailure());
        home = testHome.folder;

        // Worked out after enter(), because the path has to point into the test home. The next
        // check stops the test before anything is written if it does not.
        settings = Prefs::options ("Voren").getDefaultFile();
        ASSERT_TRUE (settings.isAChildOf (home)) << settings.getFullPathName();
    }

    void TearDown() override { testHome.leave(); }

    /** Writes the settings file with the given content, dated an hour ago. */
    void writeSettings (const juce::MemoryBlock& content)
    {
        // A failed ASSERT here leaves only this helper; the test that called it runs on with the
        // failure recorded.
        ASSERT_TRUE (settings.getParentDirectory().createDirectory());
        ASSERT_TRUE (settings.replaceWithData (content.getData(), content.getSize()));
        backdate();
    }

    // The byte count leaves out the terminating null, so the file holds exactly the text.
    void writeSettings (const juce::String& text) { writeSettings (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8())); }

    /** Dates the settings file an hour back, so that any rewrite shows in its time. */
    void backdate() { ASSERT_TRUE (settings.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1))); }

    // A file that cannot be loaded gives an empty block rather than a failure.
    juce::MemoryBlock settingsBytes() const
    {
        juce::MemoryBlock bytes;
        settings.loadFileAsData (bytes);
        return bytes;
    }

    /** The editor's integer read: "windowWidth" with the default 0. */
    static int savedWidth()
    {
        // A new PropertiesFile on each call, so the number comes from the disk and not from an
        // object that still remembers an earlier value.
        const juce::PropertiesFile file (Prefs::options ("Voren"));
        return file.getIntValue ("windowWidth", 0);
    }

    juce::File home, settings;
    TestHome testHome;
};

// The values go in as they are: callers pass whole VALUE elements, with any XML escaping already
// done.
juce::String settingsDocument (const juce::String& values)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n" + values + "</PROPERTIES>\n";
}
} // namespace

TEST_F (PrefsHome, OptionsArePerUserXmlInTheMakersFolderSavedOnlyWhenAsked)
{
    const auto options = Prefs::options ("Voren");
    EXPECT_EQ (options.applicationName, "Voren");
    EXPECT_EQ (options.filenameSuffix, ".settings");
    EXPECT_EQ (options.folderName, "Lorvane DSP");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_EQ (options.processLock, nullptr);

    EXPECT_EQ (settings.getFileName(), "Voren.settings");
    EXPECT_EQ (settings.getParentDirectory().getFileName(), "Lorvane DSP");
}

TEST_F (PrefsHome, WithoutASettingsFileTheDefaultsHoldAndNothingIsWritten)
{
    // Asking with both defaults shows that the answer is the caller's default and not a fixed
    // value.
    EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", true));
    EXPECT_FALSE (Prefs::getBool ("Voren", "tooltips", false));
    EXPECT_EQ (savedWidth(), 0);
    EXPECT_FALSE (settings.exists());
    // Reading must not even create the maker's folder.
    EXPECT_FALSE (settings.getParentDirectory().exists());
}

TEST_F (PrefsHome, AWrittenValueIsReadBackByEveryLaterOpening)
{
    Prefs::set ("Voren", "tooltips", false);
    ASSERT_TRUE (settings.existsAsFile());
    // The default is the opposite of the stored value, so a read that missed the file would fail
    // here.
    EXPECT_FALSE (Prefs::getBool ("Voren", "tooltips", true));

    Prefs::set ("Voren", "windowWidth", 1234);
    EXPECT_EQ (savedWidth(), 1234);
    EXPECT_FALSE (Prefs::getBool ("Voren", "tooltips", true)); // the other key kept

    Prefs::set ("Voren", "tooltips", true);
    EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", false));

    // Another settings name is another file.
    EXPECT_TRUE (Prefs::getBool ("Other", "tooltips", true));

    // The framework's XML properties document, values as text.
    const auto xml = juce::parseXML (settings);
    // Fatal, because the lines below dereference the document.
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
    // Three writes to two keys leave two elements: the second write of "tooltips" replaced the
    // first, and reading under "Other" added nothing here.
    EXPECT_EQ (xml->getNumChildElements(), 2);

    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        EXPECT_EQ (value->getStringAttribute ("val"), value->getStringAttribute ("name") == "tooltips" ? "1" : "1234");
}

TEST_F (PrefsHome, WritingTheSameValueAgainLeavesTheFileAlone)
{
    Prefs::set ("Voren", "tooltips", false);
    Prefs::set ("Voren", "windowWidth", 900);
    // Without this a rewrite could fall within the same tick of the file clock and go unseen. It
    // has to follow the first writes, which would set the time again.
    backdate();
    // Read back from the file rather than computed, since a file system may round the time it is
    // given.
    const auto written = settings.getLastModificationTime();
    const auto bytes = settingsBytes();

    Prefs::set ("Voren", "tooltips", false);
    Prefs::set ("Voren", "windowWidth", 900);
    Prefs::set ("Voren", "windowWidth", "900"); // the same text
    EXPECT_EQ (settings.getLastModificationTime(), written);
    EXPECT_EQ (settingsBytes(), bytes);

    // The counter-check: a changed value does move the time, so the equal times above mean that no
    // write took place.
    Prefs::set ("Voren", "windowWidth", 901);
    EXPECT_NE (settings.getLastModificationTime(), written);
}

TEST_F (PrefsHome, StoredTextsReadAsBooleansByTheirLeadingInteger)
{
    struct Case
    {
        const char* stored;
        bool expected;
    };

    const Case cases[] = {
        { "0", false },
        { "1", true },
        { "7", true },
        { "-2", true },
        { "  3 apples", true },
        { "00", false },
        { "0.9", false }, // leading integer 0
        { "yes", false }, // not a number: 0
        { "true", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        writeSettings (settingsDocument ("  <VALUE name=\"tooltips\" val=\"" + juce::String (c.stored) + "\"/>\n"));
        // The default is the opposite of the expected result, so falling back to it fails. The
        // empty text shows this best: the key is there, so it reads as 0 and false although the
        // default is true.
        EXPECT_EQ (Prefs::getBool ("Voren", "tooltips", ! c.expected), c.expected) << "'" << c.stored << "'";
    }

    // Key names are compared with their case.
    writeSettings (settingsDocument ("  <VALUE name=\"Tooltips\" val=\"0\"/>\n"));
    // Had the key matched regardless of case, the stored 0 would have given false.
    EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", true));
}

TEST_F (PrefsHome, MalformedFilesReadAsDefaultsAndAReadNeverRewritesThem)
{
    // The explicit lengths matter: built as a plain C string, the text that begins with a null
    // byte would be empty.
    const std::string texts[] = {
        "<PROPERTIES><VALUE name=\"tooltips\" val=\"0\"", // cut short
        "not a settings file at all",
        "<?xml version=\"1.0\"?><SETTINGS><VALUE name=\"tooltips\" val=\"0\"/></SETTINGS>", // another root
        std::string ("\0\1\2\3\4\5", 6),
        std::string ("PROP\xff\xff\xff\x7f", 8), // the framework's binary tag with an absurd count
        "\n",
    };

    std::vector<juce::MemoryBlock> cases;

    for (const auto& text : texts)
        cases.emplace_back (text.data(), text.size());

    for (const auto& content : cases)
    {
        writeSettings (content);
        const auto written = settings.getLastModificationTime();

        // The cut-short text and the one with another root both carry a 0 for "tooltips", so a
        // value salvaged from either would show as false.
        EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", true)) << content.toString();
        EXPECT_EQ (savedWidth(), 0) << content.toString();

        EXPECT_EQ (settingsBytes(), content) << content.toString();
        EXPECT_EQ (settings.getLastModificationTime(), written) << content.toString();
    }
}

TEST_F (PrefsHome, AnUnreadableSettingsPathReadsAsDefaultsAndAWriteIsDroppedQuietly)
{
    // A folder where the file should be: it can be neither read nor replaced.
    ASSERT_TRUE (settings.createDirectory());
    // A file inside the folder shows whether the attempted write removed or emptied it.
    const auto inside = settings.getChildFile ("keep");
    ASSERT_TRUE (inside.replaceWithText ("user data"));

    EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", true));
    Prefs::set ("Voren", "tooltips", false);
    // Still the default: the dropped value is not remembered in memory either.
    EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", true));

    EXPECT_TRUE (settings.isDirectory());
    EXPECT_EQ (inside.loadFileAsString(), "user data");
}

TEST_F (PrefsHome, AWriteToAFolderThatCannotBeCreatedIsDroppedQuietly)
{
    // A plain file where the maker's folder should be.
    ASSERT_TRUE (settings.getParentDirectory().replaceWithText ("in the way"));

    Prefs::set ("Voren", "tooltips", false);
    EXPECT_TRUE (Prefs::getBool ("Voren", "tooltips", true));
    EXPECT_EQ (settings.getParentDirectory().loadFileAsString(), "in the way");
}
