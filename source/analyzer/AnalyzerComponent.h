#pragma once

#include "AnalyzerGeometry.h"
#include "AnalyzerModel.h"

#include <processor/VorenAudioProcessor.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <vector>

/** Voren's spectrum display: the sidechain, the track, the conflict between them and the gain
    reduction on a logarithmic frequency axis, the carve range with draggable low-cut and
    high-cut handles, the release-by-frequency curve while release or tilt changes, the preset's
    routing hint and, when no sidechain signal arrives, help on connecting one.

    It polls the processor 30 times a second on the message thread (the engines' published
    analysis, the sidechain flags, the preset name) and never makes the audio thread wait. Its
    layout follows its current size in every paint; the editor gives it 976 x 292 pixels. */
class AnalyzerComponent : public juce::Component,
                          public juce::Timer,
                          public juce::AudioProcessorValueTreeState::Listener
{
public:
    using Handle = AnalyzerModel::Handle;

    /** Refreshes per second. */
    static constexpr int refreshRateHz = 30;

    /** The display of processor, which must outlive it; starts refreshing at once. */
    explicit AnalyzerComponent (VorenAudioProcessor& processor);
    ~AnalyzerComponent() override;

    /** Draws the display at its current size. */
    void paint (juce::Graphics& g) override;

    /** Hover, cursor and the drags of the two filter handles (x positions in pixels). */
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** One refresh: pulls the analysis, advances peaks, glows and overlays, then repaints. */
    void timerCallback() override;

    /** Notes a change of release or tilt for the release curve; safe on any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Draws the "CONNECT THE SIDECHAIN" panel centred in plotArea (pixels) at the overlay's
        current strength. */
    void drawRoutingHelp (juce::Graphics& g, juce::Rectangle<float> plotArea);

    /** The part of the display (pixels, in its own coordinates) that every paint covers with
        opaque colour: all of it but the rounded corners. What lies beneath is never seen there,
        so the window need not draw it. */
    juce::RectangleList<int> getOpaqueArea() const;

    /** The refresh's state: buffers, peaks, glows and overlays. */
    const AnalyzerModel& getModel() const noexcept { return model; }

    /** The handle under the mouse since its last move, and the handle being dragged. */
    Handle getHoveredHandle() const noexcept { return hoveredHandle; }
    Handle getDraggedHandle() const noexcept { return draggedHandle; }

    /** "120 Hz" below 1 kHz, "2.5 kHz" from there on, for a cut frequency in Hz. */
    static juce::String cutFrequencyText (float hz);

    /** "0.0" below 0.05 dB, else "−3.4" (with the minus sign U+2212), for a reduction of
        maxReductionDb (positive dB): the readout's number. */
    static juce::String reductionText (float maxReductionDb);

    /** "250 ms" below 1 s, "1.2 s" from there on, for a release time in ms. */
    static juce::String releaseTimeText (float ms);

private:
    float cutHz (Handle handle) const;
    juce::RangedAudioParameter* parameterOf (Handle handle) const noexcept;
    void endDrag();

    /** Per strip of whole columns across the plot, the rows between top and bottom that no
        curve, fill, glow or stroke of the spectra reaches: there the plot shows only the panel
        and the grid, which are flat opaque colours. */
    struct Clearance
    {
        Clearance (const juce::Rectangle<float>& plot);

        /** Marks the rows a curve drawn along path covers, plus reach (pixels) around each of its
            segments; fromTop: its fill hangs from the plot's top edge, else it rises from the bottom. */
        void cover (const juce::Path& path, float reach, bool fromTop);

        static constexpr int stripWidth = 16; // columns per strip: a few dozen strips across the plot

        int left = 0;
        std::vector<float> top, bottom;
    };

    void paintPanel (juce::Graphics& g) const;
    void paintGridLines (juce::Graphics& g, const AnalyzerGeometry& geometry, bool halved) const;
    void paintFrequencyGrid (juce::Graphics& g, const AnalyzerGeometry& geometry) const;
    void paintLevelGrid (juce::Graphics& g, const AnalyzerGeometry& geometry) const;
    void paintSpectra (juce::Graphics& g, const AnalyzerGeometry& geometry, float spacingHz, Clearance& clearance) const;
    void paintConflict (juce::Graphics& g, const AnalyzerGeometry& geometry, float spacingHz, Clearance& clearance) const;
    void paintLegend (juce::Graphics& g) const;
    void paintReadout (juce::Graphics& g) const;
    void paintReleaseCurve (juce::Graphics& g, const AnalyzerGeometry& geometry) const;
    void paintCarveRange (juce::Graphics& g, const AnalyzerGeometry& geometry, const Clearance& clearance) const;
    void paintHandle (juce::Graphics& g, const AnalyzerGeometry& geometry, Handle handle) const;
    void paintPresetHint (juce::Graphics& g, const AnalyzerGeometry& geometry) const;

    VorenAudioProcessor& processor;
    juce::RangedAudioParameter* const lowCutParameter;
    juce::RangedAudioParameter* const highCutParameter;
    std::atomic<float>* const releaseValue;
    std::atomic<float>* const tiltValue;

    AnalyzerModel model;
    Handle hoveredHandle = Handle::None;
    Handle draggedHandle = Handle::None;
    std::atomic<bool> releaseChanged { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalyzerComponent)
};
