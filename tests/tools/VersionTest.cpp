// One version everywhere: every place that shows Voren's version to a user shows the project's
// (CMakeLists.txt), as the user sees it. The plug-ins as a host reads them (JUCE's VST3 and LV2
// hosting, and the LV2 description through lilv, as Ardour or Carla read it), the editor's help
// menu, voren-render --version, CHANGELOG.md's newest heading and, once scripts/package has made
// one, the Debian package.

#include <juce_audio_processors/juce_audio_processors.h>

#include <LilvHandles.h>
#include <PluginScan.h>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

namespace
{
const juce::String projectVersion { VOREN_PROJECT_VERSION };

/** The project version's parts: major, minor, patch. */
juce::StringArray versionParts()
{
    return juce::StringArray::fromTokens (projectVersion, ".", "");
}

struct RunResult
{
    int status = -1;
    juce::String output; // standard output and standard error
};

RunResult run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    RunResult result;

    if (! process.start (command))
    {
        ADD_FAILURE() << "cannot start " << command.joinIntoString (" ");
        return result;
    }

    result.output = process.readAllProcessOutput();

    if (! process.waitForProcessToFinish (60000))
        ADD_FAILURE() << command.joinIntoString (" ") << " did not finish within 60 s";

    result.status = (int) process.getExitCode();
    return result;
}

class JuceEnvironment : public testing::Environment
{
public:
    void SetUp() override { initialiser = std::make_unique<juce::ScopedJuceInitialiser_GUI>(); }
    void TearDown() override { initialiser.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> initialiser;
};

[[maybe_unused]] testing::Environment* const juceEnvironment = testing::AddGlobalTestEnvironment (new JuceEnvironment);

TEST (Version, TheProjectVersionHasThreeNumbers)
{
    const auto parts = versionParts();
    ASSERT_EQ (parts.size(), 3) << projectVersion;

    for (const auto& part : parts)
        EXPECT_TRUE (part.containsOnly ("0123456789") && part.isNotEmpty()) << projectVersion;
}

// What a VST3 host lists: the version in the module's class info, as JUCE's hosting reads it.
TEST (Version, TheVst3PluginAsAHostReadsIt)
{
    juce::VST3PluginFormat format;
    const auto found = pluginscan::scanVst3 (format, VOREN_VST3_BUNDLE);

    ASSERT_EQ (found.size(), 1) << VOREN_VST3_BUNDLE;
    EXPECT_EQ (found[0]->name, "Voren");
    EXPECT_EQ (found[0]->version, projectVersion);
}

// What an LV2 host reads from the bundle's description: lv2:minorVersion and lv2:microVersion (by
// LV2's rule an even minor version is a release) and the release's doap:revision, through lilv.
TEST (Version, TheLv2DescriptionAsLilvReadsIt)
{
    using lilvhandles::Node;

    // Only the built bundle: an installed copy of the plug-in cannot stand in for it.
    lilvhandles::World world { lilv_world_new() };
    Node bundle { lilv_new_file_uri (world.get(), nullptr, (std::string (VOREN_LV2_BUNDLE) + "/").c_str()) };
    lilv_world_load_bundle (world.get(), bundle.get());

    Node uri { lilv_new_uri (world.get(), VOREN_LV2_URI) };
    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri.get());
    ASSERT_NE (plugin, nullptr) << "no plug-in " << VOREN_LV2_URI << " in " << VOREN_LV2_BUNDLE;
    ASSERT_GT (lilv_plugin_get_num_ports (plugin), 0u); // loads dsp.ttl, named in the manifest

    const auto value = [&] (const LilvNode* subject, const char* predicate) -> Node
    {
        Node p { lilv_new_uri (world.get(), predicate) };
        return Node { lilv_world_get (world.get(), subject, p.get(), nullptr) };
    };

    const auto minor = value (uri.get(), LILV_NS_LV2 "minorVersion");
    const auto micro = value (uri.get(), LILV_NS_LV2 "microVersion");
    ASSERT_NE (minor, nullptr) << "no lv2:minorVersion";
    ASSERT_NE (micro, nullptr) << "no lv2:microVersion";
    ASSERT_TRUE (lilv_node_is_int (minor.get()) && lilv_node_is_int (micro.get()));

    const auto parts = versionParts();
    ASSERT_EQ (parts.size(), 3);
    EXPECT_EQ (lilv_node_as_int (minor.get()), parts[1].getIntValue());
    EXPECT_EQ (lilv_node_as_int (micro.get()), parts[2].getIntValue());

