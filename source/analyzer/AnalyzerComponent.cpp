#include "AnalyzerComponent.h"
#include <processor/ParameterIds.h>

#include "AnalyzerRoutingHelp.h"

#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

#include <cmath>

namespace ids = voren::ids;

namespace
{
namespace ui = lorvane::ui;
namespace palette = lorvane::ui::palette;
using Justification = juce::Justification;

//==============================================================================
// Colours (0xAARRGGBB; 0x00RRGGBB where the alpha is set at drawing time).

constexpr juce::uint32 panelFill = 0xFF0B0D10; // the display's well, darker than the panel around it
constexpr juce::uint32 panelEdge = 0xFF07080A; // its outline
constexpr juce::uint32 panelTopShadow = 0xCC000000; // the inner shadow under its top edge
constexpr juce::uint32 gridMajor = 0xFF20252D; // decade lines (100 Hz, 1 kHz)
constexpr juce::uint32 gridMinor = 0xFF151920; // the other frequency lines and the dB lines
constexpr juce::uint32 trackGrey = 0xFF8A939F; // the track's colour at full strength
constexpr juce::uint32 trackFill = 0x148A939F; // grey under the track spectrum
constexpr juce::uint32 trackLine = 0xB28A939F; // the track's outline, 70 % strong
constexpr juce::uint32 sidechainBlue = palette::sidechain; // the sidechain's colour (also its knobs' in the editor)
constexpr juce::uint32 sidechainFill = palette::withAlpha (palette::sidechain, 0x1A); // blue under the sidechain spectrum
constexpr juce::uint32 sidechainLine = palette::withAlpha (palette::sidechain, 0xF2); // the sidechain's outline, nearly opaque
constexpr juce::uint32 conflictBase = 0x80FF4530; // glow gradient: red at the bottom,
constexpr juce::uint32 conflictMiddle = 0x38FF6A3C; // orange on the way up,
constexpr juce::uint32 conflictTop = 0x00FF9A3C; // gone above the glow
constexpr juce::uint32 conflictEdge = 0xFFFF6A50; // outline of the conflict glow
constexpr juce::uint32 handleWhite = palette::filter; // filter handles, their legend entry, hint texts
constexpr juce::uint32 releaseGreen = palette::timing; // release curve, its markers and legend entry
constexpr juce::uint32 outsideRangeShade = 0x80000000; // halves everything outside the carve range
constexpr juce::uint32 overlayFill = 0xFF14171C; // hint banner and routing help panel

/** An opaque colour as it shows under the shading outside the carve range: the framework blends
    black at alpha 128 of 256 over it, which halves each channel, rounding down. */
juce::Colour shaded (juce::uint32 opaque)
{
    static_assert (outsideRangeShade == 0x80000000, "the shading is black at half strength");
    const juce::Colour colour (opaque);
    return juce::Colour ((juce::uint8) (colour.getRed() >> 1), (juce::uint8) (colour.getGreen() >> 1), (juce::uint8) (colour.getBlue() >> 1));
}

/** A palette colour at a drawing-time alpha (0 to 1, limited). */
juce::Colour tint (juce::uint32 rgb, float alpha)
{
    return juce::Colour (rgb).withAlpha (juce::jlimit (0.0f, 1.0f, alpha));
}

//==============================================================================
// Sizes (pixels), font sizes (em pixels), line patterns and strengths (alpha 0 to 1) of the
// display's parts, as the house design draws them.

constexpr float cornerRadius = 5.0f; // panel and hint banner corners
constexpr float topShadowInset = 5.0f; // the shadow line stops at the rounded corners
constexpr float topShadowY = 1.5f; // centre of the 2-pixel shadow line, inside the top edge
constexpr float topShadowThickness = 2.0f; // the shadow line's thickness

constexpr float gridLabelSize = 9.0f; // mono light
constexpr float gridLabelWidth = 28.0f; // frequency labels, centred under their line
constexpr float gridLabelHeight = 12.0f; // all grid labels, vertically centred
constexpr float gridLabelGap = 2.0f; // between plot bottom and frequency labels
constexpr float levelLabelGap = 4.0f; // between plot right and dB labels
constexpr float levelLabelWidth = 30.0f; // room for "−72" right of the plot
constexpr float levelGridStepDb = 12.0f; // dB lines at -12, -24 ... -72
constexpr int levelGridLines = 6; // -12 dB down to -72 dB

constexpr float trackThickness = 1.3f; // thinner than the sidechain: the track is context
constexpr float sidechainThickness = 1.7f; // the sidechain's outline
constexpr float reductionGlowThickness = 5.0f; // the soft halo under the reduction line
constexpr float reductionThickness = 2.1f; // the reduction line itself, the boldest curve
constexpr float reductionFillDepth = 0.6f; // the reduction's fill fades out 60 % down the plot
constexpr float reductionFillAlpha = 0.22f; // fill and glow strength per unit of reduction glow
constexpr float reductionHaloAlpha = 0.25f; // halo strength per unit of reduction glow

constexpr float conflictGradientReach = 1.15f; // the gradient ends 15 % above the highest glow
constexpr float conflictGradientMiddle = 0.45f; // where the red turns orange, along the gradient
constexpr float conflictVisible = 0.03f; // a weaker glow is not drawn
constexpr float conflictEdgeMaxAlpha = 0.8f; // the outline never outshines the curves
constexpr float conflictEdgeThickness = 1.0f; // the glow's outline, a hairline

constexpr float legendSize = 9.0f; // sans
constexpr float legendLeft = 16.0f; // first dot, 2 pixels right of the plot's edge
constexpr float legendDotY = 12.5f; // dot top: centred on the caption line
constexpr float legendDot = 7.0f; // dot diameter
constexpr float legendDotAdvance = 13.0f; // from dot to caption: the dot and a 6-pixel gap
constexpr float legendTextY = 9.0f; // caption box top
constexpr float legendTextHeight = 14.0f; // caption boxes of the legend, release caption and handle labels
constexpr float legendTextSlack = 4.0f; // caption box wider than its text
constexpr float legendSpacing = 20.0f; // from the end of a caption to the next dot
constexpr float legendHidden = 0.01f; // an entry this faint takes no space
constexpr float tracking = 1.4f; // the display's small tracked captions

constexpr float readoutSize = 12.0f; // mono
constexpr float readoutInset = 16.0f; // from the panel's right edge, like the legend on the left
constexpr float readoutStripHeight = 28.0f; // the strip above the plot
constexpr float readoutBaseAlpha = 0.55f; // plus 0.45 times the reduction glow
constexpr float readoutShownDb = 0.05f; // smaller reductions read 0.0

constexpr float releaseVisible = 0.001f; // a fainter release curve is not drawn
constexpr int releaseCurveSegments = 64; // a smooth curve: 65 points across three decades
constexpr float releaseDashes[] = { 6.0f, 4.0f }; // dash and gap: a guide, not a measurement
constexpr float releaseThickness = 1.6f; // the dashed release curve
constexpr float releaseCurveAlpha = 0.85f; // the curve a little under its markers
constexpr float releaseMarkersHz[] = { 60.0f, 1000.0f, 10000.0f }; // kick, middle, air
constexpr float releaseMarkerDiameter = 5.0f; // marker dots
constexpr float releaseMarkerTextSize = 11.0f; // mono
constexpr float releaseMarkerTextWidth = 68.0f; // room for "1000 ms", centred on the marker
constexpr float releaseMarkerTextHeight = 14.0f; // marker text box
constexpr float releaseMarkerTextRise = 18.0f; // text box top above the marker
constexpr float releaseCaptionAlpha = 0.8f; // the caption a little under the curve
constexpr float releaseCaptionX = 6.0f; // caption inset from the plot's left edge
constexpr float releaseCaptionY = 4.0f; // and from its top edge
constexpr float releaseCaptionWidth = 140.0f; // caption box

constexpr float handleDashes[] = { 3.0f, 3.0f }; // dash and gap of a handle's line
constexpr float handleThicknessActive = 1.8f; // the handle under the mouse or dragged
constexpr float handleThicknessIdle = 1.2f; // any other handle
constexpr float handleIdleEmphasis = 0.75f; // strength of a handle the mouse is not on
constexpr float handleKnobDiameter = 10.0f; // the ring at the top of a handle
constexpr float handleKnobTop = 5.0f; // below the plot's top edge
constexpr float handleKnobOutline = 1.6f; // its line
constexpr float handleLabelShownAbove = 0.5f; // glow above which an idle handle is labelled
constexpr float handleLabelOffset = 8.0f; // label start beside the handle
constexpr float handleLabelWidth = 120.0f; // room for "HIGH CUT 20.0 kHz"
constexpr float handleLabelRise = 18.0f; // label top above the plot bottom

constexpr float hintSize = 10.0f; // sans: the preset's routing hint
constexpr float hintTracking = 1.6f; // hint texts, a little wider than the captions
constexpr float hintFadeTicks = 30.0f; // the banner fades out over its last second
constexpr float hintBoxPadding = 28.0f; // banner wider than its text, 14 a side
constexpr float hintBoxHeight = 24.0f; // banner height
constexpr float hintBoxRise = 60.0f; // box top above the plot bottom
constexpr float hintBoxFillAlpha = 0.92f; // banner and panel let a trace of the plot through
constexpr float hintBoxEdgeAlpha = 0.35f; // the banner's light outline
constexpr float hintYieldsAt = 0.5f; // routing help strength that hides the banner
constexpr float overlayVisible = 0.01f; // a fainter routing help is not drawn

constexpr float helpCornerRadius = 6.0f; // the routing help panel's corners
constexpr float helpFillAlpha = 0.92f; // as the banner
constexpr float helpTitleSize = 12.0f; // sans
constexpr float helpTitleTracking = 2.4f; // the title spaced wider than any caption
constexpr float helpLineSize = 12.0f; // mono
constexpr float helpLineAlpha = 0.85f; // help lines a little under the title

/** The minus sign (U+2212) the display writes before negative numbers. */
const juce::String minusSign (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

/** A stroke with mitred joints and butt ends. */
juce::PathStrokeType mitredStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };
}

