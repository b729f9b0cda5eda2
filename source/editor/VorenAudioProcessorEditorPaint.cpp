// The editor's background: the static panel art, rendered once per pixel scale into a cached
// image, and the two live status elements drawn over it at every paint. All coordinates are
// design units of the 1040 x 788 canvas.

#include "VorenAudioProcessorEditor.h"

#include <lorvane/surface/Grain.h>
#include <lorvane/surface/Plate.h>
#include <lorvane/ui/Palette.h>
#include <lorvane/ui/Typography.h>

#include <cmath>

namespace
{
namespace palette = lorvane::ui::palette;
using lorvane::ui::drawTracked;
using lorvane::ui::monoFont;
using lorvane::ui::sansFont;
using lorvane::ui::trackedWidth;

/** Panel gradient, centre to edge, and the vignette at the corners. */
constexpr juce::uint32 panelCentre = 0xFF191D23;
constexpr juce::uint32 panelEdge = 0xFF0B0D10;
constexpr juce::uint32 vignette = 0x59000000;

/** Where the panel's light sits and where the vignette is centred (shares of the height), and
    where the vignette starts darkening (share of its radius). */
constexpr float panelLightHeight = 0.38f;
constexpr float vignetteCentreHeight = 0.45f;
constexpr float vignetteStart = 0.6f;

/** Dividers: the dark groove and its light edge one unit to the right. */
constexpr juce::uint32 dividerGroove = 0xFF08090B;
constexpr juce::uint32 dividerHighlight = 0x12FFFFFF;

/** The DRY and WET ends of the mix fader. */
constexpr juce::uint32 faderEndText = 0xFF5F6874;

/** The sidechain level bar's gradient, left to right. */
constexpr juce::uint32 levelBarLow = 0xFF1D7A44;
constexpr juce::uint32 levelBarHigh = 0xFF49BF6C;

/** Type sizes (em pixels) and letter spacing (pixels). */
constexpr float captionSize = 9.0f, labelSize = 11.0f, readoutSize = 12.0f, faderEndSize = 8.0f;
constexpr float captionTracking = 1.6f, labelTracking = 2.2f;

/** Alpha of the sidechain lamp's glow. */
constexpr juce::uint8 glowAlpha = 0x4C;

void verticalDivider (juce::Graphics& g, float x, float top, float bottom)
{
    g.setColour (juce::Colour (dividerGroove));
    g.drawLine (x, top, x, bottom, 1.0f);
    g.setColour (juce::Colour (dividerHighlight));
    g.drawLine (x + 1.0f, top, x + 1.0f, bottom, 1.0f);
}
} // namespace

void VorenAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Only where the canvas does not cover the window: the whole pixels inside the canvas's
    // scaled area, less a pixel at each edge where a resampled background may be translucent,
    // are left out.
    if (canvas.isVisible())
    {
        const auto covered = juce::Rectangle<float> ((float) designWidth, (float) designHeight).transformedBy (canvas.getTransform());
        g.excludeClipRegion (juce::Rectangle<int>::leftTopRightBottom ((int) std::ceil (covered.getX()) + 1,
                                                                       (int) std::ceil (covered.getY()) + 1,
                                                                       (int) std::floor (covered.getRight()) - 1,
                                                                       (int) std::floor (covered.getBottom()) - 1));
    }

    g.fillAll (juce::Colour (panelEdge));
}

