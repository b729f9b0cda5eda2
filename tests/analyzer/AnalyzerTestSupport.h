#pragma once

#include <analyzer/AnalyzerModel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace analyzertest
{
/** An engine whose published analysis the test writes: every point of each array holds one
    value. It records how the display asks for copies. */
class FakeEngine final : public voren::SpectralEngine
{
public:
    /** An engine without analysis yet. */
    FakeEngine() = default;

    /** An engine that publishes count points of these values (dB, dB, 0 to 1, dB). */
    FakeEngine (float sidechainDb, float reductionDb, float conflictIndex, float trackDb, int count = numDisplayPoints)
    {
        publish (sidechainDb, reductionDb, conflictIndex, trackDb, count);
    }

    void publish (float sidechainDb, float reductionDb, float conflictIndex, float trackDb, int count = numDisplayPoints)
    {
        sidechain.fill (sidechainDb);
        reduction.fill (reductionDb);
        conflict.fill (conflictIndex);
        track.fill (trackDb);
        points = count;
        ready = true;
    }

    void prepare (double, int, int) override {}
    void reset() override {}
    void process (juce::AudioBuffer<float>&, const juce::AudioBuffer<float>&, const voren::EngineParameters&) override {}
    int getLatencySamples() const override { return 0; }
    float getMaxReductionDb() const override { return 0.0f; }

    int copyAnalysisData (float* sidechainDb, float* reductionDb, float* conflictOut, float* trackDb, int maxPoints) const override
    {
        ++copies;
        largestRequest = std::max (largestRequest, maxPoints);
        nullArrays = nullArrays || sidechainDb == nullptr || reductionDb == nullptr || conflictOut == nullptr || trackDb == nullptr;

        if (! ready)
            return 0;

        const auto n = (size_t) std::clamp (std::min (maxPoints, points), 0, numDisplayPoints);
        std::copy_n (sidechain.begin(), n, sidechainDb);
        std::copy_n (reduction.begin(), n, reductionDb);
        std::copy_n (conflict.begin(), n, conflictOut);
        std::copy_n (track.begin(), n, trackDb);
        return (int) n;
    }

    std::array<float, numDisplayPoints> sidechain {}, reduction {}, conflict {}, track {};
    int points = numDisplayPoints;
    bool ready = false;

    mutable int copies = 0, largestRequest = 0;
    mutable bool nullArrays = false;
};

/** True when the first count values of points all equal value. */
inline ::testing::AssertionResult allEqual (const AnalyzerModel::Points& points, int count, float value)
{
    for (int i = 0; i < count; ++i)
        if (points[(size_t) i] != value)
            return ::testing::AssertionFailure() << "point " << i << " is " << points[(size_t) i] << ", expected " << value;

    return ::testing::AssertionSuccess();
}
} // namespace analyzertest
