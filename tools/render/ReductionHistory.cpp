/*
 * Reduces a render of any length to fixed-size sums and minima, which the getters turn into
 * decibels on demand. The constructor works out once where each row lies between two display
 * points, and addAnalysis uses that to keep the deepest reduction per cell. addLevels adds up
 * squares per column independently of the analyses. Both map a position to a column with the same
 * integer division, so levels and reduction line up; complete then closes the gaps in the
 * reduction.
 */
#include "ReductionHistory.h"

#include <cmath>

namespace
{
constexpr double silenceDb = -120.0; // level shown for digital silence
constexpr double pointsPerRate = 1024.0; // display point i is at i * rate / 1024 Hz
constexpr int spectrumEvery = 4; // analyses per spectrum taken into the average: 40 ms apart
constexpr float log2TenOverTen = 0.33219281f; // dB to power: 10^(dB / 10) = 2^(dB * log2 (10) / 10)
constexpr double tinyPower = 1.0e-30; // keeps the logarithm of an empty sum finite
} // namespace

ReductionHistory::ReductionHistory (int columns, int rows, juce::int64 trackLength, double rate)
    : numColumns (columns)
    , numRows (rows)
    , length (std::max ((juce::int64) 1, trackLength))
    , sampleRate (rate)
    , topHz (std::min (highestHz, (float) (rate * 0.5)))
    , reduction ((size_t) (columns * rows), 0.0f)
    , analysed ((size_t) columns, false)
    , rowPoint ((size_t) rows)
    , rowFraction ((size_t) rows)
    , trackSquares ((size_t) columns, 0.0)
    , keySquares ((size_t) columns, 0.0)
    , levelCount ((size_t) columns, 0.0)
    , keySpectrum ((size_t) numPoints, 0.0)
    , trackSpectrum ((size_t) numPoints, 0.0)
{
    // At 48000 Hz a row at 1000 Hz lies at point 21.33, stored as 21 and 0.33. Limiting the lower
    // point to numPoints - 2 keeps the point above it, read in addAnalysis, inside the array.
    for (int row = 0; row < numRows; ++row)
    {
        const double point = getRowFrequency (row) * pointsPerRate / sampleRate;
        const int below = juce::jlimit (0, numPoints - 2, (int) point);
        rowPoint[(size_t) row] = below;
        rowFraction[(size_t) row] = (float) juce::jlimit (0.0, 1.0, point - below);
    }
}

// Equal steps in row are equal frequency ratios: of three rows from 20 to 20000 Hz, the middle one
// is at about 632 Hz.
float ReductionHistory::getRowFrequency (int row) const noexcept
{
    const double position = 1.0 - (row + 0.5) / numRows; // the row's centre: 0 at the bottom, 1 at the top
    return (float) (lowestHz * std::pow (topHz / lowestHz, position));
}

void ReductionHistory::addAnalysis (juce::int64 position, const float* reductionDb, const float* keyDb, const float* trackDb)
{
    if (position < 0 || position >= length)
        return;

    // position is below length here, so column stays below numColumns: position 250 of 1000 with
    // 10 columns gives 2.
    const int column = (int) (position * numColumns / length);
    float* cells = reduction.data() + column * numRows;
    analysed[(size_t) column] = true;

    for (int row = 0; row < numRows; ++row)
    {
        const auto point = (size_t) rowPoint[(size_t) row];
        const float t = rowFraction[(size_t) row];
        const float value = reductionDb[point] + (reductionDb[point + 1] - reductionDb[point]) * t;
        // Reductions are 0 or negative, so the minimum is the deepest one, and cells start at 0,
        // meaning none.
        cells[row] = std::min (cells[row], value);
    }

    // The average spectra need no 10 ms resolution; every few analyses keeps them cheap.
    if (numAnalyses++ % spectrumEvery != 0)
        return;

    // Powers are summed, not decibels: -10 dB adds 0.1 and 20 dB adds 100.
    for (size_t i = 0; i < (size_t) numPoints; ++i)
    {
        keySpectrum[i] += std::exp2 (keyDb[i] * log2TenOverTen);
        trackSpectrum[i] += std::exp2 (trackDb[i] * log2TenOverTen);
    }

    ++numSpectra;
}

// Samples past the track's end are dropped. The position must not be negative and both channel
// counts must be at least 1, as they are divided by.
void ReductionHistory::addLevels (juce::int64 position, const juce::AudioBuffer<float>& buffer, int trackChannels, int keyChannels, int numSamples)
{
    const int usable = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples, length - position);

    for (int i = 0; i < usable;)
    {
        // A run of samples that fall into one column.
        const auto sample = position + i;
        const int column = (int) (sample * numColumns / length);
        // Rounded up to match the rounding down in column: with length 10 and 4 columns, column 0
        // ends at 3, and sample 3 is the first in column 1.
        const auto columnEnd = ((juce::int64) (column + 1) * length + numColumns - 1) / numColumns;
        const int run = (int) std::min ((juce::int64) (usable - i), std::max ((juce::int64) 1, columnEnd - sample));

        const auto sumOfSquares = [&] (int first, int count)
        {
            double sum = 0.0;

            for (int c = first; c < first + count; ++c)
            {
                const float* x = buffer.getReadPointer (c, i);

                for (int k = 0; k < run; ++k)
                    sum += (double) x[k] * x[k];
            }

            // Dividing by the channels makes a stereo signal with equal sides read the same as
            // mono; levelDb divides by time later.
            return sum / count;
        };

        trackSquares[(size_t) column] += sumOfSquares (0, trackChannels);
        keySquares[(size_t) column] += sumOfSquares (trackChannels, keyChannels);
        levelCount[(size_t) column] += run;
        i += run;
    }
}

// Going left to right lets one analysis fill a whole gap, as the copied flag is passed on too.
// Columns before the first analysis stay at 0 dB.
void ReductionHistory::complete()
{
    for (int column = 1; column < numColumns; ++column)
    {
        if (analysed[(size_t) column])
            continue;

        std::copy_n (reduction.data() + (column - 1) * numRows, numRows, reduction.data() + column * numRows);
        analysed[(size_t) column] = analysed[(size_t) column - 1];
    }
}

float ReductionHistory::levelDb (double sumOfSquares, double count) noexcept
{
    if (count <= 0.0 || sumOfSquares <= 0.0)
        return (float) silenceDb;

    return (float) std::max (silenceDb, 10.0 * std::log10 (sumOfSquares / count));
}

float ReductionHistory::getTrackLevelDb (int column) const noexcept
{
    return levelDb (trackSquares[(size_t) column], levelCount[(size_t) column]);
}

float ReductionHistory::getKeyLevelDb (int column) const noexcept
{
    return levelDb (keySquares[(size_t) column], levelCount[(size_t) column]);
}

// The mean is taken over power, so 0 dB and -20 dB average to about -3 dB, not -10. An empty sum
// gives -300 dB and is raised to silenceDb.
std::vector<float> ReductionHistory::averageOf (const std::vector<double>& powerSum) const
{
    std::vector<float> db;

    if (numSpectra == 0)
        return db;

    for (const double sum : powerSum)
        db.push_back ((float) std::max (silenceDb, 10.0 * std::log10 (sum / numSpectra + tinyPower)));

    return db;
}
