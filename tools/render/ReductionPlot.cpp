/*
 * Paints a finished render's history into a 1280 by 720 image and can store it as a PNG. writePng
 * calls draw, which fills the background, sets the heat map's pixels directly and then paints
 * axes, spectra, levels and texts through one graphics context. The lane below takes its columns
 * from getHeatMapArea and the spectra beside it take their rows from there, so the panels line up.
 * heatColour and rowOfFrequency are the common mappings: the heat map and its scale share the
 * first, the shading and the frequency lines the second.
 */
#include "ReductionPlot.h"

#include "HousePalette.h"
#include "RenderError.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr float fullScaleReductionDb = 24.0f; // the deepest cut an engine makes, at amount 100 %
constexpr float levelFloorDb = -60.0f; // bottom of the level lane, dBFS
constexpr double levelWindowSeconds = 0.03; // the lane's level meter integrates this long
constexpr float spectrumFloorDb = -100.0f; // left edge of the spectrum panel, dB (the engines' level floor)
// The heat map ends at x = 64 + 880 = 944 and the scale's labels at 956 + 10 + 6 + 38 = 1010.
// These positions are fixed, so they have to move along when getHeatMapArea changes.
constexpr int scaleX = 956, scaleWidth = 10; // the colour scale, right of the heat map
// The panel ends at 1024 + 232 = 1256, which leaves the same 24 pixels on the right as
// marginRight.
constexpr int spectrumX = 1024, spectrumWidth = 232;
constexpr int laneGap = 16, laneHeight = 100; // the level lane below the heat map
constexpr float labelSize = 12.0f, titleSize = 17.0f; // font heights, pixels
constexpr float labelHeight = 14.0f; // a label's box: its font and a pixel above and below
constexpr float axisLabelWidth = 38.0f, axisLabelGap = 6.0f; // labels left of the heat map and the lane
constexpr float captionRise = 22.0f; // captions stand this far above their panel
constexpr float sideCaptionGap = 12.0f, sideCaptionWidth = 120.0f; // captions right of the lane
constexpr float tickLength = 5.0f; // time ticks under the lane
constexpr float marginRight = 24.0f; // right margin of the texts
constexpr float gridAlpha = 0.7f; // frequency lines over the heat map stay faint
constexpr float spectrumFillAlpha = 0.12f, levelFillAlpha = 0.25f; // areas under the curves
constexpr float trackStroke = 1.3f, sidechainStroke = 1.7f; // line widths of the analyzer's curves
constexpr float legendDot = 7.0f, legendDotAdvance = 13.0f, legendGap = 20.0f; // the analyzer's legend metrics
constexpr int maximumTimeLabels = 10; // more would crowd the axis

juce::Font labelFont() { return juce::Font (juce::Font::getDefaultMonospacedFontName(), labelSize, juce::Font::plain); }
juce::Font textFont (float size) { return juce::Font (juce::Font::getDefaultSansSerifFontName(), size, juce::Font::plain); }

juce::Rectangle<int> levelLane()
{
    // Left edge and width come from the heat map, so one column means the same moment in both.
    // With the map ending at y = 488, the lane covers 504 to 604.
    const auto heat = ReductionPlot::getHeatMapArea();
    return { heat.getX(), heat.getBottom() + laneGap, heat.getWidth(), laneHeight };
}

juce::Rectangle<int> spectrumPanel()
{
    // Top and height are the heat map's, so a frequency sits at the same y in both panels and one
    // grid line can serve them.
    const auto heat = ReductionPlot::getHeatMapArea();
    return { spectrumX, heat.getY(), spectrumWidth, heat.getHeight() };
}

/** The box of a label left of an area at x, centred on y. */
juce::Rectangle<float> leftLabel (float x, float y)
{
    // The box ends axisLabelGap before x: for the heat map at 64 it spans 20 to 58, and
    // right-justified text stays clear of the frame.
    return { x - axisLabelGap - axisLabelWidth, y - labelHeight / 2.0f, axisLabelWidth, labelHeight };
}

