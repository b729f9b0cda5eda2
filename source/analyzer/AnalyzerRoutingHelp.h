#pragma once

#include <processor/VorenAudioProcessor.h>

/** The words and the size of the "CONNECT THE SIDECHAIN" panel that the spectrum display shows
    when no sidechain signal arrives: how to route a track to the sidechain input in the host the
    plug-in runs in. Pure text and arithmetic; the display draws it. */
class AnalyzerRoutingHelp
{
public:
    /** The hosts whose routing the panel explains in their own terms; Other gets generic lines. */
    enum class HostKind
    {
        AbletonLive,
        LogicOrGarageBand,
        ProTools,
        Reaper,
        Ardour,
        Other
    };

    /** The panel's title. */
    static constexpr const char* title = "CONNECT THE SIDECHAIN";

    /** Rows of the panel (pixels): outer padding left and right, and top and bottom; the title
        row and the gap below it; the preset's routing hint row and the gap below it; one row per
        line of help. */
    static constexpr float sidePadding = 18.0f;
    static constexpr float endPadding = 12.0f;
    static constexpr float titleRowHeight = 20.0f;
    static constexpr float titleGap = 4.0f;
    static constexpr float hintRowHeight = 20.0f;
    static constexpr float hintGap = 6.0f;
    static constexpr float lineHeight = 18.0f;

    /** The kind of the given host. */
    static HostKind hostKindOf (const juce::PluginHostType& host) noexcept;

    /** The kind of the host this process runs in, detected once on the first call. */
    static HostKind currentHostKind();

    /** The label of the track to route to the sidechain: the factory preset's sidechain label
        when a factory preset other than the first ("Default") is loaded, else empty. */
    static juce::String sourceLabel (bool userPresetActive,
                                     int factoryProgram,
                                     const std::vector<VorenAudioProcessor::FactoryPreset>& presets);

    /** The help lines for a host kind and a source label (may be empty). engineLatencyMs is the
        latency of the engine in use (0 for LIVE): Ardour delivers the key that much late, and
        its lines say so and that LIVE carves on time. */
    static juce::StringArray lines (HostKind host, const juce::String& label, double engineLatencyMs = 0.0);

    /** Panel width (pixels) in a plot this wide (pixels): 60 narrower than the plot, at most 560. */
    static float panelWidth (float plotWidth) noexcept;

    /** Panel height (pixels) for this many help lines, with or without the routing hint row. */
    static float panelHeight (int numLines, bool withHint) noexcept;
};