void VorenAudioProcessorEditor::paintBackground (juce::Graphics& g)
{
    const auto scale = juce::jmax (g.getInternalContext().getPhysicalPixelScaleFactor(), 1.0f);
    constexpr float rescaleStep = 0.01f; // scale changes below this reuse the cache

    if (! backgroundCache.isValid() || std::abs (scale - backgroundScale) > rescaleStep)
    {
        backgroundScale = scale;
        backgroundCache = juce::Image (juce::Image::ARGB,
                                       juce::roundToInt ((float) designWidth * scale),
                                       juce::roundToInt ((float) designHeight * scale),
                                       false,
                                       juce::SoftwareImageType());
        juce::Graphics cache (backgroundCache);
        cache.addTransform (juce::AffineTransform::scale (scale));
        paintStaticLayer (cache);
    }

    if (! g.getClipBounds().isEmpty())
    {
        // The display covers its inside with opaque colour at every paint: the panel beneath it
        // would only be painted over, so the blit leaves it out.
        juce::Graphics::ScopedSaveState unclipped (g);
        if (analyzer.isVisible())
        {
            auto hidden = analyzer.getOpaqueArea();
            hidden.offsetAll (analyzer.getPosition());

            for (const auto& r : hidden)
                g.excludeClipRegion (r);
        }

        g.drawImageTransformed (backgroundCache, juce::AffineTransform::scale (1.0f / backgroundScale));
    }

    paintLiveLayer (g);
}

void VorenAudioProcessorEditor::paintStaticLayer (juce::Graphics& g)
{
    const auto width = (float) designWidth, height = (float) designHeight;
    const juce::Rectangle<float> all (width, height);

    g.setGradientFill (juce::ColourGradient (juce::Colour (panelCentre), width * 0.5f, height * panelLightHeight, juce::Colour (panelEdge), 0.0f, height, true));
    g.fillRect (all);

    juce::Path whole;
    whole.addRectangle (all);
    lorvane::surface::fillGrain (g, whole, lorvane::surface::backgroundGrainAmount);

    juce::ColourGradient corners (juce::Colours::transparentBlack, width * 0.5f, height * vignetteCentreHeight, juce::Colour (vignette), 0.0f, 0.0f, true);
    corners.addColour (vignetteStart, juce::Colours::transparentBlack);
    g.setGradientFill (corners);
    g.fillRect (all);

    lorvane::surface::drawPlate (g, analyzerPlate.toFloat(), "ANALYZER", "SIDECHAIN VS TRACK");
    lorvane::surface::drawPlate (g, carvePlate.toFloat(), "CARVE", "DETECTOR AND TIMING");
    lorvane::surface::drawPlate (g, outputPlate.toFloat(), "OUTPUT", "");

    // Selector captions in the carve plate's 40-unit header band, ending 8 units before their
    // controls.
    g.setColour (juce::Colour (palette::textDim));
    g.setFont (sansFont (captionSize));
    drawTracked (g, "CHANNEL", juce::Rectangle<int> (modeControl.getX() - 90, carvePlate.getY(), 82, 40).toFloat(), juce::Justification::centredRight, captionTracking);
    drawTracked (g, "ENGINE", juce::Rectangle<int> (engineControl.getX() - 80, carvePlate.getY(), 72, 40).toFloat(), juce::Justification::centredRight, captionTracking);
    drawTracked (g, "LOOKAHEAD", juce::Rectangle<int> (lookaheadBox.getX() - 98, carvePlate.getY(), 90, 40).toFloat(), juce::Justification::centredRight, captionTracking);

    // Knob columns: dividers, then each caption behind a dot of the bay's colour, centred as a
    // group over its column.
    const int col = knobRow.getWidth() / (int) bays.size();

    for (int k = 1; k < (int) bays.size(); ++k)
    {
        const auto x = (float) (knobRow.getX() + k * col);
        verticalDivider (g, x, (float) knobRow.getY() + 1.0f, (float) knobRow.getBottom());
    }

    const auto labelFont = sansFont (labelSize);
    g.setFont (labelFont);

    for (size_t k = 0; k < bays.size(); ++k)
    {
        constexpr float dot = 6.0f, dotToText = 13.0f;
        const auto& bay = *bays[k];
        const auto w = trackedWidth (labelFont, bay.caption, labelTracking);
        const auto x0 = (float) knobRow.getX() + (float) k * (float) col + (float) col * 0.5f - (w + dotToText) * 0.5f;
        const auto top = (float) knobRow.getY();

        g.setColour (bay.colour);
        g.fillEllipse (x0, top + 15.0f, dot, dot);
        g.setColour (juce::Colour (palette::textPrimary));
        drawTracked (g, bay.caption, { x0 + dotToText, top + 10.0f, w + 4.0f, 16.0f }, juce::Justification::centredLeft, labelTracking);
    }

    g.setColour (juce::Colour (palette::textPrimary));
    drawTracked (g, "MIX", mixLabelArea.toFloat(), juce::Justification::centredLeft, labelTracking);
    drawTracked (g, "OUT", outLabelArea.toFloat(), juce::Justification::centredLeft, labelTracking);

    g.setColour (juce::Colour (faderEndText));
    g.setFont (monoFont (faderEndSize));
    g.drawText ("DRY", juce::Rectangle<int> (mixFader.getX(), mixFader.getY() + 20, 30, 10), juce::Justification::centredLeft, false);
    g.drawText ("WET", juce::Rectangle<int> (mixFader.getRight() - 30, mixFader.getY() + 20, 30, 10), juce::Justification::centredRight, false);

    verticalDivider (g, (float) meterDividerX, (float) outputPlate.getY() + 41.0f, (float) outputPlate.getBottom());

    g.setColour (juce::Colour (palette::textDim));
    g.setFont (sansFont (captionSize));
    drawTracked (g, "OUT", juce::Rectangle<int> (meterArea.getX(), outputPlate.getY(), 110, 40).toFloat(), juce::Justification::centredLeft, captionTracking);
}