/** "−12" with the minus sign the house labels use. */
juce::String signedLabel (int value)
{
    // The sign is put in front of the negated value, since juce::String would write an ASCII
    // hyphen. Zero takes the other branch and gets no sign.
    return value < 0 ? juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) + juce::String (-value) : juce::String (value);
}

juce::String frequencyLabel (float hz)
{
    // 500 becomes "500" and 2000 becomes "2k". The callers pass whole hertz and whole kilohertz,
    // so nothing is lost.
    return hz >= 1000.0f ? juce::String (hz / 1000.0f, 0) + "k" : juce::String ((int) hz);
}

/** A time step that puts between four and ten labels on the axis. */
double timeStep (double seconds)
{
    // Steps a reader counts in: fractions of a second, seconds, minutes.
    for (const double step : { 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 1800.0 })
        if (seconds / step <= maximumTimeLabels)
            return step;

    return 3600.0; // an hour between labels: files of ten hours and more
}

juce::String timeLabel (double seconds, double step)
{
    if (step >= 60.0 || seconds >= 600.0) // minutes and seconds from a step of a minute or ten minutes' length
    {
        // Rounding comes before the split into minutes and seconds, so a sum of steps that lands
        // just under a whole second still shows that second. 125 s gives "2:05", the padding
        // supplying the zero.
        const int whole = (int) std::lround (seconds);
        return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
    }

    // Steps below 0.1 s need two decimals to tell neighbouring labels apart; from one second up
    // the labels are whole numbers.
    return juce::String (seconds, step < 1.0 ? (step < 0.1 ? 2 : 1) : 0);
}
} // namespace

juce::Colour ReductionPlot::heatColour (float reductionDb) noexcept
{
    // Amber that grows hotter with depth, from the well's near-black at no reduction.
    static const juce::ColourGradient scale = []
    {
        // The gradient serves as a lookup from 0 to 1 and is never painted itself; being static,
        // it is built at the first call and reused after that.
        juce::ColourGradient gradient (HousePalette::surfaceWell, 0.0f, 0.0f, HousePalette::accentHot, 1.0f, 0.0f, false);
        gradient.addColour (0.3, HousePalette::accentDim.withMultipliedBrightness (0.6f)); // a cut of 7 dB, in the shadow of the amber
        gradient.addColour (0.65, HousePalette::accent); // 16 dB
        return gradient;
    }();

    // Reduction is zero or negative, so the sign is turned: -12 dB gives position 0.5. Anything
    // above 0 dB takes the first colour, and cuts deeper than 24 dB keep the last one.
    return scale.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) (-reductionDb / fullScaleReductionDb)));
}

float ReductionPlot::rowOfFrequency (const ReductionHistory& history, float hz) noexcept
{
    const auto heat = getHeatMapArea();
    // The ratio of logarithms gives every octave the same height: the lowest frequency yields 0
    // and lands on the bottom edge at 488, the top yields 1 and lands at 56, and their geometric
    // mean lies halfway at 272. Callers limit hz themselves; a value outside the range gives a row
    // outside the map.
    const double position = std::log (hz / ReductionHistory::lowestHz) / std::log (history.getTopHz() / ReductionHistory::lowestHz);
    return (float) (heat.getBottom() - position * heat.getHeight());
}

juce::Image ReductionPlot::draw (const ReductionHistory& history, const Captions& captions)
{
    // The software image type keeps its pixels in ordinary memory, which drawHeatMap writes to
    // directly between the two graphics contexts.
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());

    {
        // This context lives only inside the block, so it is finished before drawHeatMap opens the
        // pixels for writing.
        juce::Graphics g (image);
        g.fillAll (HousePalette::panel);
    }

    drawHeatMap (image, history);

    // Everything from here on lies over the heat map, so the order matters: the shading and grid
    // of drawFrequencyAxis would vanish if the pixels were set after them.
    juce::Graphics g (image);
    drawFrequencyAxis (g, history, captions);
    drawColourScale (g);
    drawSpectra (g, history);
    drawLevels (g, history);
    drawTimeAxis (g, history);
    drawLegend (g, captions);
    return image;
}