/** Fills the dashed outline of path. */
template <size_t numDashes>
void fillDashed (juce::Graphics& g, const juce::Path& path, const float (&dashes)[numDashes], float thickness)
{
    juce::Path dashed;
    mitredStroke (thickness).createDashedStroke (dashed, path, dashes, (int) numDashes);
    g.fillPath (dashed);
}

/** A copy of an open curve closed along the horizontal line at y (pixels) across the plot. */
juce::Path closedAlong (juce::Path curve, const juce::Rectangle<float>& plot, float y)
{
    curve.lineTo (plot.getRight(), y);
    curve.lineTo (plot.getX(), y);
    curve.closeSubPath();
    return curve;
}
} // namespace

//==============================================================================
AnalyzerComponent::AnalyzerComponent (VorenAudioProcessor& p)
    : processor (p)
    , lowCutParameter (p.parameters.getParameter (ids::lowcut))
    , highCutParameter (p.parameters.getParameter (ids::highcut))
    , releaseValue (p.parameters.getRawParameterValue (ids::release))
    , tiltValue (p.parameters.getRawParameterValue (ids::tilt))
{
    jassert (lowCutParameter != nullptr && highCutParameter != nullptr && releaseValue != nullptr && tiltValue != nullptr);
    processor.addAnalysisViewer();

    processor.parameters.addParameterListener (ids::release, this);
    processor.parameters.addParameterListener (ids::tilt, this);
    startTimerHz (refreshRateHz);
}

