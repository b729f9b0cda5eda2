// voren_installed_probe: finds and loads the installed plug-ins the way a host on the machine
// does, through JUCE's VST3 and LV2 hosting, from the system's plug-in folders only, and plays a
// few blocks through each. scripts/package --check runs it after installing the Debian package,
// with HOME pointing at an empty folder so that no copy in ~/.vst3 or ~/.lv2 can stand in.
//
//   voren_installed_probe --version 1.2.0 [--root DIR]
//
// --root puts the system folders under DIR (DIR/usr/lib/vst3, DIR/usr/lib/lv2), for trying the
// probe on a package's staging tree before installing it. Every check prints "ok: ..." or
// "FAIL: ..."; the exit status is 0 when all passed, 1 when one failed, 2 for a bad command line.

#include <juce_audio_processors/juce_audio_processors.h>

#include <LilvHandles.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksToPlay = 50; // half a second at 48 kHz
constexpr float noiseLevel = 0.25f; // about -12 dBFS

int failures = 0;

void report (bool passed, const juce::String& what)
{
    std::printf ("%s: %s\n", passed ? "ok" : "FAIL", what.toRawUTF8());
    std::fflush (stdout);

    if (! passed)
        ++failures;
}

/** The files this process has mapped whose path starts with folder: where a loaded plug-in's
    shared object really came from. */
juce::StringArray mappedFilesUnder (const juce::File& folder)
{
    juce::StringArray lines, found;
    juce::File ("/proc/self/maps").readLines (lines);
    const auto prefix = folder.getFullPathName() + "/";

    for (const auto& line : lines)
    {
        const auto path = line.fromFirstOccurrenceOf ("/", true, false).trim();

        if (path.startsWith (prefix))
            found.addIfNotAlreadyThere (path);
    }

    return found;
}

/** Plays blocksToPlay blocks of noise through the plug-in (the sidechain silent) and reports
    whether everything that came out was finite and not all silence. */
void play (juce::AudioPluginInstance& plugin, const juce::String& format)
{
    plugin.prepareToPlay (sampleRate, blockSize);
    const auto channels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (1);
    bool finite = true;
    double energy = 0.0;

    for (int block = 0; block < blocksToPlay; ++block)
    {
        buffer.clear();

        for (int channel = 0; channel < juce::jmin (2, channels); ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, noiseLevel * (2.0f * random.nextFloat() - 1.0f));

        plugin.processBlock (buffer, midi);

        for (int channel = 0; channel < plugin.getTotalNumOutputChannels(); ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = buffer.getSample (channel, i);
                finite = finite && std::isfinite (sample);
                energy += (double) sample * sample;
            }
    }

    plugin.releaseResources();
    report (finite && energy > 0.0, format + ": " + juce::String (blocksToPlay) + " blocks of noise played, the output finite and not silent");
}

void checkVst3 (const juce::File& folder, const juce::String& version)
{
    juce::AudioPluginFormatManager formats;
    auto* vst3 = new juce::VST3PluginFormat();
    formats.addFormat (vst3);

    const auto bundle = folder.getChildFile ("Voren.vst3").getFullPathName();
    const auto paths = vst3->searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), true, false);
    report (paths.contains (bundle), "VST3: a scan of " + folder.getFullPathName() + " finds " + bundle + " (found: " + paths.joinIntoString (", ") + ")");

    juce::OwnedArray<juce::PluginDescription> found;
    vst3->findAllTypesForFile (found, bundle);
    report (found.size() == 1, "VST3: the bundle holds one plug-in (" + juce::String (found.size()) + ")");

    if (found.size() != 1)
        return;

    report (found[0]->name == "Voren" && found[0]->version == version,
            "VST3: the host lists \"" + found[0]->name + "\" version " + found[0]->version + " (expected \"Voren\" " + version + ")");

    juce::String error;
    auto plugin = formats.createPluginInstance (*found[0], sampleRate, blockSize, error);
    report (plugin != nullptr, "VST3: the host loads it" + (error.isEmpty() ? juce::String() : " (" + error + ")"));

    if (plugin == nullptr)
        return;

    const auto mapped = mappedFilesUnder (folder);
    report (mapped.size() == 1 && mapped[0].startsWith (bundle + "/"), "VST3: the code loaded is " + mapped.joinIntoString (", "));
    play (*plugin, "VST3");
}