void ReductionPlot::drawHeatMap (juce::Image& image, const ReductionHistory& history)
{
    const auto heat = getHeatMapArea();
    // A history is not scaled to the map here. One with fewer columns or rows leaves the rest in
    // the panel's colour, and a larger one is cut off at the right and bottom.
    const int columns = std::min (heat.getWidth(), history.getNumColumns());
    const int rows = std::min (heat.getHeight(), history.getNumRows());

    // A table of the scale, one entry per 0.1 dB, so each pixel costs a lookup.
    constexpr int stepsPerDb = 10;
    // 24 dB in tenths makes 240 steps and therefore 241 entries, as both 0 dB and 24 dB need one.
    std::vector<juce::Colour> table ((size_t) (fullScaleReductionDb * stepsPerDb) + 1);

    for (size_t i = 0; i < table.size(); ++i)
        table[i] = heatColour (-(float) i / stepsPerDb);

    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

    for (int column = 0; column < columns; ++column)
    {
        for (int row = 0; row < rows; ++row)
        {
            // The limit also guards the table: a depth of 7.26 dB picks entry 73, and the deepest
            // possible, 24 dB, picks entry 240, the last.
            const float depth = juce::jlimit (0.0f, fullScaleReductionDb, -history.getReductionDb (column, row));
            pixels.setPixelColour (heat.getX() + column, heat.getY() + row, table[(size_t) std::lround (depth * stepsPerDb)]);
        }
    }
}

void ReductionPlot::drawFrequencyAxis (juce::Graphics& g, const ReductionHistory& history, const Captions& captions)
{
    const auto heat = getHeatMapArea().toFloat();
    const auto spectra = spectrumPanel().toFloat();
    g.setFont (labelFont());

    // Darken what lies outside the carve range, as the analyzer does.
    const float lowRow = rowOfFrequency (history, std::max (captions.lowCutHz, ReductionHistory::lowestHz));
    // Limiting the cuts to the history's range keeps a low cut below the lowest frequency, or a
    // high cut above the top, from moving the edge off the map; the strict comparisons below then
    // skip an empty strip.
    const float highRow = rowOfFrequency (history, std::min (captions.highCutHz, history.getTopHz()));
    g.setColour (HousePalette::outsideRange);

    if (lowRow < heat.getBottom())
        g.fillRect (heat.withTop (lowRow));

    if (highRow > heat.getY())
        g.fillRect (heat.withBottom (highRow));

    // Each pass draws one line across both panels and a label at the left. With a top of 16 kHz,
    // the 20 kHz line is the one left out.
    for (const float hz : { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f })
    {
        if (hz > history.getTopHz() * 1.001f) // above the top (half the sample rate at most), with room for rounding
            continue;

        const float y = rowOfFrequency (history, hz);
        // Comparing floats for equality works because hz comes unchanged from the literals in the
        // list above.
        const bool decade = hz == 100.0f || hz == 1000.0f || hz == 10000.0f;
        g.setColour ((decade ? HousePalette::gridMajor : HousePalette::gridMinor).withAlpha (gridAlpha));
        // Rounding down to a whole pixel keeps the line one sharp row instead of two half-tinted
        // ones.
        g.fillRect (heat.getX(), std::floor (y), heat.getWidth(), 1.0f);
        g.fillRect (spectra.getX(), std::floor (y), spectra.getWidth(), 1.0f);

        g.setColour (HousePalette::textDim);
        g.drawText (frequencyLabel (hz), leftLabel (heat.getX(), y), juce::Justification::centredRight, false);
    }

    g.setColour (HousePalette::textDim);
    g.setFont (textFont (labelSize));
    // leftLabel centres its box on y, so half a label's height is added to make the box start at
    // the caption line: 56 - 22 = 34.
    g.drawText ("Hz", leftLabel (heat.getX(), heat.getY() - captionRise + labelHeight / 2.0f), juce::Justification::centredRight, false);

    g.setColour (HousePalette::outline);
    g.drawRect (heat.expanded (1.0f), 1.0f);
    g.drawRect (spectra.expanded (1.0f), 1.0f);
}