AnalyzerComponent::~AnalyzerComponent()
{
    stopTimer();
    processor.parameters.removeParameterListener (ids::release, this);
    processor.parameters.removeParameterListener (ids::tilt, this);

    // A window closed in the middle of a drag still closes the host's gesture.
    endDrag();
    processor.removeAnalysisViewer();
}

//==============================================================================
void AnalyzerComponent::parameterChanged (const juce::String&, float)
{
    releaseChanged.store (true);
}

void AnalyzerComponent::timerCallback()
{
    auto& live = processor.getLiveEngine();
    const bool liveActive = processor.activeEngine.load() == &live;

    model.pullAnalysis (live, processor.getMixEngine(), liveActive);
    model.updatePeaks();
    model.updateHandleGlow (cutHz (Handle::LowCut), cutHz (Handle::HighCut), hoveredHandle, draggedHandle);
    model.updateReductionGlow();
    model.updateReleaseCurve (releaseChanged.exchange (false));
    model.updateOverlay (processor.sidechainConnected.load() && processor.sidechainSeen.load());
    model.updatePresetHint (processor.getPresetName(), [this]
                            { return processor.getPresetRoutingHint(); });
    repaint();
}

float AnalyzerComponent::cutHz (Handle handle) const
{
    const auto* parameter = parameterOf (handle);
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}

juce::RangedAudioParameter* AnalyzerComponent::parameterOf (Handle handle) const noexcept
{
    switch (handle)
    {
        case Handle::LowCut:
            return lowCutParameter;
        case Handle::HighCut:
            return highCutParameter;
        case Handle::None:
            break;
    }

    return nullptr;
}

//==============================================================================
void AnalyzerComponent::mouseMove (const juce::MouseEvent& e)
{
    const AnalyzerGeometry geometry (getWidth(), getHeight());
    const auto hit = AnalyzerModel::hitTest (geometry, (float) e.x, cutHz (Handle::LowCut), cutHz (Handle::HighCut));

    if (hit.handle != hoveredHandle)
    {
        hoveredHandle = hit.handle;
        repaint();
    }

    setMouseCursor (hit.distance <= AnalyzerModel::handleReach ? juce::MouseCursor::LeftRightResizeCursor
                                                               : juce::MouseCursor::NormalCursor);
}

void AnalyzerComponent::mouseDown (const juce::MouseEvent& e)
{
    endDrag(); // a press without the release of the last one: that gesture ends first

    const AnalyzerGeometry geometry (getWidth(), getHeight());
    draggedHandle = AnalyzerModel::hitTest (geometry, (float) e.x, cutHz (Handle::LowCut), cutHz (Handle::HighCut)).handle;

    if (auto* parameter = parameterOf (draggedHandle))
        parameter->beginChangeGesture();
}

void AnalyzerComponent::mouseDrag (const juce::MouseEvent& e)
{
    auto* parameter = parameterOf (draggedHandle);

    if (parameter == nullptr)
        return;

    const AnalyzerGeometry geometry (getWidth(), getHeight());
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (geometry.frequencyForX ((float) e.x)));
    repaint();
}

void AnalyzerComponent::mouseUp (const juce::MouseEvent&)
{
    endDrag();
}

void AnalyzerComponent::endDrag()
{
    if (auto* parameter = parameterOf (draggedHandle))
        parameter->endChangeGesture();

    draggedHandle = Handle::None;
}

