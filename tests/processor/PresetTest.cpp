/*
 * Checks how a sound, the subset of parameters that presets and the A/B slots share, is captured,
 * applied, stored and stepped through. The slot and factory preset tests work in memory, while
 * those on the PresetFolder fixture read and write real files under a temporary HOME. Loading goes
 * from an XML file to parameter values, and saving goes the other way. Both also change the preset
 * name and the user preset flag, so tests check that state along with the values. Failed loads and
 * saves must leave values and state as they were.
 */
#include <processor/ParameterIds.h>
#include <processor/VorenAudioProcessor.h>

#include <gtest/gtest.h>

#include "ParameterAccess.h"

#include <TestHome.h>

#include <csignal>
#include <sys/resource.h>

namespace ids = voren::ids;

using processortest::plain;
using processortest::setPlain;

namespace
{

/** Every test starts with an empty preset folder inside the test's HOME. */
struct PresetFolder : ::testing::Test
{
    // A fatal failure in here keeps the test body from running, so no test touches files before
    // the folder is known to lie inside the test's HOME.
    void SetUp() override
    {
        juce::MessageManager::getInstance();
        // Must come before getPresetFolder, so that the folder is looked up with the test's HOME
        // in place.
        home.enter ({});
        // A fatal assertion inside enter only returns from enter itself; this check passes the
        // failure on and ends SetUp.
        ASSERT_FALSE (HasFatalFailure());

        folder = VorenAudioProcessor::getPresetFolder();
        // Tests overwrite and delete things in this folder, so a path outside the test's HOME must
        // stop them here, or they would work on the user's real presets.
        ASSERT_TRUE (folder.isAChildOf (home.folder)) << folder.getFullPathName();
    }

    void TearDown() override { home.leave(); }

    // Creates the folder on demand, since a test starts without one, and replaces a file of the
    // same name. The returned file can go straight to loadUserPreset.
    juce::File write (const juce::String& fileName, const juce::String& content)
    {
        folder.createDirectory();
        auto f = folder.getChildFile (fileName);
        f.replaceWithText (content);
        return f;
    }

    TestHome home;
    juce::File folder;
};

/** While it lives, no file of this process may grow beyond roomBytes: a write past the limit
    fails with EFBIG (the signal that would otherwise end the process is ignored meanwhile). */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t roomBytes)
    {
        // The signal is ignored before the limit drops, so there is no moment at which a write
        // could end the process.
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        active = getrlimit (RLIMIT_FSIZE, &previous) == 0;

        rlimit limited = previous;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limited.rlim_cur = roomBytes;
        active = active && setrlimit (RLIMIT_FSIZE, &limited) == 0;
    }

    // Undoes the steps in reverse: the limit goes back up before the old handler returns. The
    // limit is touched only if the constructor managed to set it.
    ~FileSizeLimit()
    {
        if (active)
            setrlimit (RLIMIT_FSIZE, &previous);

        std::signal (SIGXFSZ, previousHandler);
    }

    // Callers must check this first: without a limit in force, a save would simply succeed.
    bool isActive() const { return active; }

private:
    rlimit previous {};
    bool active = false;
    void (*previousHandler) (int) = nullptr;
};
} // namespace

TEST (SoundSlots, SoundIsThirteenParametersInOrder)
{
    VorenAudioProcessor p;

    // Engine, listen, delta and bypass are real parameters that don't belong to a sound; the last
    // two entries are not parameters at all.
    for (auto* id : { ids::listen, ids::engine, ids::delta, ids::bypass, "nonsense", "" })
        EXPECT_FALSE (VorenAudioProcessor::isSoundParameter (id)) << id;

    const auto sound = p.captureSound();
    ASSERT_EQ (sound.getType().toString(), "SOUND");
    ASSERT_EQ (sound.getNumProperties(), 13);

    // The order counts as well as the values, since the loop compares by property index and saved
    // files list their attributes in the same order.
    const std::pair<const char*, double> expected[] = { { ids::amount, 50 }, { ids::attack, 5 }, { ids::release, 150 }, { ids::lowcut, 20 }, { ids::highcut, 20000 }, { ids::tilt, 0 }, { ids::mode, 0 }, { ids::mix, 100 }, { ids::psycho, 0 }, { ids::intrim, 0 }, { ids::output, 0 }, { ids::lookahead, 0 }, { ids::focus, 1 } };

    for (int i = 0; i < 13; ++i)
    {
        EXPECT_EQ (sound.getPropertyName (i).toString(), expected[i].first);
        EXPECT_DOUBLE_EQ ((double) sound.getProperty (expected[i].first), expected[i].second);
    }
}