void ReductionPlot::drawColourScale (juce::Graphics& g)
{
    const auto heat = getHeatMapArea();

    for (int y = 0; y < heat.getHeight(); ++y)
    {
        // Dividing by the height less one makes the first row exactly 0 dB and the last exactly
        // -24 dB, so both ends of the scale are shown.
        g.setColour (heatColour (-fullScaleReductionDb * (float) y / (float) (heat.getHeight() - 1)));
        g.fillRect (scaleX, heat.getY() + y, scaleWidth, 1);
    }

    g.setColour (HousePalette::outline);
    g.drawRect (juce::Rectangle<int> (scaleX, heat.getY(), scaleWidth, heat.getHeight()).expanded (1), 1);
    g.setFont (labelFont());

    for (int db = 0; db >= -24; db -= 6) // a label every 6 dB down to the full 24 dB
    {
        // The same height less one as in the colour rows puts each label beside its own colour:
        // -12 dB falls at 56 + 0.5 * 431 = 271.5.
        const float y = (float) heat.getY() + (float) -db / fullScaleReductionDb * (float) (heat.getHeight() - 1);
        g.setColour (HousePalette::textDim);
        g.drawText (signedLabel (db), juce::Rectangle<float> ((float) (scaleX + scaleWidth) + axisLabelGap, y - labelHeight / 2.0f, axisLabelWidth, labelHeight), juce::Justification::centredLeft, false);
    }

    g.setFont (textFont (labelSize));
    g.setColour (HousePalette::accent);
    g.drawText ("CUT dB", juce::Rectangle<float> ((float) scaleX - axisLabelGap, (float) heat.getY() - captionRise, sideCaptionWidth, labelHeight), juce::Justification::centredLeft, false);
}

