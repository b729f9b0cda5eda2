/*
 * Checks the static functions behind the sidechain routing help: which host kind is running, which
 * instruction lines that kind gets, which source name goes into them and how large the panel must
 * be. Each test walks a table of inputs and expected results with checks that do not stop the
 * loop, so one wrong row does not hide the next. The label and the line count that two of the
 * tables take as inputs are of the kind the other functions return. No processor or editor is
 * created here; only the factory preset list is read from the processor class.
 */
#include <analyzer/AnalyzerRoutingHelp.h>

#include <gtest/gtest.h>

namespace
{
using Help = AnalyzerRoutingHelp;
using Kind = AnalyzerRoutingHelp::HostKind;
using Host = juce::PluginHostType;

// Several versions of one host collapse into one kind, and Logic shares its kind with GarageBand.
// MainStage comes from the same maker but expects Other, so the mapping has to go by the exact
// type and not by the vendor.
TEST (AnalyzerRoutingHelp, HostKindFromTheFrameworksHostType)
{
    struct Case
    {
        Host::HostType type;
        Kind kind;
    };

    const Case cases[] = {
        { Host::AbletonLive6, Kind::AbletonLive },
        { Host::AbletonLive11, Kind::AbletonLive },
        { Host::AbletonLiveGeneric, Kind::AbletonLive },
        { Host::AppleLogic, Kind::LogicOrGarageBand },
        { Host::AppleGarageBand, Kind::LogicOrGarageBand },
        { Host::AvidProTools, Kind::ProTools },
        { Host::Reaper, Kind::Reaper },
        { Host::Ardour, Kind::Ardour },
        { Host::BitwigStudio, Kind::Other }, // hosts the help does not name
        { Host::SteinbergCubase10, Kind::Other },
        { Host::AppleMainStage, Kind::Other },
        { Host::JUCEPluginHost, Kind::Other },
        { Host::UnknownHost, Kind::Other },
    };

    for (const auto& c : cases)
    {
        // The default constructor detects the process it runs in. Overwriting the type afterwards
        // lets one test program pose as each host in turn.
        Host host;
        host.type = c.type;
        EXPECT_EQ (Help::hostKindOf (host), c.kind) << "host type " << (int) c.type;
    }

    // This test program is no plug-in host the help names.
    EXPECT_EQ (Help::currentHostKind(), Kind::Other);
    // Host() detects the running process, so this ties the call without arguments to the same
    // mapping the table has just checked.
    EXPECT_EQ (Help::currentHostKind(), Help::hostKindOf (Host()));
}

TEST (AnalyzerRoutingHelp, LinesPerHostKind)
{
    struct Case
    {
        Kind host;
        const char* label;
        juce::StringArray lines;
        // Rows that leave this out get 0, and the Ardour row with 0 expects no note about a late
        // key.
        double latencyMs = 0.0; // of the engine in use
    };

    // Rows come in pairs: a label is put into the sentence, an empty one gives the general
    // wording. In the second Ardour row 1792 / 48 is 37.33, shown with one decimal as 37.3, and
    // the note brings its two lines to four.
    const Case cases[] = {
        { Kind::AbletonLive, "KICK", { "1. On the KICK track: Audio To -> this track", "2. In the channel selector choose \"3/4-Voren\"", "   (or use the device's Sidechain panel)" } },
        { Kind::AbletonLive, "", { "1. On the source track (e.g. kick): Audio To -> this track", "2. In the channel selector choose \"3/4-Voren\"", "   (or use the device's Sidechain panel)" } },
        { Kind::LogicOrGarageBand, "LEAD VOCAL", { "Open the \"Side Chain\" menu at the top right of", "this plugin window and choose the LEAD VOCAL track." } },
        { Kind::LogicOrGarageBand, "", { "Open the \"Side Chain\" menu at the top right of", "this plugin window and choose the source track (e.g. kick)." } },
        { Kind::ProTools, "VOICE", { "Route the VOICE track to a bus and select it", "in the plugin's \"key input\" selector." } },
        { Kind::ProTools, "", { "Route the source track (e.g. kick) to a bus and select it", "in the plugin's \"key input\" selector." } },
        { Kind::Reaper, "KICK", { "1. Send the KICK track to this track", "2. Send destination: channels 3/4", "3. In the FX pin connector: SC input = 3/4" } },
        { Kind::Reaper, "", { "1. Send the source track (e.g. kick) to this track", "2. Send destination: channels 3/4", "3. In the FX pin connector: SC input = 3/4" } },
        { Kind::Ardour, "KICK", { "1. On the KICK track: New Aux Send ->", "   this track's Voren sidechain" } },
        { Kind::Ardour, "", { "1. On the source track (e.g. kick): New Aux Send ->", "   this track's Voren sidechain", "With MIX, Ardour delivers the key 37.3 ms late;", "choose LIVE to carve on time." }, 1792.0 / 48.0 },
        { Kind::Reaper, "KICK", { "1. Send the KICK track to this track", "2. Send destination: channels 3/4", "3. In the FX pin connector: SC input = 3/4" }, 37.3 }, // only Ardour delivers the key late
        { Kind::Other, "VOCAL BUS", { "Route the VOCAL BUS track to Voren's sidechain input in your DAW." } },
        { Kind::Other, "", { "Route the track you want to prioritise (e.g. kick", "or vocal) to Voren's sidechain input in your DAW." } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ((int) c.host) + " / " + c.label);
        EXPECT_EQ (Help::lines (c.host, c.label, c.latencyMs), c.lines);
    }
}

TEST (AnalyzerRoutingHelp, SourceLabelFromTheLoadedFactoryPreset)
{
    const auto& presets = VorenAudioProcessor::getFactoryPresets();
    // The check stops the test on a short list, because back() on an empty one would be undefined.
    ASSERT_GE (presets.size(), 2u);
    const juce::String last (presets.back().sidechainLabel);

    struct Case
    {
        bool userPreset;
        int program;
        juce::String label;
    };

    // The user preset flag wins over the number: program 1 gives KICK without it and nothing with
    // it. Numbers outside the list never fail: -1 gives an empty label and 99 the last preset's.
    const Case cases[] = {
        { false, 1, "KICK" }, // Kick vs Bass
        { false, 2, "LEAD VOCAL" },
        { false, 0, "" }, // the default preset names no source
        { false, -1, "" },
        { false, 99, last }, // beyond the list: its last preset
        { true, 1, "" }, // a user preset names none
    };

    for (const auto& c : cases)
        EXPECT_EQ (Help::sourceLabel (c.userPreset, c.program, presets), c.label) << c.userPreset << " " << c.program;

    // An empty list has no last preset to fall back on, so a program number beyond it gives an
    // empty label.
    EXPECT_EQ (Help::sourceLabel (false, 1, {}), "");
}

TEST (AnalyzerRoutingHelp, PanelSize)
{
    struct WidthCase
    {
        float plotWidth, panelWidth;
    };

    // 60 narrower than the plot, at most 560: the display's 922-pixel plot gets 560.
    const WidthCase widths[] = { { 922.0f, 560.0f }, { 620.0f, 560.0f }, { 619.0f, 559.0f }, { 300.0f, 240.0f }, { 40.0f, 0.0f } };

    // The cap starts at 620 - 60 = 560. A 40 pixel plot would give -20, so the width stops at 0.
    for (const auto& c : widths)
        EXPECT_EQ (Help::panelWidth (c.plotWidth), c.panelWidth) << c.plotWidth;

    // Three lines with the hint take 3 x 18 + 86 = 140. No lines at all still leave the 60 of the
    // frame.
    struct HeightCase
    {
        int lines;
        bool hint;
        float height;
    };

    // 18 a line, plus 86 with the preset's hint row or 60 without: the hint costs 26 pixels.
    const HeightCase heights[] = { { 3, true, 140.0f }, { 3, false, 114.0f }, { 1, true, 104.0f }, { 2, false, 96.0f }, { 0, false, 60.0f } };

    for (const auto& c : heights)
        EXPECT_EQ (Help::panelHeight (c.lines, c.hint), c.height) << c.lines << " " << c.hint;

    // The rows inside fit: padding, title and gap, hint and gap, the lines.
    for (const auto lines : { 1, 2, 3 })
    {
        // This is a lower bound, not an equality: a row or gap may shrink freely, but one that
        // grows past the fixed totals fails here.
        EXPECT_GE (Help::panelHeight (lines, true),
                   2.0f * Help::endPadding + Help::titleRowHeight + Help::titleGap + Help::hintRowHeight + Help::hintGap + Help::lineHeight * (float) lines);
        EXPECT_GE (Help::panelHeight (lines, false), 2.0f * Help::endPadding + Help::titleRowHeight + Help::titleGap + Help::lineHeight * (float) lines);
    }
}
} // namespace