TEST (SoundSlots, ApplyingSetsOnlyWhatTheTreeNamesWithinRange)
{
    VorenAudioProcessor p;
    // The tree's type is arbitrary on purpose: applySound goes by the property names, not by the
    // type.
    juce::ValueTree partial ("ANYTHING");
    partial.setProperty (ids::amount, 20.0, nullptr);
    partial.setProperty (ids::release, 5000.0, nullptr);
    partial.setProperty (ids::engine, 0.0, nullptr); // not a sound parameter: ignored
    p.applySound (partial);

    EXPECT_FLOAT_EQ (plain (p, ids::amount), 20.0f);
    // 5000 lies above the release range and stops at its upper end, 2000.
    EXPECT_FLOAT_EQ (plain (p, ids::release), 2000.0f);
    // Not named in the tree, so it keeps its default.
    EXPECT_FLOAT_EQ (plain (p, ids::attack), 5.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::engine), 1.0f);
}

TEST (SoundSlots, ABSwitchingStoresAndRestoresSounds)
{
    VorenAudioProcessor p;
    p.selectSoundSlot (1); // B starts as a copy of A
    EXPECT_TRUE (p.activeSlot.load());
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 50.0f);

    // Only the amount is part of a sound. Leaving B stores 80 there and brings back A's 50, while
    // engine and delta keep the values set here.
    setPlain (p, ids::amount, 80.0f);
    setPlain (p, ids::engine, 0.0f);
    setPlain (p, ids::delta, 1.0f);
    p.selectSoundSlot (0);
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 50.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::engine), 0.0f); // not part of a sound
    EXPECT_FLOAT_EQ (plain (p, ids::delta), 1.0f);

    p.selectSoundSlot (0); // already live: nothing stored, nothing applied
    setPlain (p, ids::amount, 10.0f);
    // A is already live, so this changes nothing. Applying A's stored sound again would bring back
    // 50 instead of 10.
    p.selectSoundSlot (7); // anything but 1 means A
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 10.0f);

    // Leaving A stores its current 10, not the 50 from before, which the return to A below
    // confirms.
    p.selectSoundSlot (1);
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 80.0f);
    p.selectSoundSlot (0);
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 10.0f);
}

