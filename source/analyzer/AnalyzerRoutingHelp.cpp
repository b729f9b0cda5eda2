/*
 * Chooses the wording of the sidechain help panel and works out its size. A host kind, detected
 * from the plug-in host, and a track label, taken from the loaded factory preset, go into lines().
 * The number of lines it returns is what panelHeight() needs. The only state kept is the cached
 * host kind; the other results depend on their arguments alone.
 */
#include "AnalyzerRoutingHelp.h"

namespace
{
/** The panel keeps 30 pixels of plot visible on either side and never grows wider than 560. */
constexpr float panelSideClearance = 60.0f;
constexpr float widestPanel = 560.0f;

/** Height of the panel beyond its help lines (pixels), with and without the routing hint row. */
constexpr float panelFrameWithHint = 86.0f;
// The two heights differ by 26, which is hintRowHeight 20 plus hintGap 6 in the header, so a
// change to either row must be carried over here by hand.
constexpr float panelFrameWithoutHint = 60.0f;
} // namespace

AnalyzerRoutingHelp::HostKind AnalyzerRoutingHelp::hostKindOf (const juce::PluginHostType& host) noexcept
{
    if (host.isAbletonLive())
        return HostKind::AbletonLive;

    if (host.isLogic() || host.isGarageBand())
        return HostKind::LogicOrGarageBand;

    if (host.isProTools())
        return HostKind::ProTools;

    if (host.isReaper())
        return HostKind::Reaper;

    if (host.isArdour())
        return HostKind::Ardour;

    return HostKind::Other;
}

AnalyzerRoutingHelp::HostKind AnalyzerRoutingHelp::currentHostKind()
{
    static const auto kind = hostKindOf (juce::PluginHostType());
    return kind;
}

juce::String AnalyzerRoutingHelp::sourceLabel (bool userPresetActive,
                                               int factoryProgram,
                                               const std::vector<VorenAudioProcessor::FactoryPreset>& presets)
{
    // The empty check also protects the index below, where size() - 1 would become -1.
    if (userPresetActive || factoryProgram < 1 || presets.empty())
        return {};

    // A program number past the end reads the last preset: with 5 presets, program 9 gives entry
    // 4.
    return presets[(size_t) juce::jmin (factoryProgram, (int) presets.size() - 1)].sidechainLabel;
}

juce::StringArray AnalyzerRoutingHelp::lines (HostKind host, const juce::String& label, double engineLatencyMs)
{
    const auto source = label.isNotEmpty() ? "the " + label + " track" : juce::String ("the source track (e.g. kick)");

    switch (host)
    {
        case HostKind::AbletonLive:
            return { "1. On " + source + ": Audio To -> this track",
                     "2. In the channel selector choose \"3/4-Voren\"",
                     "   (or use the device's Sidechain panel)" };

        case HostKind::LogicOrGarageBand:
            return { "Open the \"Side Chain\" menu at the top right of",
                     "this plugin window and choose " + source + "." };

        case HostKind::ProTools:
            return { "Route " + source + " to a bus and select it",
                     "in the plugin's \"key input\" selector." };

        case HostKind::Reaper:
            return { "1. Send " + source + " to this track",
                     "2. Send destination: channels 3/4",
                     "3. In the FX pin connector: SC input = 3/4" };

        case HostKind::Ardour:
        {
            juce::StringArray ardour { "1. On " + source + ": New Aux Send ->",
                                       "   this track's Voren sidechain" };

            // Ardour aligns a sidechain with the plug-in's output: it delays the key by all the
            // latency the plug-in reports, so no lookahead brings it back; LIVE has none.
            if (engineLatencyMs > 0.0)
            {
                // One decimal is shown, so 21.34 reads "21.3 ms".
                ardour.add ("With MIX, Ardour delivers the key " + juce::String (engineLatencyMs, 1) + " ms late;");
                ardour.add ("choose LIVE to carve on time.");
            }

            return ardour;
        }

        case HostKind::Other:
            break;
    }

    // A label gives one line and no label gives two, so the panel height has to follow the
    // returned array.
    if (label.isNotEmpty())
        return { "Route " + source + " to Voren's sidechain input in your DAW." };

    return { "Route the track you want to prioritise (e.g. kick",
             "or vocal) to Voren's sidechain input in your DAW." };
}

float AnalyzerRoutingHelp::panelWidth (float plotWidth) noexcept
{
    // A plot of 400 gives 340, one of 700 is held at 560, and one of 50 gives 0 rather than -10.
    return juce::jlimit (0.0f, widestPanel, plotWidth - panelSideClearance);
}

float AnalyzerRoutingHelp::panelHeight (int numLines, bool withHint) noexcept
{
    // Three lines take 54, so the panel is 140 high with the hint and 114 without.
    return lineHeight * (float) numLines + (withHint ? panelFrameWithHint : panelFrameWithoutHint);
}