void ReductionPlot::drawSpectra (juce::Graphics& g, const ReductionHistory& history)
{
    const auto panel = spectrumPanel().toFloat();
    const auto heat = getHeatMapArea();

    g.setFont (labelFont());

    for (int db = -80; db <= 0; db += 20) // level grid every 20 dB
    {
        // -80 dB stands a fifth of the way in, at 46.4 of 232 pixels, and 0 dB on the right edge.
        // The left edge, -100 dB, gets no label.
        const float x = panel.getX() + (float) (db - spectrumFloorDb) / -spectrumFloorDb * panel.getWidth();
        g.setColour (HousePalette::gridMinor);
        g.fillRect (std::floor (x), panel.getY(), 1.0f, panel.getHeight());
        g.setColour (HousePalette::textDim);
        g.drawText (signedLabel (db), juce::Rectangle<float> (x - axisLabelWidth / 2.0f, panel.getBottom() + 3.0f, axisLabelWidth, labelHeight), juce::Justification::centred, false);
    }

    g.setFont (textFont (labelSize));
    g.setColour (HousePalette::textSecondary);
    g.drawText ("AVERAGE SPECTRA dB", panel.withY (panel.getY() - captionRise).withHeight (labelHeight), juce::Justification::centredLeft, false);

    const auto curve = [&] (const std::vector<float>& db, juce::Colour colour, bool filled)
    {
        // A spectrum without its full set of points is left out altogether. This check also makes
        // the reads of two neighbouring points further down stay inside the vector.
        if (db.size() < (size_t) ReductionHistory::numPoints)
            return;

        juce::Path path;
        // At 48 kHz the points are 46.875 Hz apart.
        const double pointHz = history.getSampleRate() / 1024.0; // display point spacing

        for (int row = 0; row < heat.getHeight(); ++row)
        {
            const float y = (float) (heat.getY() + row) + 0.5f;
            // The integer scaling spreads a history of any height over the panel: with 216 rows,
            // pixel rows 0 and 1 both read row 0 and the last one, 431, reads row 215.
            const double hz = history.getRowFrequency (row * history.getNumRows() / heat.getHeight());
            const double point = hz / pointHz;
            // Interpolates between the points on either side of the frequency: 1000 Hz at 48 kHz
            // is point 21.33, so a third of the way from point 21 to 22. Stopping at numPoints - 2
            // leaves room for the upper neighbour, and limiting the fraction holds the last
            // point's level beyond the end.
            const int below = juce::jlimit (0, ReductionHistory::numPoints - 2, (int) point);
            const float t = (float) juce::jlimit (0.0, 1.0, point - below);
            const float level = db[(size_t) below] + (db[(size_t) below + 1] - db[(size_t) below]) * t;
            // Level runs to the right: -50 dB ends at half the panel's width, and levels outside
            // -100 to 0 dB stick to the edges.
            const float x = panel.getX() + juce::jlimit (0.0f, 1.0f, (level - spectrumFloorDb) / -spectrumFloorDb) * panel.getWidth();

            if (row == 0)
                path.startNewSubPath (x, y);
            else
                path.lineTo (x, y);
        }

        if (filled)
        {
            // The area is closed along the left edge on a copy, because the stroke below must
            // follow the curve alone and not the closing lines.
            auto area = path;
            area.lineTo (panel.getX(), panel.getBottom());
            area.lineTo (panel.getX(), panel.getY());
            area.closeSubPath();
            g.setColour (colour.withAlpha (spectrumFillAlpha));
            g.fillPath (area);
        }

        g.setColour (colour);
        // The colour doubles as the curve's identity here, so giving the key another colour at the
        // call would also change its line width.
        g.strokePath (path, juce::PathStrokeType (colour == HousePalette::sidechain ? sidechainStroke : trackStroke));
    };

    curve (history.getAverageTrackDb(), HousePalette::track, true);
    // Drawn second, so the key lies over the track where they cross.
    curve (history.getAverageKeyDb(), HousePalette::sidechain, true);
}