TEST (FactoryPresets, ProgramsApplyTheirValuesAndLeaveTheRest)
{
    VorenAudioProcessor p;
    ASSERT_EQ (p.getNumPrograms(), 8);
    EXPECT_EQ (p.getProgramName (7), "Aggressive Cut");
    // Valid indices run from 0 to 7; on either side the name is empty.
    EXPECT_EQ (p.getProgramName (8), "");
    EXPECT_EQ (p.getProgramName (-1), "");
    // Factory names are fixed, so a host's rename has no effect.
    p.changeProgramName (0, "Renamed");
    EXPECT_EQ (p.getProgramName (0), "Default");

    // Moves these away from their defaults, so the table below can tell what a preset resets
    // (listen and delta) from what it leaves alone (engine, trim and bypass).
    setPlain (p, ids::engine, 0.0f);
    setPlain (p, ids::intrim, 6.0f);
    setPlain (p, ids::bypass, 1.0f);
    setPlain (p, ids::listen, 1.0f);
    setPlain (p, ids::delta, 1.0f);
    p.setCurrentProgram (2);

    struct Expect { const char* id; float value; };
    const Expect vocalClarity[] = { { ids::amount, 34 }, { ids::attack, 8 }, { ids::release, 200 }, { ids::tilt, 20 }, { ids::lowcut, 200 }, { ids::highcut, 6000 }, { ids::mode, 0 }, { ids::mix, 100 }, { ids::output, 0 }, { ids::psycho, 1 }, { ids::listen, 0 }, { ids::delta, 0 }, { ids::engine, 0 }, { ids::intrim, 6 }, { ids::bypass, 1 } };

    for (const auto& e : vocalClarity)
        EXPECT_FLOAT_EQ (plain (p, e.id), e.value) << e.id;

    EXPECT_EQ (p.getCurrentProgram(), 2);
    EXPECT_EQ (p.getPresetName(), "Vocal Clarity");
    EXPECT_EQ (p.getPresetRoutingHint(), juce::String (juce::CharPointer_UTF8 ("INSERT ON: MUSIC BUS  \xc2\xb7  SIDECHAIN: LEAD VOCAL")));

    // The "Default" preset equals the parameter defaults.
    VorenAudioProcessor fresh;
    const auto defaults = fresh.captureSound();
    setPlain (p, ids::intrim, 0.0f); // the trim belongs to the routing, presets leave it alone
    p.applyPreset (0);
    // Engine and bypass still differ from the fresh processor here, but a captured sound doesn't
    // include them.
    EXPECT_TRUE (p.captureSound().isEquivalentTo (defaults));

    struct Wrap { int index; const char* name; };
    // Indices wrap around the 8 factory presets: -1 becomes 7 and 9 becomes 1. Index 5 comes last
    // because the mode check after the loop relies on it.
    for (auto [index, name] : { Wrap { -1, "Aggressive Cut" }, Wrap { 9, "Kick vs Bass" }, Wrap { 5, "Master Glue (Mid)" } })
    {
        p.applyPreset (index);
        EXPECT_EQ (p.getPresetName(), name);
    }

    EXPECT_FLOAT_EQ (plain (p, ids::mode), 3.0f);
}

TEST_F (PresetFolder, UserPresetsListInNaturalOrderAndLoad)
{
    VorenAudioProcessor p;
    EXPECT_TRUE (p.userPresets().isEmpty()); // no folder yet

    // The name inside differs from every file name used below, so the test can tell which of the
    // two ends up as the preset name.
    const juce::String sound = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SOUND amount=\"12.0\" release=\"300.0\" name=\"whatever\" plugin=\"Voren\" stateVersion=\"2\"/>\r\n";
    write ("b.voren", sound);
    write ("A 10.voren", sound);
    write ("a 9.voren", sound);
    write ("notes.txt", sound);
    folder.getChildFile ("sub").createDirectory();
    write ("sub/deep.voren", sound);

    const auto files = p.userPresets();
    // The text file and the preset in the subfolder are left out: only .voren files directly in
    // the folder count.
    ASSERT_EQ (files.size(), 3);
    // Case is ignored and digits compare as numbers, so 9 comes before 10. Plain character order
    // would put "A 10" first.
    EXPECT_EQ (files[0].getFileNameWithoutExtension(), "a 9");
    EXPECT_EQ (files[1].getFileNameWithoutExtension(), "A 10");
    EXPECT_EQ (files[2].getFileNameWithoutExtension(), "b");

    setPlain (p, ids::intrim, -3.0f);
    p.loadUserPreset (files[1]);
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 12.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::release), 300.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::intrim), -3.0f); // missing from the file: unchanged
    EXPECT_EQ (p.getPresetName(), "A 10");         // the file name, not the name inside
    EXPECT_TRUE (p.isUserPresetActive());
    EXPECT_EQ (p.getPresetRoutingHint(), "");
    EXPECT_EQ (p.getCurrentProgram(), 0);

    p.userPresetDeleted ("a 10"); // names compare exactly
    EXPECT_TRUE (p.isUserPresetActive());
    // Clears the active flag only; the name stays on show and the values are not reset.
    p.userPresetDeleted ("A 10");
    EXPECT_FALSE (p.isUserPresetActive());
    EXPECT_EQ (p.getPresetName(), "A 10");
}