void VorenAudioProcessorEditor::paintLiveLayer (juce::Graphics& g)
{
    g.setColour (juce::Colour (palette::textPrimary));
    g.setFont (monoFont (readoutSize));
    g.drawText (outputReadout, readoutArea, juce::Justification::centredRight, false);

    // The sidechain strip: glowing lamp, caption, level trough (filled with signal) and text.
    const auto area = sidechainArea.toFloat();
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto cy = y + h * 0.5f;
    const auto lamp = juce::Colour (sidechainStatus == 2 ? palette::signalGreen : sidechainStatus == 1 ? palette::accent
                                                                                                       : palette::signalRed);
    constexpr float glow = 12.0f, bulb = 7.0f, captionX = 18.0f, captionWidth = 80.0f;
    constexpr float troughX = 100.0f, troughWidth = 80.0f, troughHeight = 8.0f, troughCorner = 1.5f, textX = 188.0f;

    g.setColour (lamp.withAlpha (glowAlpha));
    g.fillEllipse (x, cy - glow * 0.5f, glow, glow);
    g.setColour (lamp);
    g.fillEllipse (x + (glow - bulb) * 0.5f, cy - bulb * 0.5f, bulb, bulb);

    g.setColour (juce::Colour (palette::textDim));
    g.setFont (sansFont (captionSize));
    drawTracked (g, "SIDECHAIN", { x + captionX, y, captionWidth, h }, juce::Justification::centredLeft, captionTracking);

    g.setColour (juce::Colour (panelEdge));
    g.fillRoundedRectangle (x + troughX, cy - troughHeight * 0.5f, troughWidth, troughHeight, troughCorner);

    if (sidechainStatus == 2)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (levelBarLow), x + troughX, cy, juce::Colour (levelBarHigh), x + troughX + troughWidth, cy, false));
        g.fillRoundedRectangle (x + troughX, cy - troughHeight * 0.5f, juce::jmax (sidechainFraction * troughWidth, 0.0f), troughHeight, troughCorner);
        g.setColour (juce::Colour (palette::textPrimary));
        g.setFont (monoFont (readoutSize));
    }
    else
    {
        g.setColour (lamp);
        g.setFont (monoFont (captionSize));
    }

    g.drawText (sidechainText, juce::Rectangle<float> (x + textX, y, juce::jmax (w - textX, 0.0f), h), juce::Justification::centredRight, false);
}
