// The built LV2 bundle's description, read the way LV2 hosts read it: with lilv (the copy that
// JUCE's LV2 hosting compiles in), and the plug-in's category through JUCE's LV2 hosting itself.
// It is what a host knows of the plug-in before it runs a single block: which inputs are a
// sidechain, the ranges of the controls, what kind of plug-in it is, and the UI's features.

#include <juce_audio_processors/juce_audio_processors.h>
#include <processor/ParameterIds.h>

#include <LilvHandles.h>
#include <PluginScan.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ids = voren::ids;

namespace
{
const std::string lv2Core = "http://lv2plug.in/ns/lv2core#";
const std::string lv2Ui = "http://lv2plug.in/ns/extensions/ui#";
const std::string portGroups = "http://lv2plug.in/ns/ext/port-groups#";
const std::string patch = "http://lv2plug.in/ns/ext/patch#";
const std::string rdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const std::string doap = "http://usefulinc.com/ns/doap#";

using lilvhandles::Node;
using lilvhandles::Nodes;

std::string text (const LilvNode* node)
{
    return node == nullptr ? "(none)" : lilv_node_as_string (node);
}

/** The bundle loaded into a lilv world of its own: only this bundle, nothing from the machine's
    LV2 path, so an installed copy of the plug-in cannot stand in for the built one. */
class Lv2BundleTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world.reset (lilv_world_new());
        Node bundle { lilv_new_file_uri (world.get(), nullptr, (std::string (VOREN_LV2_BUNDLE) + "/").c_str()) };
        lilv_world_load_bundle (world.get(), bundle.get());

        Node uri { lilv_new_uri (world.get(), VOREN_LV2_URI) };
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri.get());
    }

    static void TearDownTestSuite()
    {
        plugin = nullptr;
        world.reset();
    }

    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr) << "no plug-in " << VOREN_LV2_URI << " in " << VOREN_LV2_BUNDLE;
        // Reading the ports loads dsp.ttl, which the manifest names only as rdfs:seeAlso.
        ASSERT_GT (lilv_plugin_get_num_ports (plugin), 0u);
    }

    static Node uri (const std::string& name) { return Node { lilv_new_uri (world.get(), name.c_str()) }; }

    static bool ask (const LilvNode* subject, const std::string& predicate, const std::string& object)
    {
        return lilv_world_ask (world.get(), subject, uri (predicate).get(), uri (object).get());
    }

    static Node get (const LilvNode* subject, const std::string& predicate)
    {
        return Node { lilv_world_get (world.get(), subject, uri (predicate).get(), nullptr) };
    }

    static std::vector<Node> all (const LilvNode* subject, const std::string& predicate)
    {
        std::vector<Node> result;
        Nodes found { lilv_world_find_nodes (world.get(), subject, uri (predicate).get(), nullptr) };

        LILV_FOREACH (nodes, i, found.get())
            result.emplace_back (lilv_node_duplicate (lilv_nodes_get (found.get(), i)));

        return result;
    }

    static const LilvNode* pluginUri() { return lilv_plugin_get_uri (plugin); }

    static inline lilvhandles::World world;
    static inline const LilvPlugin* plugin = nullptr;
};