//==============================================================================
juce::String AnalyzerComponent::cutFrequencyText (float hz)
{
    constexpr float hzPerKhz = 1000.0f;

    if (hz >= hzPerKhz)
        return juce::String (hz / hzPerKhz, 1) + " kHz";

    return juce::String (juce::roundToInt (hz)) + " Hz";
}

juce::String AnalyzerComponent::reductionText (float maxReductionDb)
{
    if (! (maxReductionDb >= readoutShownDb))
        return "0.0";

    return minusSign + juce::String (maxReductionDb, 1);
}

juce::String AnalyzerComponent::releaseTimeText (float ms)
{
    constexpr float msPerSecond = 1000.0f;

    if (ms >= msPerSecond)
        return juce::String (ms / msPerSecond, 1) + " s";

    return juce::String (juce::roundToInt (ms)) + " ms";
}

//==============================================================================
void AnalyzerComponent::paint (juce::Graphics& g)
{
    const AnalyzerGeometry geometry (getWidth(), getHeight());
    const auto spacingHz = AnalyzerGeometry::pointSpacingHz (processor.getSampleRate());

    Clearance clearance (geometry.getPlot());

    paintPanel (g);
    paintGridLines (g, geometry, false);
    paintFrequencyGrid (g, geometry);
    paintLevelGrid (g, geometry);
    paintSpectra (g, geometry, spacingHz, clearance);
    paintLegend (g);
    paintReadout (g);
    paintReleaseCurve (g, geometry);

    if (model.getReleaseCurveAlpha() > releaseVisible)
        clearance.bottom = clearance.top; // the curve, its markers and texts cross the whole plot

    paintCarveRange (g, geometry, clearance);
    paintHandle (g, geometry, Handle::LowCut);
    paintHandle (g, geometry, Handle::HighCut);
    paintPresetHint (g, geometry);

    if (model.getOverlayAlpha() > overlayVisible)
        drawRoutingHelp (g, geometry.getPlot());
}

juce::RectangleList<int> AnalyzerComponent::getOpaqueArea() const
{
    // The panel's fill covers the whole component; only the corners' arcs leave pixels open.
    const auto corner = (int) std::ceil (cornerRadius);
    juce::RectangleList<int> area (getLocalBounds().reduced (corner, 0));
    area.add (getLocalBounds().reduced (0, corner));
    return area;
}

void AnalyzerComponent::paintPanel (juce::Graphics& g) const
{
    const auto width = (float) getWidth(), height = (float) getHeight();

    g.setColour (juce::Colour (panelFill));
    g.fillRoundedRectangle (0.0f, 0.0f, width, height, cornerRadius);
    g.setColour (juce::Colour (panelEdge));
    g.drawRoundedRectangle (0.5f, 0.5f, width - 1.0f, height - 1.0f, cornerRadius, 1.0f);
    g.setColour (juce::Colour (panelTopShadow));
    g.drawLine (topShadowInset, topShadowY, width - topShadowInset, topShadowY, topShadowThickness);
}

AnalyzerComponent::Clearance::Clearance (const juce::Rectangle<float>& plot)
    : left ((int) std::floor (plot.getX()))
{
    const auto strips = (size_t) juce::jmax (0, (int) std::ceil ((plot.getRight() - (float) left) / (float) stripWidth));
    top.assign (strips, plot.getY());
    bottom.assign (strips, plot.getBottom());
}

void AnalyzerComponent::Clearance::cover (const juce::Path& path, float reach, bool fromTop)
{
    if (top.empty())
        return;

    const auto last = (int) top.size() - 1;
    const auto stripOf = [&] (float x) { return juce::jlimit (0, last, (int) std::floor ((x - (float) left) / (float) stripWidth)); };
    juce::Point<float> previous, start;

    // Every element lies inside the box around its points and the point before it (lines, and
    // the control hulls of curves), widened by reach.
    for (juce::Path::Iterator element (path); element.next();)
    {
        // (The framework's union leaves out empty rectangles, so the box grows by hand.)
        auto x0 = previous.x, x1 = previous.x, y0 = previous.y, y1 = previous.y;
        const auto include = [&] (float x, float y)
        {
            x0 = juce::jmin (x0, x);
            x1 = juce::jmax (x1, x);
            y0 = juce::jmin (y0, y);
            y1 = juce::jmax (y1, y);
            previous = { x, y };
        };

        switch (element.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                x0 = x1 = element.x1;
                y0 = y1 = element.y1;
                previous = start = { element.x1, element.y1 };
                break;
            case juce::Path::Iterator::lineTo: include (element.x1, element.y1); break;
            case juce::Path::Iterator::quadraticTo:
                include (element.x1, element.y1);
                include (element.x2, element.y2);
                break;
            case juce::Path::Iterator::cubicTo:
                include (element.x1, element.y1);
                include (element.x2, element.y2);
                include (element.x3, element.y3);
                break;
            case juce::Path::Iterator::closePath: include (start.x, start.y); break;
            default: break;
        }

        for (int i = stripOf (x0 - reach); i <= stripOf (x1 + reach); ++i)
        {
            if (fromTop)
                top[(size_t) i] = juce::jmax (top[(size_t) i], y1 + reach);
            else
                bottom[(size_t) i] = juce::jmin (bottom[(size_t) i], y0 - reach);
        }
    }
}