void ReductionPlot::drawLevels (juce::Graphics& g, const ReductionHistory& history)
{
    const auto lane = levelLane().toFloat();
    g.setColour (HousePalette::surfaceWell);
    g.fillRect (lane);
    g.setFont (labelFont());

    for (int db = 0; db >= (int) levelFloorDb; db -= 20) // a line every 20 dB
    {
        // Both values are negative, so the quotient runs from 0 at the top to 1 at the floor: -20
        // dB lies a third of the way down.
        const float y = lane.getY() + (float) db / levelFloorDb * lane.getHeight();
        g.setColour (HousePalette::gridMinor);
        g.fillRect (lane.getX(), std::floor (y), lane.getWidth(), 1.0f);
        g.setColour (HousePalette::textDim);
        g.drawText (signedLabel (db), leftLabel (lane.getX(), y), juce::Justification::centredRight, false);
    }

    const int columns = std::min ((int) lane.getWidth(), history.getNumColumns());

    // Levels as a meter shows them: mean square over about 30 ms, so that a bass line reads as a
    // level rather than as its waveform.
    const double columnSeconds = history.getDurationSeconds() / history.getNumColumns();
    // Columns taken on each side of the current one. Four seconds over 880 columns are 4.5 ms
    // each, which gives 3, a window of 7 columns or about 32 ms. For a minute, a column already
    // lasts 68 ms, so the reach is 0 and each column stands alone.
    const int reach = (int) std::floor (levelWindowSeconds / columnSeconds / 2.0);

    const auto curve = [&] (auto levelOf, juce::Colour colour, bool filled)
    {
        // Decibels are turned into power before averaging, since a mean of decibels would read too
        // low: 0 dB and -20 dB average to 0.505 in power, about -3 dB, not -10 dB.
        std::vector<double> power ((size_t) columns);

        for (int column = 0; column < columns; ++column)
            power[(size_t) column] = std::pow (10.0, levelOf (column) * 0.1);

        juce::Path path;

        for (int column = 0; column < columns; ++column)
        {
            // At the ends the window shrinks to the columns that exist, and the division below
            // counts just those, so the curve does not sag at the start and the end.
            const int from = std::max (0, column - reach), to = std::min (columns - 1, column + reach);
            double sum = 0.0;

            for (int k = from; k <= to; ++k)
                sum += power[(size_t) k];

            // In silence the sum can be 0 and its logarithm minus infinity; the limit turns that
            // into the -60 dB floor, which keeps the path finite.
            const float level = juce::jlimit (levelFloorDb, 0.0f, (float) (10.0 * std::log10 (sum / (to - from + 1))));
            const float x = lane.getX() + (float) column + 0.5f;
            const float y = lane.getY() + level / levelFloorDb * lane.getHeight();

            if (column == 0)
                path.startNewSubPath (x, y);
            else
                path.lineTo (x, y);
        }

        if (filled)
        {
            auto area = path;
            // Goes down at the right edge of the last column drawn, not of the lane, so a shorter
            // history is not filled past its end.
            area.lineTo (lane.getX() + (float) columns, lane.getBottom());
            area.lineTo (lane.getX(), lane.getBottom());
            area.closeSubPath();
            g.setColour (colour.withAlpha (levelFillAlpha));
            g.fillPath (area);
        }

        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (colour == HousePalette::sidechain ? sidechainStroke : trackStroke));
    };

    // The key goes first because it is filled; the track follows as a bare line and stays readable
    // on top.
    curve ([&] (int c)
           { return history.getKeyLevelDb (c); },
           HousePalette::sidechain,
           true);
    curve ([&] (int c)
           { return history.getTrackLevelDb (c); },
           HousePalette::track,
           false);

    g.setColour (HousePalette::outline);
    g.drawRect (lane.expanded (1.0f), 1.0f);

    g.setFont (textFont (labelSize));
    g.setColour (HousePalette::textSecondary);
    g.drawText ("LEVEL dBFS", juce::Rectangle<float> (lane.getRight() + sideCaptionGap, lane.getY(), sideCaptionWidth, labelHeight), juce::Justification::centredLeft, false);
}

void ReductionPlot::drawTimeAxis (juce::Graphics& g, const ReductionHistory& history)
{
    const auto lane = levelLane().toFloat();
    const auto heat = getHeatMapArea().toFloat();
    const double seconds = history.getDurationSeconds();
    // A minute is too long for steps of 5 s (twelve of them), so it gets 10 s and labels from 0 to
    // 60.
    const double step = timeStep (seconds);
    g.setFont (labelFont());

    // The small allowance keeps the last label when repeated adding of a step such as 0.1 ends
    // slightly above the length.
    for (double t = 0.0; t <= seconds + 1.0e-9; t += step)
    {
        // The length must be above zero, as it divides here; RenderJob::run refuses a TRACK
        // without samples before a history is made.
        const float x = heat.getX() + (float) (t / seconds) * heat.getWidth();
        g.setColour (HousePalette::gridMinor);
        g.fillRect (std::floor (x), lane.getBottom() + 1.0f, 1.0f, tickLength);
        g.setColour (HousePalette::textDim);
        g.drawText (timeLabel (t, step), juce::Rectangle<float> (x - axisLabelWidth, lane.getBottom() + tickLength + 1.0f, 2.0f * axisLabelWidth, labelHeight), juce::Justification::centred, false);
    }

    g.setFont (textFont (labelSize));
    // The unit follows the same limits as timeLabel, so the two conditions have to change
    // together.
    g.drawText ("TIME " + juce::String (step >= 60.0 || seconds >= 600.0 ? "m:s" : "s"),
                juce::Rectangle<float> (lane.getRight() + sideCaptionGap, lane.getBottom() + tickLength + 1.0f, sideCaptionWidth, labelHeight),
                juce::Justification::centredLeft,
                false);
}