//==============================================================================
// A host builds its sidechain from lv2:isSideChain on the ports (Ardour does): without it Voren
// shows four plain inputs and the host's sidechain feeds nothing.
TEST_F (Lv2BundleTest, TheSidechainBusIsAStereoSideChainOfTheMainInput)
{
    const auto mainGroup = get (pluginUri(), portGroups + "mainInput");
    ASSERT_NE (mainGroup, nullptr);

    const auto audio = uri (lv2Core + "AudioPort");
    const auto input = uri (lv2Core + "InputPort");
    const auto sideChain = uri (lv2Core + "isSideChain");
    const auto group = uri (portGroups + "group");

    int mainPorts = 0;
    std::vector<Node> sidechainGroups;
    std::vector<std::string> sidechainNames;

    for (uint32_t index = 0; index < lilv_plugin_get_num_ports (plugin); ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);

        if (! lilv_port_is_a (plugin, port, audio.get()))
            continue;

        const auto symbol = text (lilv_port_get_symbol (plugin, port));
        const auto isSideChain = lilv_port_has_property (plugin, port, sideChain.get());
        Nodes groups { lilv_port_get_value (plugin, port, group.get()) };
        const auto* portGroup = groups == nullptr || lilv_nodes_size (groups.get()) == 0 ? nullptr : lilv_nodes_get_first (groups.get());

        if (! lilv_port_is_a (plugin, port, input.get()))
        {
            EXPECT_FALSE (isSideChain) << symbol << ": an output";
        }
        else if (portGroup != nullptr && lilv_node_equals (portGroup, mainGroup.get()))
        {
            EXPECT_FALSE (isSideChain) << symbol << ": a main input";
            ++mainPorts;
        }
        else
        {
            EXPECT_TRUE (isSideChain) << symbol << ": an input outside the main bus, group " << text (portGroup);

            if (portGroup != nullptr)
                sidechainGroups.emplace_back (lilv_node_duplicate (portGroup));

            sidechainNames.push_back (text (Node { lilv_port_get_name (plugin, port) }.get()));
        }
    }

    EXPECT_EQ (mainPorts, 2);
    ASSERT_EQ (sidechainGroups.size(), 2u);
    EXPECT_TRUE (lilv_node_equals (sidechainGroups[0].get(), sidechainGroups[1].get()));
    EXPECT_EQ (text (get (sidechainGroups[0].get(), lv2Core + "name").get()), "Sidechain");
    EXPECT_TRUE (lilv_world_ask (world.get(), sidechainGroups[0].get(), uri (portGroups + "sideChainOf").get(), mainGroup.get()));
    // A host lists the ports by name: they read as the sidechain's, not as further inputs.
    EXPECT_EQ (sidechainNames, (std::vector<std::string> { "Sidechain Left", "Sidechain Right" }));
}

// lv2:default, lv2:minimum and lv2:maximum of every parameter and control port, and the values of
// their scale points, are floats (an xsd:integer such as JUCE's "100" is not), and each default
// lies in its range.
TEST_F (Lv2BundleTest, EveryRangeDefaultAndScalePointIsAFloat)
{
    std::vector<Node> subjects = all (pluginUri(), patch + "writable");
    ASSERT_FALSE (subjects.empty()) << "no parameters";

    const auto control = uri (lv2Core + "ControlPort");

    for (uint32_t index = 0; index < lilv_plugin_get_num_ports (plugin); ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);

        // A port's range sits on the port's own (blank) node.
        if (lilv_port_is_a (plugin, port, control.get()) && lilv_port_get_node (plugin, port) != nullptr)
            subjects.emplace_back (lilv_node_duplicate (lilv_port_get_node (plugin, port)));
    }

    for (const auto& subject : subjects)
    {
        const auto name = text (get (subject.get(), "http://www.w3.org/2000/01/rdf-schema#label").get()) + " "
                        + text (subject.get());
        float range[3] {};
        int slot = 0;

        for (const auto* property : { "default", "minimum", "maximum" })
        {
            const auto value = get (subject.get(), lv2Core + property);

            if (value == nullptr)
            {
                ++slot;
                continue; // the latency output has no range
            }

            EXPECT_TRUE (lilv_node_is_float (value.get())) << name << ": lv2:" << property << " " << text (value.get());
            range[slot++] = lilv_node_as_float (value.get());
        }

        EXPECT_LE (range[1], range[0]) << name;
        EXPECT_LE (range[0], range[2]) << name;

        for (const auto& point : all (subject.get(), lv2Core + "scalePoint"))
        {
            const auto value = get (point.get(), rdf + "value");
            ASSERT_NE (value, nullptr) << name << ": a scale point without a value";
            EXPECT_TRUE (lilv_node_is_float (value.get())) << name << ": scale point " << text (value.get());
        }
    }
}