void AnalyzerComponent::paintGridLines (juce::Graphics& g, const AnalyzerGeometry& geometry, bool halved) const
{
    const auto plot = geometry.getPlot();

    if (plot.getHeight() <= 0.0f)
        return;

    const auto colourOf = [halved] (juce::uint32 colour) { return halved ? shaded (colour) : juce::Colour (colour); };
    const auto line = [&] (float hz, juce::uint32 colour)
    {
        if (hz < AnalyzerGeometry::lowestHz || hz > AnalyzerGeometry::highestHz)
            return;

        g.setColour (colourOf (colour));
        g.fillRect (std::floor (geometry.xForFrequency (hz)), plot.getY(), 1.0f, plot.getHeight());
    };

    // Each labelled decade (100 Hz, 1 kHz, 10 kHz) with its lines from a tenth of it upwards;
    // 10 Hz lies off the axis, and 10 kHz has no line of its own.
    for (const auto decade : { 100.0f, 1000.0f, 10000.0f })
    {
        const auto step = decade / 10.0f; // lines at 1 to 9 times a tenth of the decade

        line (step, gridMajor);

        for (int k = 2; k <= 9; ++k)
            line ((float) k * step, gridMinor);
    }

    // The dB lines, over the frequency lines.
    g.setColour (colourOf (gridMinor));

    for (int n = 1; n <= levelGridLines; ++n)
        g.fillRect (plot.getX(), (float) (int) geometry.yForLevel (-levelGridStepDb * (float) n), plot.getWidth(), 1.0f);
}

void AnalyzerComponent::paintFrequencyGrid (juce::Graphics& g, const AnalyzerGeometry& geometry) const
{
    const auto plot = geometry.getPlot();
    g.setFont (ui::monoFont (gridLabelSize, true));

    // The labels of the decades (100 Hz, 1 kHz, 10 kHz) under the plot; paintGridLines draws the lines.
    constexpr float hzPerKhz = 1000.0f;

    for (const auto decade : { 100.0f, 1000.0f, 10000.0f })
    {
        const auto text = decade < hzPerKhz ? juce::String (juce::roundToInt (decade))
                                            : juce::String (juce::roundToInt (decade / hzPerKhz)) + "k";
        g.setColour (juce::Colour (palette::textDim));
        g.drawText (text,
                    juce::Rectangle<float> (std::floor (geometry.xForFrequency (decade)) - gridLabelWidth * 0.5f,
                                            std::floor (plot.getBottom()) + gridLabelGap,
                                            gridLabelWidth,
                                            gridLabelHeight),
                    Justification::centred,
                    true);
    }
}

void AnalyzerComponent::paintLevelGrid (juce::Graphics& g, const AnalyzerGeometry& geometry) const
{
    const auto plot = geometry.getPlot();
    g.setFont (ui::monoFont (gridLabelSize, true));

    for (int n = 1; n <= levelGridLines; ++n)
    {
        const auto db = -levelGridStepDb * (float) n;
        const auto y = (float) (int) geometry.yForLevel (db);

        g.setColour (juce::Colour (palette::textDim));
        g.drawText (minusSign + juce::String (juce::roundToInt (-db)),
                    juce::Rectangle<float> (std::floor (plot.getRight()) + levelLabelGap, y - gridLabelHeight * 0.5f, levelLabelWidth, gridLabelHeight),
                    Justification::centredLeft,
                    true);
    }
}