TEST_F (PresetFolder, ForeignOrBrokenFilesAreIgnored)
{
    VorenAudioProcessor p;
    // In turn: a wrong root tag, a plugin name in the wrong case, no plugin name, and then text
    // that doesn't parse. Where an amount is present it is 12, so a wrongly accepted file would
    // move it from the default 50.
    const juce::String cases[] = {
        "<PARAMETERS amount=\"12.0\" plugin=\"Voren\"/>",
        "<SOUND amount=\"12.0\" plugin=\"voren\"/>",
        "<SOUND amount=\"12.0\"/>",
        "<SOUND amount=\"12.0\" plugin=\"Vor", // cut off inside an attribute
        "not xml at all",
        "",
    };

    for (const auto& content : cases)
    {
        p.loadUserPreset (write ("x.voren", content));
        EXPECT_FLOAT_EQ (plain (p, ids::amount), 50.0f) << content;
        EXPECT_FALSE (p.isUserPresetActive()) << content;
    }

    p.loadUserPreset (folder.getChildFile ("missing.voren"));
    p.loadUserPreset (folder); // a folder, not a file

    // Non-numeric and absurd values are limited by the parameters' ranges.
    p.loadUserPreset (write ("odd.voren", "<SOUND amount=\"lots\" release=\"1e30\" attack=\"-5\" plugin=\"Voren\"/>"));
    // Text without a number reads as 0, which is within the amount's range. The other two stop at
    // the ends of theirs: 1e30 at 2000 and -5 at 0.1.
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 0.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::release), 2000.0f);
    EXPECT_FLOAT_EQ (plain (p, ids::attack), 0.1f);

    // A very large file is not a preset.
    juce::String big = "<SOUND plugin=\"Voren\" amount=\"70\" pad=\"";
    // The padding adds 2097152 characters to an otherwise valid preset, so size is the only reason
    // to turn it down.
    big << juce::String::repeatedString ("x", 2 * 1024 * 1024) << "\"/>";
    p.loadUserPreset (write ("big.voren", big));
    // Still the 0 from the file before, not the 70 in this one.
    EXPECT_FLOAT_EQ (plain (p, ids::amount), 0.0f);
}

TEST (UserPresets, LegalNamesNeverLeaveTheFolder)
{
    struct Case { juce::String in, out; };
    // Illegal characters go first and leading dots and spaces after them: "../../etc/passwd"
    // becomes "....etcpasswd" and then "etcpasswd". The result holds at most 64 characters. In the
    // last case the 160 characters are cut to 128 before the 100 dots go, which leaves 28.
    const Case cases[] = {
        { "  My Sound  ", "My Sound" },
        { "Kick/Bass: take 2?", "KickBass take 2" },
        { "...hidden", "hidden" },
        { ". . x", "x" },
        { "???", "" },
        { "   ", "" },
        { "../../etc/passwd", "etcpasswd" },
        { "..\\..\\evil", "evil" },
        { juce::String::repeatedString ("a", 70), juce::String::repeatedString ("a", 64) },
        { "ends with a dot.", "ends with a dot." },
        { juce::String::repeatedString (".", 100) + juce::String::repeatedString ("b", 60), juce::String::repeatedString ("b", 28) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VorenAudioProcessor::legalPresetName (c.in), c.out) << c.in;
}

TEST_F (PresetFolder, SavingWritesTheSoundAndStepsAcrossAllPresets)
{
    VorenAudioProcessor p;
    // Nothing is left of this name, so the save fails before it even creates the folder.
    EXPECT_FALSE (p.saveUserPreset ("???"));
    EXPECT_FALSE (folder.exists());

    setPlain (p, ids::amount, 77.0f);
    ASSERT_TRUE (p.saveUserPreset ("  Bass/Kick  "));
    const auto file = folder.getChildFile ("BassKick.voren");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_TRUE (p.isUserPresetActive());
    EXPECT_EQ (p.getPresetName(), "BassKick");

    const auto text = file.loadFileAsString();
    // Compares the exact header, including the CRLF line end, which parsing the XML wouldn't show.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "SOUND");
    EXPECT_EQ (xml->getStringAttribute ("plugin"), "Voren");
    EXPECT_EQ (xml->getIntAttribute ("stateVersion"), 2);
    EXPECT_EQ (xml->getStringAttribute ("name"), "BassKick");
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute (ids::amount), 77.0);
    // The sound's values come first, in capture order, with output at index 10. The name, plugin
    // and version attributes must not push them back.
    EXPECT_EQ (xml->getAttributeName (0), ids::amount);
    EXPECT_EQ (xml->getAttributeName (10), ids::output);

    // With BassKick there are now three user presets, listed as Alpha, BassKick, Zeta. They follow
    // the 8 factory presets in one ring that stepPreset walks.
    ASSERT_TRUE (p.saveUserPreset ("Zeta"));
    ASSERT_TRUE (p.saveUserPreset ("Alpha"));

    // From "Default", one step back is the last user preset; from there one step on is "Default".
    p.applyPreset (0);
    p.stepPreset (-1);
    EXPECT_EQ (p.getPresetName(), "Zeta");
    p.stepPreset (+1);
    EXPECT_EQ (p.getPresetName(), "Default");
    p.applyPreset (7);
    p.stepPreset (+1);
    EXPECT_EQ (p.getPresetName(), "Alpha");

    // The active preset's file vanished: stepping continues from the last factory preset.
    folder.getChildFile ("Alpha.voren").deleteFile();
    // The last factory preset applied was 7, so the next step leads to the first user preset; with
    // Alpha gone that is BassKick.
    p.userPresetDeleted ("Alpha");
    p.stepPreset (+1);
    EXPECT_EQ (p.getPresetName(), "BassKick");
}