    const auto release = value (uri.get(), LILV_NS_DOAP "release");
    ASSERT_NE (release, nullptr) << "no doap:release";
    const auto revision = value (release.get(), LILV_NS_DOAP "revision");
    ASSERT_NE (revision, nullptr) << "no doap:revision in the release";
    EXPECT_EQ (juce::String (lilv_node_as_string (revision.get())), projectVersion);
}

// What JUCE's LV2 hosting lists. JUCE 7.0.5's LV2 host fills no version into the description (it
// reads none from the bundle); the test says so and relies on the lilv test above, and compares
// the version should a later JUCE read one.
TEST (Version, TheLv2PluginAsJucesHostingReadsIt)
{
    juce::LV2PluginFormat format;
    const auto found = pluginscan::scanLv2 (format, juce::File (VOREN_LV2_BUNDLE).getParentDirectory(), VOREN_LV2_URI);
    ASSERT_EQ (found.size(), 1);
    EXPECT_EQ (found[0]->name, "Voren");

    if (found[0]->version.isEmpty())
        std::cout << "note: JUCE's LV2 hosting reports no version for LV2 plug-ins; the LV2 version is checked through lilv\n";
    else
        EXPECT_EQ (found[0]->version, projectVersion);
}

TEST (Version, TheEditorsHelpMenu)
{
    const auto result = run ({ VOREN_HELP_MENU_LINES_EXE });
    ASSERT_EQ (result.status, 0) << result.output;

    const auto lines = juce::StringArray::fromLines (result.output.trimEnd());
    ASSERT_EQ (lines.size(), 2) << result.output;
    EXPECT_EQ (lines[0], "Voren " + projectVersion + juce::String::fromUTF8 (" \xe2\x80\x94 Dynamic Spectral Unmasker"));
    EXPECT_TRUE (lines[1].startsWith ("Version " + projectVersion + juce::String::fromUTF8 (" \xc2\xb7 "))) << lines[1];
}

TEST (Version, VorenRenderVersion)
{
    const auto result = run ({ VOREN_RENDER_EXE, "--version" });
    EXPECT_EQ (result.status, 0) << result.output;
    EXPECT_EQ (result.output, "voren-render " + projectVersion + "\n");
}

// The newest heading of CHANGELOG.md names the version and its release date: "## 1.2.0 — 2026-12-16".
TEST (Version, TheChangelogsNewestHeading)
{
    const juce::File changelog { VOREN_CHANGELOG };
    ASSERT_TRUE (changelog.existsAsFile()) << VOREN_CHANGELOG;

    juce::StringArray lines;
    changelog.readLines (lines);
    juce::String newest;

    for (const auto& line : lines)
        if (line.startsWith ("## "))
        {
            newest = line;
            break;
        }

    ASSERT_TRUE (newest.isNotEmpty()) << "no \"## \" heading in " << VOREN_CHANGELOG;

    const auto expectedStart = "## " + projectVersion + juce::String::fromUTF8 (" \xe2\x80\x94 ");
    ASSERT_TRUE (newest.startsWith (expectedStart)) << "newest heading: \"" << newest << "\", expected it to start \"" << expectedStart << "\"";

    const auto date = newest.fromFirstOccurrenceOf (expectedStart, false, false);
    const auto parts = juce::StringArray::fromTokens (date, "-", "");
    ASSERT_EQ (date.length(), 10) << date;
    ASSERT_EQ (parts.size(), 3) << date;
    EXPECT_TRUE (date.containsOnly ("0123456789-")) << date;
    EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (parts[1].getIntValue(), 12) && parts[1].getIntValue() > 0) << date;
    EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (parts[2].getIntValue(), 31) && parts[2].getIntValue() > 0) << date;
}

// The package's Version field, once scripts/package has written build/voren_<version>_amd64.deb.
// A package of any other version left in the build folder fails: it would be installed by
// mistake.
TEST (Version, TheDebianPackage)
{
    const juce::File folder { VOREN_PACKAGE_FOLDER };
    const auto packages = folder.findChildFiles (juce::File::findFiles, false, "voren_*.deb");

    if (packages.isEmpty())
        GTEST_SKIP() << "no package in " << VOREN_PACKAGE_FOLDER << " (scripts/package makes one): its version is not checked";

    for (const auto& package : packages)
    {
        EXPECT_EQ (package.getFileName(), "voren_" + projectVersion + "_amd64.deb");

        const auto fields = run ({ "dpkg-deb", "--field", package.getFullPathName(), "Package", "Version", "Architecture" });
        ASSERT_EQ (fields.status, 0) << fields.output;
        EXPECT_EQ (fields.output, "Package: voren\nVersion: " + projectVersion + "\nArchitecture: amd64\n") << package.getFullPathName();
    }
}
} // namespace
