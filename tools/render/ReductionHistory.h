#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** What a render carved, gathered for the plot on a fixed grid: the reduction over time
    (columns) and log frequency (rows), the key's and the track's levels per column, and their
    average spectra. Memory does not grow with the length of the file. */
class ReductionHistory
{
public:
    static constexpr float lowestHz = 20.0f; // the bottom of the frequency axis
    static constexpr float highestHz = 20000.0f; // its top, or half the sample rate if lower
    static constexpr int numPoints = 513; // the engines' display grid, i * rate / 1024 Hz

    /** length: TRACK's length in samples, spread over numColumns columns. */
    ReductionHistory (int numColumns, int numRows, juce::int64 length, double sampleRate);

    /** Adds an engine analysis at sample position (in TRACK's time): reductionDb (0 or negative)
        from the carving engine, keyDb and trackDb the levels on the display grid. */
    void addAnalysis (juce::int64 position, const float* reductionDb, const float* keyDb, const float* trackDb);

    /** Adds input levels: numSamples samples from position, the track in buffer's first
        trackChannels channels and the key in the keyChannels after them. */
    void addLevels (juce::int64 position, const juce::AudioBuffer<float>& buffer, int trackChannels, int keyChannels, int numSamples);

    /** Fills the columns that no analysis fell into with the one before; call once at the end. */
    void complete();

    int getNumColumns() const noexcept { return numColumns; }
    int getNumRows() const noexcept { return numRows; }
    double getSampleRate() const noexcept { return sampleRate; }
    double getDurationSeconds() const noexcept { return (double) length / sampleRate; }

    /** The top of the frequency axis, Hz. */
    float getTopHz() const noexcept { return topHz; }

    /** Frequency at the centre of a row, Hz; row 0 is the top (highest) row. */
    float getRowFrequency (int row) const noexcept;

    /** Deepest reduction of a cell, dB (0 or negative). */
    float getReductionDb (int column, int row) const noexcept { return reduction[(size_t) (column * numRows + row)]; }

    /** Level of the track and of the key in a column, dBFS (mean square over the channels). */
    float getTrackLevelDb (int column) const noexcept;
    float getKeyLevelDb (int column) const noexcept;

    /** Power-averaged spectra on the display grid, dB; empty before the first analysis. */
    std::vector<float> getAverageKeyDb() const { return averageOf (keySpectrum); }
    std::vector<float> getAverageTrackDb() const { return averageOf (trackSpectrum); }

private:
    std::vector<float> averageOf (const std::vector<double>& powerSum) const;
    static float levelDb (double sumOfSquares, double count) noexcept;

    int numColumns, numRows;
    juce::int64 length;
    double sampleRate;
    float topHz;

    std::vector<float> reduction; // numColumns * numRows, column-major
    std::vector<bool> analysed; // per column: an analysis fell into it
    std::vector<int> rowPoint; // per row: display point below the row's frequency
    std::vector<float> rowFraction; // and the fraction towards the next point
    std::vector<double> trackSquares, keySquares, levelCount;
    std::vector<double> keySpectrum, trackSpectrum;
    int numSpectra = 0;
    juce::int64 numAnalyses = 0;
};
