#pragma once

#include "ReductionHistory.h"

#include <juce_graphics/juce_graphics.h>

/** The picture of a render: the reduction as a heat map over time and log frequency, with the
    key's and the track's levels over time below it and their average spectra beside it, drawn in
    the house palette. */
class ReductionPlot
{
public:
    static constexpr int width = 1280; // pixels: 720p, wide enough for one pixel per time column
    static constexpr int height = 720;

    /** The heat map's area; the history should have one column and one row per pixel of it. */
    static juce::Rectangle<int> getHeatMapArea() noexcept { return { 64, 56, 880, 432 }; }

    /** What the texts around the picture say and where the carve range lies. */
    struct Captions
    {
        juce::String title; // e.g. the output file's name
        juce::String details; // engine, preset, reduction figures
        float lowCutHz = ReductionHistory::lowestHz;
        float highCutHz = ReductionHistory::highestHz;
    };

    /** Draws the picture. */
    static juce::Image draw (const ReductionHistory& history, const Captions& captions);

    /** Draws the picture and writes it as a PNG file, through a temporary file that replaces
        target only when complete. Throws RenderError (failed) when it cannot be written. */
    static void writePng (const ReductionHistory& history, const Captions& captions, const juce::File& target);

private:
    static void drawHeatMap (juce::Image& image, const ReductionHistory& history);
    static void drawFrequencyAxis (juce::Graphics& g, const ReductionHistory& history, const Captions& captions);
    static void drawColourScale (juce::Graphics& g);
    static void drawSpectra (juce::Graphics& g, const ReductionHistory& history);
    static void drawLevels (juce::Graphics& g, const ReductionHistory& history);
    static void drawTimeAxis (juce::Graphics& g, const ReductionHistory& history);
    static void drawLegend (juce::Graphics& g, const Captions& captions);
    static juce::Colour heatColour (float reductionDb) noexcept;
    static float rowOfFrequency (const ReductionHistory& history, float hz) noexcept;
};