// Every switch, Focus (the newest) among them, is a writable parameter that a host shows as a
// toggle with the points Off and On, starting at the product's default.
TEST_F (Lv2BundleTest, SwitchesAreTogglesWithOffAndOn)
{
    const std::pair<const char*, float> switches[] = { { ids::listen, 0.0f }, { ids::psycho, 0.0f }, { ids::delta, 0.0f }, { ids::bypass, 0.0f }, { ids::focus, 1.0f } };

    for (const auto& [id, defaultValue] : switches)
    {
        SCOPED_TRACE (id);
        const auto parameter = uri (std::string (VOREN_LV2_URI) + ":" + id);
        EXPECT_TRUE (ask (pluginUri(), patch + "writable", text (parameter.get())));
        EXPECT_TRUE (ask (parameter.get(), lv2Core + "portProperty", lv2Core + "toggled"));

        const auto initial = get (parameter.get(), lv2Core + "default");
        ASSERT_NE (initial, nullptr);
        EXPECT_EQ (lilv_node_as_float (initial.get()), defaultValue);

        std::vector<std::pair<std::string, float>> points;

        for (const auto& point : all (parameter.get(), lv2Core + "scalePoint"))
        {
            const auto label = get (point.get(), "http://www.w3.org/2000/01/rdf-schema#label");
            const auto value = get (point.get(), rdf + "value");
            ASSERT_TRUE (label != nullptr && value != nullptr);
            points.emplace_back (text (label.get()), lilv_node_as_float (value.get()));
        }

        std::sort (points.begin(), points.end(), [] (const auto& a, const auto& b)
                   { return a.second < b.second; });
        EXPECT_EQ (points, (std::vector<std::pair<std::string, float>> { { "Off", 0.0f }, { "On", 1.0f } }));
    }
}

// A host sorts and presents plug-ins by class, and shows their licence.
TEST_F (Lv2BundleTest, DescribesADynamicEqualiserUnderTheGpl3)
{
    EXPECT_TRUE (ask (pluginUri(), rdf + "type", lv2Core + "DynamicsPlugin"));
    EXPECT_TRUE (ask (pluginUri(), rdf + "type", lv2Core + "EQPlugin"));

    const auto licence = get (pluginUri(), doap + "license");
    ASSERT_NE (licence, nullptr) << "no doap:license";
    EXPECT_TRUE (lilv_node_is_uri (licence.get()));
    EXPECT_EQ (text (licence.get()), "https://spdx.org/licenses/GPL-3.0-only");
}

// A host shows the maker's e-mail as a link to write to (lv2info's "Author Email"): a mailto:
// URI, not an address that the Turtle reader turns into a file inside the bundle.
TEST_F (Lv2BundleTest, TheMakersEmailIsAMailtoUri)
{
    const Node email { lilv_plugin_get_author_email (plugin) };
    ASSERT_NE (email, nullptr) << "no foaf:mbox on doap:maintainer";
    EXPECT_TRUE (lilv_node_is_uri (email.get()));
    EXPECT_EQ (text (email.get()), std::string ("mailto:") + VOREN_COMPANY_EMAIL);
}

// The UI lists no deprecated ui:resize among its features, and does not ask for ui:noUserResize
// either (the editor is resizable). Its extension data keeps ui:resize: hosts that read the
// description before asking the UI (JUCE's LV2 hosting does) find the interface only there, and
// tell the editor its new size through it.
TEST_F (Lv2BundleTest, TheUiListsNoDeprecatedResizeFeature)
{
    auto* list = lilv_plugin_get_uis (plugin);
    ASSERT_NE (list, nullptr);
    ASSERT_EQ (lilv_uis_size (list), 1u);
    const Node ui { lilv_node_duplicate (lilv_ui_get_uri (lilv_uis_get (list, lilv_uis_begin (list)))) };
    lilv_uis_free (list);

    lilv_world_load_resource (world.get(), ui.get());
    ASSERT_TRUE (ask (ui.get(), lv2Core + "requiredFeature", lv2Ui + "parent")) << "ui.ttl was not read";

    for (const auto* feature : { "resize", "noUserResize" })
        for (const auto* predicate : { "optionalFeature", "requiredFeature" })
            EXPECT_FALSE (ask (ui.get(), lv2Core + predicate, lv2Ui + feature)) << "lv2:" << predicate << " ui:" << feature;

    EXPECT_TRUE (ask (ui.get(), lv2Core + "extensionData", lv2Ui + "resize"));
}

// Through JUCE's LV2 hosting, as a host lists it: a category of its own (the class's label, with
// the LV2 core vocabulary that JUCE's host carries), not the bare "Plugin".
TEST (Lv2BundleHostTest, AHostListsVorenAsADynamicsOrEqualiserPlugin)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::LV2PluginFormat format;
    const auto found = pluginscan::scanLv2 (format, juce::File (VOREN_LV2_BUNDLE).getParentDirectory(), VOREN_LV2_URI);
    ASSERT_EQ (found.size(), 1);

    const auto category = found[0]->category;
    EXPECT_TRUE (category == "Dynamics Plugin" || category == "Equaliser Plugin") << category;
}
} // namespace