TEST_F (PresetFolder, StepWrapsWithinFactoryPresetsWithoutUserPresets)
{
    VorenAudioProcessor p;
    p.applyPreset (7);
    // With no user presets the ring holds just the 8 factory ones, so 7 steps on to 0 and 0 steps
    // back to 7.
    p.stepPreset (+1);
    EXPECT_EQ (p.getPresetName(), "Default");
    p.stepPreset (-1);
    EXPECT_EQ (p.getPresetName(), "Aggressive Cut");
}

TEST_F (PresetFolder, AFailedSaveKeepsTheOldFileAndThePresetState)
{
    VorenAudioProcessor p;
    ASSERT_TRUE (p.saveUserPreset ("Keep"));
    const auto before = folder.getChildFile ("Keep.voren").loadFileAsString();
    // Moves the preset state and a value away from what "Keep" holds, so an overwritten file or a
    // changed name would show below.
    p.applyPreset (3);
    setPlain (p, ids::amount, 1.0f);

    // The file system refuses the new content, as a full disk does: with no room at all, or with
    // room for only the first bytes of the file. A size limit stops every user, root included
    // (which permissions would not).
    struct Case
    {
        const char* what;
        rlim_t roomBytes;
    };

    const Case cases[] = { { "no room at all", 0 }, { "room for the first bytes only", 64 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        bool saved = false;
        {
            // Lives in its own block, so the normal limit is back before the checks read files or
            // report failures.
            const FileSizeLimit limit (c.roomBytes);
            ASSERT_TRUE (limit.isActive());
            saved = p.saveUserPreset ("Keep");
        }

        EXPECT_FALSE (saved);
        EXPECT_EQ (folder.getChildFile ("Keep.voren").loadFileAsString(), before);
        // Counts folders as well as files: only Keep.voren may remain, with no temporary file
        // beside it.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "a partial file was left behind";
        EXPECT_EQ (p.getPresetName(), "Podcast Ducking");
        EXPECT_FALSE (p.isUserPresetActive());
    }

    // A file standing where the folder should be: the folder cannot be created.
    folder.deleteRecursively();
    // Makes sure the parent exists, so the file can be put exactly where the preset folder would
    // go.
    folder.getParentDirectory().createDirectory();
    folder.replaceWithText ("in the way");
    EXPECT_FALSE (p.saveUserPreset ("New"));
    EXPECT_EQ (p.getPresetName(), "Podcast Ducking");
    folder.deleteFile();
}