void AnalyzerComponent::paintSpectra (juce::Graphics& g, const AnalyzerGeometry& geometry, float spacingHz, Clearance& clearance) const
{
    using Scale = AnalyzerGeometry::Scale;
    const int count = model.getPointCount();

    if (count < 2)
        return;

    const auto plot = geometry.getPlot();

    // Track, behind everything.
    const auto track = geometry.curveThrough (model.getTrackPeaks().data(), count, spacingHz, Scale::Level);

    // A mitred joint reaches at most three thicknesses past its line (the framework's mitre
    // limit); one pixel more for anti-aliasing.
    const auto reachOf = [] (float thickness) { return 3.0f * thickness + 1.0f; };

    if (! track.isEmpty())
    {
        clearance.cover (track, reachOf (trackThickness), false);
        g.setColour (juce::Colour (trackFill));
        g.fillPath (closedAlong (track, plot, plot.getBottom()));
        g.setColour (juce::Colour (trackLine));
        g.strokePath (track, mitredStroke (trackThickness));
    }

    paintConflict (g, geometry, spacingHz, clearance);

    // Sidechain over the conflict glow.
    const auto sidechain = geometry.curveThrough (model.getSidechainPeaks().data(), count, spacingHz, Scale::Level);

    if (! sidechain.isEmpty())
    {
        clearance.cover (sidechain, reachOf (sidechainThickness), false);
        g.setColour (juce::Colour (sidechainFill));
        g.fillPath (closedAlong (sidechain, plot, plot.getBottom()));
        g.setColour (juce::Colour (sidechainLine));
        g.strokePath (sidechain, mitredStroke (sidechainThickness));
    }

    // The reduction hangs from the top edge.
    const auto cut = geometry.curveThrough (model.getReductions().data(), count, spacingHz, Scale::Reduction);

    if (! cut.isEmpty())
    {
        clearance.cover (cut, reachOf (reductionGlowThickness), true);
        const auto glow = model.getReductionGlow();
        g.setGradientFill (juce::ColourGradient (tint (palette::accent, 0.0f),
                                                 0.0f,
                                                 plot.getY(),
                                                 tint (palette::accent, reductionFillAlpha * glow),
                                                 0.0f,
                                                 plot.getY() + reductionFillDepth * plot.getHeight(),
                                                 false));
        g.fillPath (closedAlong (cut, plot, plot.getY()));
        g.setColour (tint (palette::accent, reductionHaloAlpha * glow));
        g.strokePath (cut, mitredStroke (reductionGlowThickness));
        g.setColour (tint (palette::accent, glow));
        g.strokePath (cut, mitredStroke (reductionThickness));
    }
}

void AnalyzerComponent::paintConflict (juce::Graphics& g, const AnalyzerGeometry& geometry, float spacingHz, Clearance& clearance) const
{
    const auto plot = geometry.getPlot();
    float largest = 0.0f;
    const auto area = geometry.conflictArea (model.getConflict().data(), model.getPointCount(), spacingHz, largest);

    if (largest <= conflictVisible)
        return;

    // The gradient reaches a little above the highest glow full conflict can raise.
    const auto reach = conflictGradientReach * AnalyzerGeometry::conflictHeightShare * plot.getHeight();
    juce::ColourGradient gradient (juce::Colour (conflictBase),
                                   plot.getX(),
                                   plot.getBottom(),
                                   juce::Colour (conflictTop),
                                   plot.getX(),
                                   plot.getBottom() - reach,
                                   false);
    gradient.addColour (conflictGradientMiddle, juce::Colour (conflictMiddle));
    clearance.cover (area, 3.0f * conflictEdgeThickness + 1.0f, false); // as the curves' reach
    g.setGradientFill (gradient);
    g.fillPath (area);
    g.setColour (tint (conflictEdge, juce::jmin (largest, conflictEdgeMaxAlpha)));
    g.strokePath (area, mitredStroke (conflictEdgeThickness));
}

void AnalyzerComponent::paintLegend (juce::Graphics& g) const
{
    struct Entry
    {
        juce::uint32 colour;
        const char* name;
        float alpha;
    };

    const Entry entries[] = {
        { sidechainBlue, "SIDECHAIN", 1.0f },
        { trackGrey, "TRACK", 1.0f },
        { palette::accent, "REDUCTION", 1.0f },
        { palette::signalRed, "CONFLICT", 1.0f },
        { handleWhite, "FILTERS", 1.0f },
        { releaseGreen, "RELEASE", model.getReleaseCurveAlpha() },
    };

    const auto font = ui::sansFont (legendSize);
    g.setFont (font);
    auto x = legendLeft;

    for (const auto& entry : entries)
    {
        if (entry.alpha <= legendHidden)
            continue;

        g.setColour (juce::Colour (entry.colour).withMultipliedAlpha (entry.alpha));
        g.fillEllipse (x, legendDotY, legendDot, legendDot);
        x += legendDotAdvance;

        const auto width = ui::trackedWidth (font, entry.name, tracking);
        g.setColour (juce::Colour (palette::textDim).withMultipliedAlpha (entry.alpha));
        ui::drawTracked (g, entry.name, { x, legendTextY, width + legendTextSlack, legendTextHeight }, Justification::centredLeft, tracking);
        x += width + legendSpacing;
    }
}

void AnalyzerComponent::paintReadout (juce::Graphics& g) const
{
    const auto* engine = processor.activeEngine.load();
    const auto maxReduction = engine != nullptr ? engine->getMaxReductionDb() : 0.0f;

    g.setFont (ui::monoFont (readoutSize));
    g.setColour (tint (palette::accent, readoutBaseAlpha + (1.0f - readoutBaseAlpha) * model.getReductionGlow()));
    g.drawText ("GR " + reductionText (maxReduction) + " dB",
                juce::Rectangle<float> (readoutInset,
                                        0.0f,
                                        (float) getWidth() - 2.0f * readoutInset,
                                        juce::jmin ((float) getHeight(), readoutStripHeight)),
                Justification::centredRight,
                false);
}