void checkLv2 (const juce::File& folder, const juce::String& version)
{
    // lilv on this folder alone: the bundle, the URI and the version a host reads.
    {
        using lilvhandles::Node;
        lilvhandles::World world { lilv_world_new() };
        Node path { lilv_new_string (world.get(), folder.getFullPathName().toRawUTF8()) };
        lilv_world_set_option (world.get(), LILV_OPTION_LV2_PATH, path.get());
        lilv_world_load_all (world.get());

        Node uri { lilv_new_uri (world.get(), VOREN_LV2_URI) };
        const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri.get());
        report (plugin != nullptr, "LV2: lilv finds " VOREN_LV2_URI " in " + folder.getFullPathName());

        if (plugin != nullptr)
        {
            const juce::String bundle { lilv_node_as_uri (lilv_plugin_get_bundle_uri (plugin)) };
            const auto expected = juce::URL (folder.getChildFile ("Voren.lv2")).toString (false) + "/";
            report (bundle == expected, "LV2: its bundle is " + bundle);

            const auto get = [&] (const char* predicate)
            {
                Node p { lilv_new_uri (world.get(), predicate) };
                Node value { lilv_world_get (world.get(), uri.get(), p.get(), nullptr) };
                return value != nullptr && lilv_node_is_int (value.get()) ? lilv_node_as_int (value.get()) : -1;
            };

            lilv_plugin_get_num_ports (plugin); // loads the description the manifest points to
            const auto parts = juce::StringArray::fromTokens (version, ".", "");
            const auto minor = get (LILV_NS_LV2 "minorVersion");
            const auto micro = get (LILV_NS_LV2 "microVersion");
            report (parts.size() == 3 && minor == parts[1].getIntValue() && micro == parts[2].getIntValue(),
                    "LV2: lv2:minorVersion " + juce::String (minor) + ", lv2:microVersion " + juce::String (micro) + " (version " + version + ")");
        }
    }

    juce::AudioPluginFormatManager formats;
    auto* lv2 = new juce::LV2PluginFormat();
    formats.addFormat (lv2);

    const auto uris = lv2->searchPathsForPlugins (juce::FileSearchPath (folder.getFullPathName()), false, false);
    report (uris.contains (VOREN_LV2_URI), "LV2: JUCE's hosting finds " VOREN_LV2_URI);

    juce::OwnedArray<juce::PluginDescription> found;
    lv2->findAllTypesForFile (found, VOREN_LV2_URI);
    report (found.size() == 1, "LV2: the host lists one plug-in for the URI (" + juce::String (found.size()) + ")");

    if (found.size() != 1)
        return;

    report (found[0]->name == "Voren", "LV2: the host lists \"" + found[0]->name + "\"");

    juce::String error;
    auto plugin = formats.createPluginInstance (*found[0], sampleRate, blockSize, error);
    report (plugin != nullptr, "LV2: the host loads it" + (error.isEmpty() ? juce::String() : " (" + error + ")"));

    if (plugin == nullptr)
        return;

    const auto mapped = mappedFilesUnder (folder);
    const auto bundle = folder.getChildFile ("Voren.lv2").getFullPathName();
    report (mapped.size() == 1 && mapped[0].startsWith (bundle + "/"), "LV2: the code loaded is " + mapped.joinIntoString (", "));
    play (*plugin, "LV2");
}

/** A copy of the plug-in in the user's folders could be found instead of the installed one. */
void checkNoCopyInHome()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    for (const auto* copy : { ".vst3/Voren.vst3", ".lv2/Voren.lv2" })
        report (! home.getChildFile (copy).exists(), "no " + home.getChildFile (copy).getFullPathName() + " to stand in for the installed one");
}
} // namespace

int main (int argc, char* argv[])
{
    juce::String version, root;
    bool understood = argc % 2 == 1; // options come in pairs

    for (int i = 1; understood && i + 1 < argc; i += 2)
    {
        const juce::String name (argv[i]), value (juce::CharPointer_UTF8 (argv[i + 1]));

        if (name == "--version")
            version = value;
        else if (name == "--root")
            root = juce::File::getCurrentWorkingDirectory().getChildFile (value).getFullPathName();
        else
            understood = false;
    }

    if (! understood || version.isEmpty())
    {
        std::fprintf (stderr, "usage: voren_installed_probe --version VERSION [--root DIR]\n");
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File vst3Folder (root + "/usr/lib/vst3"), lv2Folder (root + "/usr/lib/lv2");

    checkNoCopyInHome();
    checkVst3 (vst3Folder, version);
    checkLv2 (lv2Folder, version);

    std::printf ("%s\n", failures == 0 ? "all checks passed" : (juce::String (failures) + " check(s) failed").toRawUTF8());
    return failures == 0 ? 0 : 1;
}