void ReductionPlot::drawLegend (juce::Graphics& g, const Captions& captions)
{
    const auto heat = getHeatMapArea();

    g.setFont (textFont (titleSize).boldened());
    g.setColour (HousePalette::textPrimary);
    // 1280 - 64 - 24 = 1192 pixels; longer titles and details end in an ellipsis.
    const auto textWidth = (float) (width - heat.getX()) - marginRight;
    const auto titleBox = juce::Rectangle<float> ((float) heat.getX(), 8.0f, textWidth, titleSize + 3.0f); // 8 px from the top
    g.drawText (captions.title, titleBox, juce::Justification::centredLeft, true);

    g.setFont (textFont (labelSize + 1.0f));
    g.setColour (HousePalette::accent);
    g.drawText (captions.details, titleBox.withY (titleBox.getBottom()).withHeight (labelHeight + 2.0f), juce::Justification::centredLeft, true);

    // Legend under the time axis: what each colour stands for.
    float x = (float) heat.getX();
    // At y = 604 + 44 = 648, below the time labels, which end at 624.
    const float y = (float) levelLane().getBottom() + 2.0f * captionRise; // under the time axis
    g.setFont (textFont (labelSize));

    for (const auto& [name, colour] : { std::pair<const char*, juce::Colour> { "REDUCTION (heat map, dB of cut)", HousePalette::accent },
                                        std::pair<const char*, juce::Colour> { "KEY (sidechain)", HousePalette::sidechain },
                                        std::pair<const char*, juce::Colour> { "TRACK", HousePalette::track } })
    {
        g.setColour (colour);
        g.fillEllipse (x, y + (labelHeight - legendDot) / 2.0f, legendDot, legendDot);
        x += legendDotAdvance;
        // The measured width decides where the next entry starts, so names can change without new
        // positions; the font must be set before this.
        const float w = (float) g.getCurrentFont().getStringWidth (name) + 4.0f; // a little air after the name
        g.setColour (HousePalette::textDim);
        g.drawText (name, juce::Rectangle<float> (x, y, w, labelHeight), juce::Justification::centredLeft, false);
        x += w + legendGap;
    }

    // Takes whatever width the entries left over, up to the right margin, and is shortened if that
    // is too little.
    g.drawText ("frequency on a log axis from 20 Hz; shaded: outside the carve range",
                juce::Rectangle<float> (x, y, (float) width - x - marginRight, labelHeight),
                juce::Justification::centredRight,
                true);
}

void ReductionPlot::writePng (const ReductionHistory& history, const Captions& captions, const juce::File& target)
{
    const auto image = draw (history, captions);
    // The temporary file lies in target's folder, so the final step can be a rename. Its
    // destructor removes it when one of the throws below leaves early, and an existing target
    // stays as it was.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // The block closes the stream before the file is moved.
        juce::FileOutputStream stream (temporary.getFile());

        if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
            throw RenderError (RenderError::failed, "cannot write the plot " + temporary.getFile().getFullPathName());

        // Output is buffered, so a full disk may show only at the flush; the status is therefore
        // read after it.
        stream.flush();

        if (stream.getStatus().failed())
            throw RenderError (RenderError::failed, "writing the plot failed: " + stream.getStatus().getErrorMessage());
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        throw RenderError (RenderError::failed, "cannot move the plot to " + target.getFullPathName());
}