void AnalyzerComponent::paintReleaseCurve (juce::Graphics& g, const AnalyzerGeometry& geometry) const
{
    const auto alpha = model.getReleaseCurveAlpha();

    if (alpha <= releaseVisible)
        return;

    const auto plot = geometry.getPlot();
    const auto releaseMs = releaseValue->load();
    const auto tiltPercent = tiltValue->load();
    const auto pointAt = [&] (float hz)
    {
        return juce::Point<float> (geometry.xForFrequency (hz),
                                   geometry.yForReleaseTime (AnalyzerGeometry::releaseAtFrequency (releaseMs, tiltPercent, hz)));
    };

    juce::Path curve;

    for (int j = 0; j <= releaseCurveSegments; ++j)
    {
        const auto point = pointAt (AnalyzerGeometry::frequencyAtFraction ((float) j / (float) releaseCurveSegments));

        if (j == 0)
            curve.startNewSubPath (point);
        else
            curve.lineTo (point);
    }

    g.setColour (tint (releaseGreen, releaseCurveAlpha * alpha));
    fillDashed (g, curve, releaseDashes, releaseThickness);

    g.setColour (tint (releaseGreen, alpha));
    g.setFont (ui::monoFont (releaseMarkerTextSize));

    for (const auto hz : releaseMarkersHz)
    {
        const auto point = pointAt (hz);
        g.fillEllipse (juce::Rectangle<float> (releaseMarkerDiameter, releaseMarkerDiameter).withCentre (point));
        g.drawText (releaseTimeText (AnalyzerGeometry::releaseAtFrequency (releaseMs, tiltPercent, hz)),
                    juce::Rectangle<float> (std::floor (point.x) - releaseMarkerTextWidth * 0.5f,
                                            std::floor (point.y - releaseMarkerTextRise),
                                            releaseMarkerTextWidth,
                                            releaseMarkerTextHeight),
                    Justification::centred,
                    true);
    }

    g.setFont (ui::sansFont (legendSize));
    g.setColour (tint (releaseGreen, releaseCaptionAlpha * alpha));
    ui::drawTracked (g,
                     "RELEASE / FREQ",
                     { plot.getX() + releaseCaptionX, plot.getY() + releaseCaptionY, releaseCaptionWidth, legendTextHeight },
                     Justification::centredLeft,
                     tracking);
}

void AnalyzerComponent::paintCarveRange (juce::Graphics& g, const AnalyzerGeometry& geometry, const Clearance& clearance) const
{
    const auto plot = geometry.getPlot();
    const auto low = geometry.xForFrequency (cutHz (Handle::LowCut));
    const auto high = geometry.xForFrequency (cutHz (Handle::HighCut));

    // Where the shaded part shows only the panel and the grid, whole pixels take their shaded
    // colours straight, opaque, instead of being blended; the shading leaves them out. Only
    // where a logical pixel is a whole number of device pixels, so that the parts meet exactly.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    juce::RectangleList<int> clear;

    if (scale >= 1.0f && scale == std::floor (scale))
    {
        const auto rowTop = (int) std::ceil (plot.getY()), rowBottom = (int) std::floor (plot.getBottom());
        const auto addClear = [&] (float from, float to)
        {
            const auto x0 = (int) std::ceil (from), x1 = (int) std::floor (to);

            for (size_t i = 0; i < clearance.top.size(); ++i)
            {
                const auto stripLeft = clearance.left + (int) i * Clearance::stripWidth;
                const auto left = juce::jmax (x0, stripLeft), right = juce::jmin (x1, stripLeft + Clearance::stripWidth);
                const auto top = juce::jmax (rowTop, (int) std::ceil (clearance.top[i]));
                const auto bottom = juce::jmin (rowBottom, (int) std::floor (clearance.bottom[i]));

                if (right > left && bottom > top)
                    clear.addWithoutMerging ({ left, top, right - left, bottom - top });
            }
        };

        if (low > plot.getX())
            addClear (plot.getX(), low);

        if (plot.getRight() > high)
            addClear (high, plot.getRight());
    }

    if (! clear.isEmpty())
    {
        juce::Graphics::ScopedSaveState state (g);

        if (g.reduceClipRegion (clear))
        {
            g.setColour (shaded (panelFill));
            g.fillRect (clear.getBounds());
            paintGridLines (g, geometry, true);
        }
    }

    juce::Graphics::ScopedSaveState state (g);

    for (const auto& area : clear)
        g.excludeClipRegion (area);

    g.setColour (juce::Colour (outsideRangeShade));

    if (low > plot.getX())
        g.fillRect (plot.getX(), plot.getY(), low - plot.getX(), plot.getHeight());

    if (plot.getRight() > high)
        g.fillRect (high, plot.getY(), plot.getRight() - high, plot.getHeight());
}

void AnalyzerComponent::paintHandle (juce::Graphics& g, const AnalyzerGeometry& geometry, Handle handle) const
{
    const auto plot = geometry.getPlot();
    const auto hz = cutHz (handle);
    const auto x = geometry.xForFrequency (hz);
    const auto glow = model.getHandleGlow (handle);

    const bool active = draggedHandle == handle || (draggedHandle == Handle::None && hoveredHandle == handle);
    const auto colour = tint (handleWhite, (active ? 1.0f : handleIdleEmphasis) * glow);

    juce::Path line;
    line.startNewSubPath (x, plot.getY());
    line.lineTo (x, plot.getBottom());
    g.setColour (colour);
    fillDashed (g, line, handleDashes, active ? handleThicknessActive : handleThicknessIdle);

    const auto knob = juce::Rectangle<float> (x - handleKnobDiameter * 0.5f, plot.getY() + handleKnobTop, handleKnobDiameter, handleKnobDiameter);
    g.setColour (juce::Colour (panelFill));
    g.fillEllipse (knob);
    g.setColour (colour);
    g.drawEllipse (knob, handleKnobOutline);

    if (! active && glow <= handleLabelShownAbove)
        return;

    const bool low = handle == Handle::LowCut;
    const auto top = plot.getBottom() - handleLabelRise;
    g.setFont (ui::sansFont (legendSize));
    ui::drawTracked (g,
                     juce::String (low ? "LOW CUT " : "HIGH CUT ") + cutFrequencyText (hz),
                     low ? juce::Rectangle<float> (x + handleLabelOffset, top, handleLabelWidth, legendTextHeight)
                         : juce::Rectangle<float> (x - handleLabelOffset - handleLabelWidth, top, handleLabelWidth, legendTextHeight),
                     low ? Justification::centredLeft : Justification::centredRight,
                     tracking);
}

void AnalyzerComponent::paintPresetHint (juce::Graphics& g, const AnalyzerGeometry& geometry) const
{
    const auto& text = model.getHintText();

    if (model.getHintTicks() <= 0 || text.isEmpty() || model.getOverlayAlpha() >= hintYieldsAt)
        return;

    const auto plot = geometry.getPlot();
    const auto font = ui::sansFont (hintSize);
    const auto width = ui::trackedWidth (font, text, hintTracking);
    const auto alpha = juce::jmin ((float) model.getHintTicks() / hintFadeTicks, 1.0f);
    const auto box = juce::Rectangle<float> (plot.getX() + plot.getWidth() * 0.5f - (width + hintBoxPadding) * 0.5f,
                                             plot.getBottom() - hintBoxRise,
                                             width + hintBoxPadding,
                                             hintBoxHeight);

    g.setColour (tint (overlayFill, hintBoxFillAlpha * alpha));
    g.fillRoundedRectangle (box, cornerRadius);
    g.setColour (tint (handleWhite, hintBoxEdgeAlpha * alpha));
    g.drawRoundedRectangle (box.getX() + 0.5f, box.getY() + 0.5f, box.getWidth() - 1.0f, box.getHeight() - 1.0f, cornerRadius, 1.0f);
    g.setFont (font);
    g.setColour (tint (palette::textPrimary, alpha));
    ui::drawTracked (g, text, box, Justification::centred, hintTracking);
}

void AnalyzerComponent::drawRoutingHelp (juce::Graphics& g, juce::Rectangle<float> plotArea)
{
    using Help = AnalyzerRoutingHelp;
    const auto strength = model.getOverlayAlpha();

    const auto label = Help::sourceLabel (processor.isUserPresetActive(), processor.getCurrentProgram(), VorenAudioProcessor::getFactoryPresets());
    const auto* engine = processor.activeEngine.load();
    const auto rate = processor.getSampleRate();
    const auto latencyMs = rate > 0.0 ? engine->getLatencySamples() * 1000.0 / rate : 0.0;
    const auto lines = Help::lines (Help::currentHostKind(), label, latencyMs);
    const auto hint = processor.getPresetRoutingHint();

    const auto panel = juce::Rectangle<float> (Help::panelWidth (plotArea.getWidth()), Help::panelHeight (lines.size(), hint.isNotEmpty()))
                           .withCentre (plotArea.getCentre());

    g.setColour (tint (overlayFill, helpFillAlpha * strength));
    g.fillRoundedRectangle (panel, helpCornerRadius);
    g.setColour (tint (palette::outline, strength));
    g.drawRoundedRectangle (panel, helpCornerRadius, 1.0f);

    auto content = panel.reduced (Help::sidePadding, Help::endPadding);

    g.setFont (ui::sansFont (helpTitleSize));
    g.setColour (tint (palette::accent, strength));
    ui::drawTracked (g, Help::title, content.removeFromTop (Help::titleRowHeight), Justification::centredLeft, helpTitleTracking);
    content.removeFromTop (Help::titleGap);

    if (hint.isNotEmpty())
    {
        g.setFont (ui::sansFont (hintSize));
        g.setColour (tint (handleWhite, strength));
        ui::drawTracked (g, hint, content.removeFromTop (Help::hintRowHeight), Justification::centredLeft, hintTracking);
        content.removeFromTop (Help::hintGap);
    }

    g.setFont (ui::monoFont (helpLineSize));
    g.setColour (tint (palette::textPrimary, helpLineAlpha * strength));

    for (const auto& line : lines)
        g.drawText (line, content.removeFromTop (Help::lineHeight), Justification::centredLeft, true);
}
